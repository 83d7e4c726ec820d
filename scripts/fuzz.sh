#!/usr/bin/env bash
# Fuzzes each picture reader and the array reader (--from-array, XBM) for a bounded time under
# ASan + UBSan, one after the other:
#   bash scripts/fuzz.sh [seconds per reader, default 30] [reader ...]   (bmp png jpeg gif pbm array)
# Needs the asan preset built:
#   cmake --preset asan && cmake --build --preset asan
# Each reader starts from its sample files (the array reader from tests/fuzz/seeds-array) and
# keeps its corpus in build/asan/fuzz-corpus/KIND.
# A crash leaves its input as crash-* in build/asan/fuzz-findings/KIND; copy it to
# tests/fuzz/crashers-KIND so that KIND_replay runs it in
# every build from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
readers=("$@")
[ ${#readers[@]} -gt 0 ] || readers=(bmp png jpeg gif pbm array)

status=0
for kind in "${readers[@]}"; do
  fuzzer=build/asan/tests/fuzz/${kind}_fuzzer
  if [ ! -x "$fuzzer" ]; then
    echo "== $kind: no $fuzzer, skipped"
    continue
  fi
  corpus=build/asan/fuzz-corpus/$kind
  findings=build/asan/fuzz-findings/$kind
  mkdir -p "$corpus" "$findings"
  if [ "$kind" = bmp ]; then
    seeds=(tests/data/bmp/g tests/data/bmp/q tests/data/bmp/b tests/fuzz/crashers-bmp)
  elif [ "$kind" = array ] || [ "$kind" = pbm ]; then
    seeds=("tests/fuzz/seeds-$kind")
    [ -d "tests/fuzz/crashers-$kind" ] && seeds+=("tests/fuzz/crashers-$kind")
  else
    seeds=("tests/data/$kind" "tests/fuzz/crashers-$kind")
  fi
  echo "== $kind: fuzzing for $seconds s"
  set +e
  "$fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "${seeds[@]}" > "$findings/log" 2>&1
  code=$?
  set -e
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)|ERROR|SUMMARY" "$findings/log" || true
  if [ $code -ne 0 ]; then
    tail -n 40 "$findings/log"
    status=$code
  fi
done
exit $status
