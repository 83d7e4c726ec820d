#!/usr/bin/env bash
# Fuzzes the bitmap reader for a bounded time (seconds, default 60) under ASan + UBSan,
# starting from the shared bitmap suite. Needs the asan preset built:
#   cmake --preset asan -G Ninja && cmake --build --preset asan
# A crash leaves its input as crash-* in build/asan/fuzz-findings; copy it to
# tests/fuzz/crashers/ so that bmp_replay runs it in every build from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
fuzzer=build/asan/tests/fuzz/bmp_fuzzer
corpus=build/asan/fuzz-corpus
findings=build/asan/fuzz-findings
mkdir -p "$corpus" "$findings"
seeds=()
[ -d ../shared/bmp ] && seeds+=(../shared/bmp/g ../shared/bmp/q ../shared/bmp/b)
"$fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "${seeds[@]}" tests/fuzz/crashers 2>&1 | tail -n 25
