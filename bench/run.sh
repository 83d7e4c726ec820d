#!/usr/bin/env bash
# Times rastrel-cli against ImageMagick on the same large bitmaps, end to end, side by side,
# with peak memory. Prints figures only; it is not a test.
#   bash bench/run.sh [runs]     (default 5 runs per case; the median is shown)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cmake --preset release -G Ninja >/dev/null
cmake --build --preset release --target rastrel-cli make_bitmaps >/dev/null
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

# median seconds and peak kB of `runs` runs of a command
measure() {
  local times=() peaks=()
  for _ in $(seq "$runs"); do
    sync
    /usr/bin/time -f "%e %M" -o "$scratch/time" "$@" >/dev/null 2>&1
    read -r t m <"$scratch/time"
    times+=("$t")
    peaks+=("$m")
  done
  local t m
  t=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
  m=$(printf '%s\n' "${peaks[@]}" | sort -n | tail -n 1)
  echo "$t $m"
}

printf '%-22s %10s %12s %10s %12s %8s\n' picture "rastrel s" "rastrel MB" "magick s" "magick MB" speedup
for p in "${pictures[@]}"; do
  read -r rt rm < <(measure "$cli" "$p")
  read -r mt mm < <(measure convert "$p" -sample '84x48!' -colorspace Gray -threshold 50% xbm:-)
  speed=$(awk -v a="$rt" -v b="$mt" 'BEGIN { if (a > 0) printf "%.0fx", b / a; else print "inf" }')
  printf '%-22s %10s %12.1f %10s %12.1f %8s\n' "$(basename "$p")" "$rt" "$(awk -v k="$rm" 'BEGIN { print k / 1024 }')" \
    "$mt" "$(awk -v k="$mm" 'BEGIN { print k / 1024 }')" "$speed"
done
echo "(median of $runs runs; MB = peak resident memory; /usr/bin/time resolution is 10 ms)"
