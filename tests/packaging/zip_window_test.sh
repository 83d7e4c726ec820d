#!/usr/bin/env bash
# The window from the Windows zip, as a user starts it: unpacked with nothing else beside it,
# run under Wine on an X display of its own with a picture named on its command line (a name
# with a blank and Cyrillic letters). The picture page must show the picture and the converted
# result, pixel for pixel the zipped converter's own frame at twice its size.
#   zip_window_test.sh PACKAGE_DIR SCRATCH WINE_PREFIX
# The screenshots stay in SCRATCH/shots.
set -euo pipefail
if [ -z "${RASTREL_IN_XVFB:-}" ]; then
  exec env RASTREL_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
package_dir=$1 scratch=$2
export WINEPREFIX=$3 WINEDEBUG=-all LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM
wine=${RASTREL_WINE64:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver

rm -rf "$scratch"
mkdir -p "$scratch/unpacked" "$scratch/shots"
(cd "$scratch/unpacked" && cmake -E tar xf "$(ls "$package_dir"/*.zip)")
top=$(ls -d "$scratch"/unpacked/*/)
shots=$scratch/shots

# A frame-sized picture: blue ground (set pixels), a pink box (clear ones) off the middle.
picture="$scratch/рисунок с пробелом.bmp"
convert -size 84x48 'xc:rgb(0,0,255)' -fill 'rgb(255,128,255)' -draw 'rectangle 10,5 60,30' BMP3:"$picture"
"$wine" "$top/bin/rastrel-cli.exe" "$picture" --format bmp --output "$scratch/expected.bmp" </dev/null

# Wine's desktop keeps the display its server came up with.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
trap '"$wineserver" -k 2>/dev/null || true' EXIT
(cd "$scratch" && exec "$wine" "$top/bin/rastrel.exe" "$(basename "$picture")" </dev/null >"$shots/program.log" 2>&1) &
if ! timeout 120 xdotool search --sync --onlyvisible --name '^Rastrel 84x48$' >/dev/null; then
  import -window root "$shots/no-window.png"
  echo "FAIL: no window \"Rastrel 84x48\" in 120 s"
  cat "$shots/program.log"
  exit 1
fi
sleep 2
import -window root "$shots/started-with-picture.png"
echo "screenshot: $shots/started-with-picture.png"

# The picture view (Image3) is the box of the picture's two colours; the converted result
# (Image4) lies 464 right and 16 down of it on the picture page.
box=$(convert "$shots/started-with-picture.png" -fill 'rgb(1,2,3)' -opaque 'rgb(0,0,255)' -opaque 'rgb(255,128,255)' \
  -fill black +opaque 'rgb(1,2,3)' -fill white -opaque 'rgb(1,2,3)' -format '%@' info:)
echo "picture view: $box"
[ "${box%%+*}" = "420x240" ] || { echo "FAIL: the picture view is $box, not 420x240"; exit 1; }
read -r x y <<<"$(echo "$box" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1 \2/')"
convert "$shots/started-with-picture.png" -crop "168x96+$((x + 464))+$((y + 16))" +repage "$shots/converted.png"
convert "$scratch/expected.bmp" -scale 200% "$shots/expected.png"
differing=$(compare -metric AE "$shots/converted.png" "$shots/expected.png" null: 2>&1 || true)
if [ "$differing" != "0" ]; then
  echo "FAIL: the converted result differs from the converter's frame in $differing pixels"
  exit 1
fi
echo "the window shows the picture converted as the converter converts it"
