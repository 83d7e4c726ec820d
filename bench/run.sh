#!/usr/bin/env bash
# Times rastrel-cli against ImageMagick on the same large pictures (bitmaps, PNG and JPEG
# photos), end to end, side by side, with peak memory; then a photo dithered against the
# same photo cut plainly. Prints figures only; it is not a test.
#   bash bench/run.sh [runs]     (default 5 runs per case; the median is shown)
# Goals: at least 5x faster than ImageMagick on the 4000 x 3000 PNG and JPEG photos, at most
# 20 MB peak on the 8000 x 6000 ones.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cmake --preset release -G Ninja >/dev/null
cmake --build --preset release --target rastrel-cli make_bitmaps convert_picture >/dev/null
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

# median milliseconds (wall clock) and peak kB of `runs` runs of a command
measure() {
  local times=() peaks=() start end
  for _ in $(seq "$runs"); do
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    end=$EPOCHREALTIME
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
    /usr/bin/time -f "%M" -o "$scratch/peak" "$@" >/dev/null 2>&1
    peaks+=("$(cat "$scratch/peak")")
  done
  local t m
  t=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
  m=$(printf '%s\n' "${peaks[@]}" | sort -n | tail -n 1)
  echo "$t $m"
}

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

printf '%-22s %10s %12s %10s %12s %8s\n' picture "rastrel ms" "rastrel MB" "magick ms" "magick MB" speedup
for p in "${pictures[@]}"; do
  read -r rt rm < <(measure "$cli" "$p")
  read -r mt mm < <(measure convert "$p" -sample '84x48!' -colorspace Gray -threshold 50% xbm:-)
  speed=$(awk -v a="$rt" -v b="$mt" 'BEGIN { if (a > 0) printf "%.0fx", b / a; else print "inf" }')
  printf '%-22s %10s %12s %10s %12s %8s\n' "$(basename "$p")" "$rt" "$(mb "$rm")" "$mt" "$(mb "$mm")" "$speed"
done
echo "(median wall-clock time of $runs runs, files in the page cache; MB = peak resident memory)"

# Dithering reads every row and averages every pixel, where the plain cut samples 48 rows.
# The converter's --dither when it has one, else the same conversion through our driver.
photo=$scratch/photo_4000x3000.jpg
if "$cli" --help 2>/dev/null | grep -q -- --dither; then
  plain=("$cli" "$photo")
  dithered=("$cli" --dither floyd-steinberg "$photo")
else
  plain=(build/release/bench/convert_picture "$photo" none)
  dithered=(build/release/bench/convert_picture "$photo" floyd-steinberg)
fi
echo
printf '%-22s %10s %12s %14s %12s\n' picture "plain ms" "plain MB" "dithered ms" "dithered MB"
read -r pt pm < <(measure "${plain[@]}")
read -r dt dm < <(measure "${dithered[@]}")
printf '%-22s %10s %12s %14s %12s\n' "$(basename "$photo")" "$pt" "$(mb "$pm")" "$dt" "$(mb "$dm")"
echo "(floyd-steinberg; $(basename "${plain[0]}"))"
