#!/usr/bin/env bash
# Installs what is missing (the tests' tools too), builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci
