#!/bin/sh
# Runs one Windows program of the build under Wine: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# The prefix is the build's own. No display: the programs are console programs. One locale, so
# that Wine words its messages and maps file names alike for everyone.
# Wine's server, and the services it starts with the first program, take seconds to come up on
# a busy machine; kept 30 s past the last program, they come up once for a whole test run
# instead of once per test, and still go away by themselves.
set -e
WINEPREFIX=$1
shift
WINEDEBUG=-all
DISPLAY=
LC_ALL=C.UTF-8
export WINEPREFIX WINEDEBUG DISPLAY LC_ALL
wine_dir=$(dirname "${RASTREL_WINE64:-/usr/lib/wine/wine64}")
"$wine_dir/wineserver" -p30 </dev/null >/dev/null 2>&1 || true
exec "${RASTREL_WINE64:-/usr/lib/wine/wine64}" "$@"
