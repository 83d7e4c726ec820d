#!/usr/bin/env bash
# Installs what building and running need (the tests' tools are scripts/test.sh's), builds the
# program and the converter (release, without the tests) and starts the program. Without a
# graphical session the program says so in one line and points to the converter.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release -DRASTREL_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release --target rastrel rastrel-cli
echo "Built: build/release/app/rastrel (the program), build/release/cli/rastrel-cli (the converter)"
exec build/release/app/rastrel "$@"
