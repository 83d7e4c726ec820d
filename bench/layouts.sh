#!/usr/bin/env bash
# Times the converter on the 8000 x 6000 PNG photo in every byte layout and in the text and
# picture formats, at the largest frame (where packing the bytes costs most) and at an OLED's
# 128 x 64, each against vertical pages. Prints figures only; it is not a test.
#   bash bench/layouts.sh [runs]     (default 5 runs per case; the median is shown)
# Goal: every layout within 1.05x of pages.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cmake --preset release -DRASTREL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target rastrel-cli make_bitmaps >/dev/null
cli=build/release/cli/rastrel-cli
scratch=$(mktemp -d /tmp/rastrel-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=measure.sh
source bench/measure.sh
photo=$(build/release/bench/make_bitmaps "$scratch" png 8000 6000)

layouts=("" "--bit-order msb" "--layout horizontal" "--layout horizontal --bit-order lsb")
printf '%-9s %-52s %10s %10s %8s %8s\n' size layout ms "cpu ms" MB "cpu/pages"
for size in 1024x1024 128x64; do
  for format in c header; do
    base=""
    for layout in "${layouts[@]}"; do
      # shellcheck disable=SC2086 # the layout's words are separate arguments
      read -r t m c < <(measure "$cli" --size "$size" --format "$format" $layout "$photo")
      [ -n "$base" ] || base=$c
      printf '%-9s %-52s %10s %10s %8s %8s\n' "$size" "--format $format ${layout:-(pages)}" "$t" "$c" "$(mb "$m")" \
        "$(awk -v a="$base" -v b="$c" 'BEGIN { printf "%.3f", b / a }')"
    done
  done
  for format in pbm xbm png; do
    read -r t m c < <(measure "$cli" --size "$size" --format "$format" --output "$scratch/out.$format" "$photo")
    printf '%-9s %-52s %10s %10s %8s\n' "$size" "--format $format" "$t" "$c" "$(mb "$m")"
  done
done
echo "(ms: median wall-clock time of $runs runs; cpu ms: least user + system time; MB: peak"
echo " resident memory; cpu/pages: this layout's CPU time over pages' in the same format)"
