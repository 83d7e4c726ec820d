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

# clang-format says "code should be clang-formatted" for each place that differs; the files are
# checked in batches, as many at once as there are processors.
mapfile -t differing < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 16 -P "$(nproc)" "$clang_format" --style=file --dry-run 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ "${#differing[@]}" -gt 0 ]; then
  printf '%s\n' "${differing[@]}"
  echo "check-format: ${#differing[@]} of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
