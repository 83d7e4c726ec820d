#!/usr/bin/env bash
# Times rastrel-cli against ImageMagick on the same large pictures (bitmaps, PNG and JPEG
# photos), end to end, side by side, with peak memory; then a photo dithered against the
# same photo cut plainly, the window's load of the largest bitmap against reading its file
# once, the window's conversion and view of the kept largest bitmaps, the JPEG reader in each
# sampling layout, and the array reader (--from-array) on deep nesting and large texts. Prints
# figures only; it is not a test.
#   bash bench/run.sh [runs]     (default 5 runs per case; the median is shown)
# MAGICK names ImageMagick's convert (default: convert on the PATH).
# Goals: at least 5x faster than ImageMagick on the 4000 x 3000 PNG and JPEG photos, at most
# 20 MB peak on the 8000 x 6000 ones.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cmake --preset release -DRASTREL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target rastrel-cli make_bitmaps window_load window_convert jpeg_layouts \
  array_reader >/dev/null
cli=build/release/cli/rastrel-cli
scratch=$(mktemp -d /tmp/rastrel-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

gen=build/release/bench/make_bitmaps
pictures=(
  "$($gen "$scratch" 24 640 480)"
  "$($gen "$scratch" 24 4000 3000)"
  "$($gen "$scratch" 8 4000 3000)"
  "$($gen "$scratch" 1 4000 3000)"
  "$($gen "$scratch" 24 8000 6000)"
  "$($gen "$scratch" png 4000 3000)"
  "$($gen "$scratch" jpg 4000 3000)"
  "$($gen "$scratch" png 8000 6000)"
  "$($gen "$scratch" jpg 8000 6000)"
)

magick=${MAGICK:-convert}

# shellcheck source=measure.sh
source bench/measure.sh

printf '%-22s %10s %10s %10s %10s %10s %10s %8s %8s\n' picture "rastrel ms" "cpu ms" "MB" \
  "magick ms" "cpu ms" "MB" speedup "cpu"
for p in "${pictures[@]}"; do
  read -r rt rm rc < <(measure "$cli" "$p")
  read -r mt mm mc < <(measure "$magick" "$p" -sample '84x48!' -colorspace Gray -threshold 50% xbm:-)
  printf '%-22s %10s %10s %10s %10s %10s %10s %8s %8s\n' "$(basename "$p")" "$rt" "$rc" "$(mb "$rm")" \
    "$mt" "$mc" "$(mb "$mm")" "$(ratio "$rt" "$mt")" "$(ratio "$rc" "$mc")"
done
echo "(ms: median wall-clock time of $runs runs, files in the page cache; cpu ms: least user + system"
echo " time of the runs; MB: peak resident memory; speedup: magick's time over ours)"

# Dithering reads every row and averages every pixel, where the plain cut samples 48 rows.
photo=$scratch/photo_4000x3000.jpg
plain=("$cli" "$photo")
dithered=("$cli" --dither floyd-steinberg "$photo")
echo
printf '%-22s %10s %10s %10s %12s %10s %12s\n' picture "plain ms" "cpu ms" "MB" "dithered ms" "cpu ms" "MB"
read -r pt pm pc < <(measure "${plain[@]}")
read -r dt dm dc < <(measure "${dithered[@]}")
printf '%-22s %10s %10s %10s %12s %10s %12s\n' "$(basename "$photo")" "$pt" "$pc" "$(mb "$pm")" "$dt" "$dc" "$(mb "$dm")"
echo "(floyd-steinberg against the plain cut)"

# The picture page's load (read, keep what it needs, draw the 420 x 240 view) of the 8000 x 6000
# photo, next to one read of its file; "full copy" is the load that copied every pixel.
echo
for flag in "" --full-copy; do
  # shellcheck disable=SC2086 # no flag at all for the page's own load
  line=$(/usr/bin/time -f "%M" -o "$scratch/peak" build/release/bench/window_load $flag "${pictures[4]}" "$runs")
  printf '%s  peak %.1f MB\n' "$line" "$(awk -v k="$(cat "$scratch/peak")" 'BEGIN { print k / 1024 }')"
done
echo "(window load: median of $runs runs; memory growth = peak resident memory the load added)"

# The picture page's "Преобразовать" at 84 x 48 and its 420 x 240 view, on what it kept of the
# 8000 x 6000 bitmaps (24-bit, and one-bit, whose ink rule reads every row).
echo
build/release/bench/window_convert "${pictures[4]}" "$runs"
build/release/bench/window_convert "$($gen "$scratch" 1 8000 6000)" "$runs"
echo "(window conversion: median of $runs runs. Measured before the stored pictures went through"
echo " the sampler: 0.017 ms and 0.17 ms (24-bit), 1.0 ms and 0.42 ms (one-bit); after: 0.020 ms"
echo " and 0.22 ms, 0.87 ms and 0.38 ms)"

# The JPEG reader in each sampling layout, shrunk to 84 x 48 and read whole.
echo
build/release/bench/jpeg_layouts "$runs"

# The array reader (--from-array) on one item inside ever more parentheses or after ever more
# casts, and on plain items, doubling up to the converter's 64 MB input cap; a shape stops
# growing once one text takes over 10 s.
echo
build/release/bench/array_reader 10
echo "(array reader: one run a text. Measured before it took casts and parentheses off in one"
echo " pass, on a busy two-core machine: nested parentheses 0.12 s at 5,000 levels (10 KB), 3.1 s"
echo " at 40,000, 17.2 s at 80,000 (160 KB); repeated casts 7.9 s at 142,222 (1.3 MB); nested"
echo " casts 17.7 s at 58,181 (640 KB); plain items 2.6 s at 64 MB. After, on the same machine:"
echo " every shape 10-25 ns a byte from 80 KB up and 1.2-1.5 s at 64 MB, where the converter's"
echo " peak memory on 64 MB of nested parentheses is 70 MB)"
