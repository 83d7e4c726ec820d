#!/bin/sh
# Runs one Windows window program of the build under Wine on an X display of its own (Xvfb):
#   wine-window-run.sh PREFIX PROGRAM [ARGUMENTS...]
# Wine's desktop keeps the display that its server came up with, so the server of the prefix
# (the console programs' one, with no display) is ended first and this program's server ends with
# it. Tests that use it must not run beside other Wine tests of the prefix.
set -e
if [ -z "${RASTREL_WINE_DISPLAY:-}" ]; then
  exec env RASTREL_WINE_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" "$@"
fi
WINEPREFIX=$1
shift
WINEDEBUG=-all
LC_ALL=C.UTF-8
export WINEPREFIX WINEDEBUG LC_ALL
unset QT_QPA_PLATFORM
wine=${RASTREL_WINE64:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver

"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
# The server and its services come up apart from the program's output (see wine-run.sh).
"$wineserver" -p0 </dev/null >/dev/null 2>&1
"$wine" wineboot </dev/null >/dev/null 2>&1 || true
# A log left by an earlier run must not stand in for this one's.
[ -z "${RASTREL_SHOW_FILE:-}" ] || rm -f "$RASTREL_SHOW_FILE"
status=0
"$wine" "$@" || status=$?
# A program with a window under Wine writes nothing into our pipes: it writes to a file named in
# RASTREL_SHOW_FILE instead (Qt Test's -o), which is shown here.
if [ -n "${RASTREL_SHOW_FILE:-}" ] && [ -f "$RASTREL_SHOW_FILE" ]; then
  cat "$RASTREL_SHOW_FILE"
fi
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
exit $status
