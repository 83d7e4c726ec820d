#!/usr/bin/env bash
# Lists the C and C++ files whose formatting differs from what clang-format makes of them with
# the repository's .clang-format, and exits 1 when there is any (0 when none, 2 without
# clang-format). Changes nothing; to see what differs in a file:
#   clang-format FILE | diff -u FILE -
#   bash scripts/check-format.sh [file ...]   (default: every C and C++ file git tracks)
# Set CLANG_FORMAT to choose the program. The style was matched with Debian 12's clang-format 14;
# another version may format a few constructs differently.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format not found (apt-get install clang-format)" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  # The fuzz seeds are inputs for the array reader, kept exactly as they were found.
  mapfile -t files < <(git ls-files '*.c' '*.h' '*.cpp' | grep -v '^tests/fuzz/seeds-array/')
fi

differing=0
for file in "${files[@]}"; do
  if ! "$clang_format" --style=file "$file" | cmp -s - "$file"; then
    echo "$file"
    differing=$((differing + 1))
  fi
done
if [ "$differing" -gt 0 ]; then
  echo "check-format: $differing of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
