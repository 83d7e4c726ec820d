#!/usr/bin/env bash
# Installs what is missing, builds everything (release) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
echo "Built: build/release/app/rastrel (the program), build/release/cli/rastrel-cli (the converter)"
if [ -x build/release/app/rastrel ]; then
  exec build/release/app/rastrel "$@"
fi
