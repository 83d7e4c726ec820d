#!/usr/bin/env bash
# Starts the real program in a real X server (Xvfb) and uses it as a person would: paints with
# real pointer events, takes the array text, opens a bitmap on the picture page, converts and
# applies it, opens and closes the About dialog, starts again with the bitmap named on the
# command line, and checks screenshot pixels and the memo's text (through the clipboard).
#   real_window_test.sh PROGRAM CONVERTER PICTURE.bmp [SHOTS_DIR]
set -euo pipefail
if [ -z "${RASTREL_IN_XVFB:-}" ]; then
  exec env RASTREL_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
program=$(realpath "$1") cli=$(realpath "$2") picture=$(realpath "$3")
shots=${4:-$(mktemp -d /tmp/rastrel-real-window.XXXXXX)}
mkdir -p "$shots"
unset QT_QPA_PLATFORM XDG_CURRENT_DESKTOP
export QT_QPA_PLATFORMTHEME=generic

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
expect_pixel() { # shot x y RRGGBB what
  local got; got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: pixel ($2,$3) is $got, expected $4"
}
memo_text() { # copies the memo's text through the clipboard
  xdotool mousemove $((gx + 200)) $((gy + 200)) click 1
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard
}
shot() { sleep 0.4; import -window root "$shots/$1.png"; echo "$shots/$1.png"; }

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
main_window=$(xdotool search --sync --name '^Rastrel 84x48$' | head -1)
start=$(shot start)
# No window manager, no frame: the window itself is centred on the 1024 x 768 screen.
read -r wx wy <<<"$(xwininfo -id "$main_window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')"
[ "$wx,$wy" = "$(((1024 - 702) / 2)),$(((768 - 580) / 2))" ] || fail "the main window starts at $wx,$wy, not centred"

# The grid's off-colour cells give its place on screen: their box starts at grid pixel (1, 1).
box=$(convert "$start" -fill black +opaque 'rgb(0,128,0)' -format '%@' info:)
read -r gx gy <<<"$(echo "$box" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1 \2/')"
gx=$((gx - 1)) gy=$((gy - 1))
echo "grid at $gx,$gy"
expect_pixel "$start" "$gx" "$gy" 000000 "grid corner"

# Left drag over cells 1..5 of row 1, then a right click clears cell 3.
xdotool mousemove $((gx + 12)) $((gy + 12)) mousedown 1
for c in 2 3 4 5; do xdotool mousemove $((gx + 8 * c + 4)) $((gy + 12)); sleep 0.05; done
xdotool mouseup 1
xdotool mousemove $((gx + 28)) $((gy + 12)) click 3
xdotool mousemove $((gx + 500)) $((gy + 300)) # no button: paints nothing
painted=$(shot painted)
for c in 1 2 4 5; do expect_pixel "$painted" $((gx + 8 * c + 4)) $((gy + 12)) 00FF00 "cell $c,1 set"; done
expect_pixel "$painted" $((gx + 28)) $((gy + 12)) 008000 "cell 3,1 cleared"
expect_pixel "$painted" $((gx + 12)) $((gy + 20)) 008000 "cell 1,2 untouched"

# "Получить массив"
xdotool mousemove $((gx + 318 + 53)) $((gy + 392 + 12)) click 1
sleep 0.3
convert -size 84x48 xc:white -fill black -draw 'point 1,1' -draw 'point 2,1' -draw 'point 4,1' -draw 'point 5,1' \
  BMP3:"$shots/painted.bmp"
expected=$("$cli" "$shots/painted.bmp" | tr -d '\r')
got=$(memo_text)
[ "$got" = "$expected" ] || { fail "memo text after painting"; diff <(echo "$got") <(echo "$expected") | head; }
shot array >/dev/null

# The picture page: open, convert, apply, and the array text matches the converter's.
page3_x=$((gx + 210)) page3_y=$((gy - 12))
xdotool mousemove "$page3_x" "$page3_y" click 1 # tab "Вставить изображение"
sleep 0.3
xdotool mousemove $((gx + 8 + 64)) $((gy + 264 + 12)) click 1 # "Открыть изображение"
dialog=$(xdotool search --sync --onlyvisible --name '^(Open|Открыть)' | head -1)
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 10)) windowfocus --sync "$dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 5 "$picture"
sleep 0.3
# The first Return may only close the name completer's list.
for _ in 1 2 3; do
  xdotool search --onlyvisible --name '^(Open|Открыть)' >/dev/null || break
  xdotool key Return
  sleep 0.5
