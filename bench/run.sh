#!/usr/bin/env bash
# Times rastrel-cli against ImageMagick on the same large bitmaps, end to end, side by side,
# with peak memory; then the window's load of the largest picture against reading its file
# once. Prints figures only; it is not a test.
#   bash bench/run.sh [runs]     (default 5 runs per case; the median is shown)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cmake --preset release -G Ninja >/dev/null
cmake --build --preset release --target rastrel-cli make_bitmaps window_load >/dev/null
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

printf '%-22s %10s %12s %10s %12s %8s\n' picture "rastrel ms" "rastrel MB" "magick ms" "magick MB" speedup
for p in "${pictures[@]}"; do
  read -r rt rm < <(measure "$cli" "$p")
  read -r mt mm < <(measure convert "$p" -sample '84x48!' -colorspace Gray -threshold 50% xbm:-)
  speed=$(awk -v a="$rt" -v b="$mt" 'BEGIN { if (a > 0) printf "%.0fx", b / a; else print "inf" }')
  printf '%-22s %10s %12.1f %10s %12.1f %8s\n' "$(basename "$p")" "$rt" "$(awk -v k="$rm" 'BEGIN { print k / 1024 }')" \
    "$mt" "$(awk -v k="$mm" 'BEGIN { print k / 1024 }')" "$speed"
done
echo "(median wall-clock time of $runs runs, files in the page cache; MB = peak resident memory)"

# The picture page's load (read, keep what it needs, draw the 420 x 240 view) of the 8000 x 6000
# photo, next to one read of its file; "full copy" is the load that copied every pixel.
echo
for flag in "" --full-copy; do
  # shellcheck disable=SC2086 # no flag at all for the page's own load
  line=$(/usr/bin/time -f "%M" -o "$scratch/peak" build/release/bench/window_load $flag "${pictures[4]}" "$runs")
  printf '%s  peak %.1f MB\n' "$line" "$(awk -v k="$(cat "$scratch/peak")" 'BEGIN { print k / 1024 }')"
done
echo "(window load: median of $runs runs; memory growth = peak resident memory the load added)"
