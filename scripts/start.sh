#!/usr/bin/env bash
# Installs what is missing, builds the program and the converter (release; the tests are
# scripts/test.sh's) and starts the program. Without a graphical session the program says so in
# one line and points to the converter.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target rastrel rastrel-cli
echo "Built: build/release/app/rastrel (the program), build/release/cli/rastrel-cli (the converter)"
exec build/release/app/rastrel "$@"