done
shot loaded >/dev/null
xdotool mousemove $((gx + 150 + 57)) $((gy + 264 + 12)) click 1 # "Преобразовать"
converted=$(shot converted)
xdotool mousemove $((gx + 280 + 52)) $((gy + 264 + 12)) click 1 # "Применить"
applied=$(shot applied)
xdotool mousemove $((gx + 318 + 53)) $((gy + 392 + 12)) click 1 # "Получить массив"
sleep 0.3
expected=$("$cli" "$picture" | tr -d '\r')
got=$(memo_text)
[ "$got" = "$expected" ] || { fail "memo text after applying $picture"; diff <(echo "$got") <(echo "$expected") | head; }

# "О программе": the About dialog's icon is a blank one, so that a window manager draws none
# on its title bar, the main window carries its own; Enter with Shift, Ctrl or Alt leaves the
# dialog open, a bare Enter closes it.
xdotool mousemove $((gx + 528 + 40 - 2)) $((gy + 544 + 12 - 25)) click 1
about=$(xdotool search --sync --onlyvisible --name '^About$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$about")"
about_shot=$(shot about)
convert "$about_shot" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/about-dialog.png"
xprop -id "$about" -f _NET_WM_ICON 32c _NET_WM_ICON | sed -n 's/.*= //p' | tr -d ' ' | tr , '\n' |
  awk 'NR > 2 && $1 >= 16777216 { seen = 1 } END { exit (NR > 2 && !seen) ? 0 : 1 }' ||
  fail "the About window's icon is missing or has visible pixels"
xprop -id "$main_window" _NET_WM_ICON | grep -q 'not found' && fail "the main window carries no icon"
# Panel1 at (8, 8) in the dialog: a lowered outer and a raised inner bevel.
[ "$(pixel "$about_shot" $((X + 8)) $((Y + 8)))" = "$(pixel "$about_shot" $((X + 8 + 279)) $((Y + 8 + 199)))" ] ||
  fail "Panel1's outer top-left is not its inner bottom-right colour"
[ "$(pixel "$about_shot" $((X + 9)) $((Y + 9)))" = "$(pixel "$about_shot" $((X + 8 + 280)) $((Y + 8 + 200)))" ] ||
  fail "Panel1's inner top-left is not its outer bottom-right colour"
[ "$(pixel "$about_shot" $((X + 8)) $((Y + 8)))" != "$(pixel "$about_shot" $((X + 9)) $((Y + 9)))" ] ||
  fail "Panel1 shows one bevel, not two"
xdotool windowfocus --sync "$about"
for keys in shift+Return ctrl+Return alt+Return; do
  xdotool key "$keys"
  sleep 0.3
  xdotool search --onlyvisible --name '^About$' >/dev/null || { fail "$keys closed the About dialog"; break; }
done
xdotool key Return
sleep 0.4
xdotool search --onlyvisible --name '^About$' >/dev/null && fail "Enter left the About dialog open"

# "Выход" ends the program.
xdotool mousemove $((gx + 616 + 37 - 2)) $((gy + 544 + 12 - 25)) click 1 || true
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after Выход"

# `rastrel PICTURE`, named relative to the current folder with a blank and Cyrillic letters:
# the window starts with the picture loaded and converted; one "Применить" puts it on the grid.
named="рисунок с пробелом.bmp"
cp "$picture" "$shots/$named"
(cd "$shots" && exec "$program" "$named") &
pid=$!
xdotool search --sync --name '^Rastrel 84x48$' >/dev/null
started=$(shot started-with-picture)
# The converted preview (Image4 in Panel3) already shows the black-and-white result.
convert "$started" -crop 168x96+$((gx + 472))+$((gy + 24)) +repage "$shots/started-converted.png"
black=$(convert "$shots/started-converted.png" -fill white +opaque black -format '%[fx:int(w*h*(1-mean)+0.5)]' info:)
[ "$black" -gt 0 ] || fail "the picture named at start was not converted"
xdotool mousemove $((gx + 280 + 52)) $((gy + 264 + 12)) click 1 # "Применить"
shot applied-from-argument >/dev/null
xdotool mousemove $((gx + 318 + 53)) $((gy + 392 + 12)) click 1 # "Получить массив"
sleep 0.3
expected=$("$cli" "$shots/$named" | tr -d '\r')
got=$(memo_text)
[ "$got" = "$expected" ] || { fail "memo text after starting with $named"; diff <(echo "$got") <(echo "$expected") | head; }
kill "$pid" 2>/dev/null || true

echo "screenshots in $shots"
if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
