#!/bin/sh
# Runs one Windows program of the build under Wine: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# The prefix is the build's own. No display: the programs are console programs. One locale, so
# that Wine words its messages and maps file names alike for everyone.
set -e
WINEPREFIX=$1
shift
WINEDEBUG=-all
DISPLAY=
LC_ALL=C.UTF-8
export WINEPREFIX WINEDEBUG DISPLAY LC_ALL
wine=${RASTREL_WINE64:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver

# Wine's server and the services it starts with the first program take seconds to come up on a
# busy machine. Kept 30 s past the last program, they come up once for a whole test run instead
# of once per test, and still go away by themselves. A new server's services are started here,
# apart from the caller's output: started by the program itself they would inherit its pipes
# and keep ctest waiting for as long as they live; nor may they hold the lock.
(
  flock 9
  if "$wineserver" -p30 </dev/null >/dev/null 2>&1 9>&-; then
    "$wine" wineboot </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$WINEPREFIX.start.lock"
exec "$wine" "$@"
