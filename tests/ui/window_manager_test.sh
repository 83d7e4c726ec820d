#!/usr/bin/env bash
# Starts the real program under a real window manager (openbox, in Xvfb) and reads what a
# user's desktop shows of its windows: each frame's outer geometry (the client window and the
# _NET_FRAME_EXTENTS that openbox puts round it) and the actions that openbox offers for it
# (_NET_WM_ALLOWED_ACTIONS). Checks that the main window's frame starts centred on the screen,
# where the About dialog first appears, at start and after the main window has been dragged,
# that it comes back where it was left, which title-bar actions both windows have, and that the
# dialog's title bar shows no icon. Screenshots of both windows go to SHOTS_DIR.
#   window_manager_test.sh PROGRAM [SHOTS_DIR]
set -euo pipefail
if [ -z "${RASTREL_IN_XVFB:-}" ]; then
  exec env RASTREL_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
program=$(realpath "$1")
shots=${2:-$(mktemp -d /tmp/rastrel-window-manager.XXXXXX)}
mkdir -p "$shots"
unset QT_QPA_PLATFORM XDG_CURRENT_DESKTOP
export QT_QPA_PLATFORMTHEME=generic
# openbox's stock settings and theme, whatever the user running the test has set up.
export XDG_CONFIG_HOME="$shots/config"
mkdir -p "$XDG_CONFIG_HOME"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

openbox --sm-disable >"$shots/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start"; exit 1; }

# The client area of a window: "x y width height" on the screen.
client() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                          /^ *Width:/{w=$2} /^ *Height:/{h=$2} END{print x, y, w, h}'
}
# The frame round it as the window manager reports it: "left right top bottom".
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,; }
# The outer geometry, frame included: "x y width height".
outer() {
  local x y w h l r t b
  read -r x y w h <<<"$(client "$1")"
  read -r l r t b <<<"$(extents "$1")"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# Waits until the window manager has framed a window and the window has settled.
framed() {
  for _ in $(seq 50); do
    [ -n "$(extents "$1")" ] && break
    sleep 0.1
  done
  sleep 0.5
}
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.*= //p' | tr -d ' ' | tr , '\n'; }
expect_actions() { # window what "has ..." "lacks ..."
  local actions a
  actions=$(allowed "$1")
  for a in $3; do grep -qx "_NET_WM_ACTION_$a" <<<"$actions" || fail "$2 does not offer $a"; done
  for a in $4; do grep -qx "_NET_WM_ACTION_$a" <<<"$actions" && fail "$2 offers $a"; done
  true
}
# True when the window's _NET_WM_ICON holds images and not one visible pixel.
blank_icon() {
  xprop -id "$1" -f _NET_WM_ICON 32c _NET_WM_ICON | sed -n 's/.*= //p' | tr -d ' ' | tr , '\n' |
    awk 'BEGIN { n = 0 } { v[n++] = $1 }
         END { if (n < 3) exit 1
               for (i = 0; i < n; i += 2 + v[i] * v[i + 1]) {
                 if (v[i] * v[i + 1] == 0 || i + 2 + v[i] * v[i + 1] > n) exit 1
                 for (j = i + 2; j < i + 2 + v[i] * v[i + 1]; ++j) if (v[j] >= 16777216) exit 1
               }
               exit 0 }'
}
# The number of pixels in a picture whose green stands out above their blue: the program's
# icon is lime green, openbox's title bars grey and blue.
green_pixels() { convert "$1" -fx 'g - b > 0.2 ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:; }
shot() { sleep 0.3; import -window root "$shots/$1.png"; echo "$shots/$1.png"; }
# Presses a button of the main window at (x, y) of its client area.
click_in() { # window x y
  local cx cy _w _h
  read -r cx cy _w _h <<<"$(client "$1")"
  xdotool mousemove $((cx + $2)) $((cy + $3)) click 1
}
# Drags a window by its title bar by (dx, dy), in small steps as a hand would.
drag_title() { # window dx dy
  local x y _w _h i
  read -r x y _w _h <<<"$(outer "$1")"
  x=$((x + 80)) y=$((y + 8))
  xdotool mousemove "$x" "$y" mousedown 1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((x + $2 * i / 10)) $((y + $3 * i / 10))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.5
}
open_about() { # main window → About dialog's window
  click_in "$1" $((528 + 40)) $((544 + 12)) # "О программе"
  local about
  about=$(xdotool search --sync --onlyvisible --name '^About$' | head -1)
  framed "$about"
  echo "$about"
}
about_closed() {
  for _ in $(seq 20); do
    xdotool search --onlyvisible --name '^About$' >/dev/null || return 0
    sleep 0.1
  done
  return 1
}
# The dialog centred over the main window: outer sizes, halves truncated toward zero, not
# below 0.
expect_centred() { # main about what
  local mx my mw mh ax ay aw ah ex ey
  read -r mx my mw mh <<<"$(outer "$1")"
  read -r ax ay aw ah <<<"$(outer "$2")"
  ex=$((mx + (mw - aw) / 2)) ey=$((my + (mh - ah) / 2))
  [ "$ex" -lt 0 ] && ex=0
  [ "$ey" -lt 0 ] && ey=0
  echo "$3: main window's frame at $mx,$my ${mw}x$mh, About's at $ax,$ay ${aw}x$ah (centred: $ex,$ey)"
  [ "$ax,$ay" = "$ex,$ey" ] || fail "$3: the About dialog's frame is at $ax,$ay, centred it would be at $ex,$ey"
}

"$program" &
pids+=($!)
main=$(xdotool search --sync --onlyvisible --name '^Rastrel 84x48$' | head -1)
framed "$main"
[ -n "$(extents "$main")" ] || fail "openbox reports no frame round the main window"
# Centred on the screen by its frame: the margins left and right, above and below, differ by
# at most the odd pixel.
read -r mx my mw mh <<<"$(outer "$main")"
read -r sw sh <<<"$(xwininfo -root | awk '/^ *Width:/{w=$2} /^ *Height:/{h=$2} END{print w, h}')"
echo "main window's frame at $mx,$my ${mw}x$mh on a ${sw}x$sh screen"
for gaps in "left/right $mx $((sw - mx - mw))" "top/bottom $my $((sh - my - mh))"; do
  read -r what a b <<<"$gaps"
  [ $((a - b)) -ge -1 ] && [ $((a - b)) -le 1 ] || fail "the main window's frame is not centred: $what margins $a and $b"
done
convert "$(shot main-openbox)" -crop "${mw}x$mh+$mx+$my" +repage "$shots/main-openbox-window.png"
read -r _ _ mt _ <<<"$(extents "$main")"
convert "$shots/main-openbox-window.png" -crop "$((mw - 2))x$((mt - 1))+1+1" +repage "$shots/main-openbox-title.png"
# (The main window's title bar does show its icon: the check below can see one.)
[ "$(green_pixels "$shots/main-openbox-title.png")" -gt 0 ] || fail "the main window's title bar shows no icon"
# Title bar: close box and minimise; not resizable, so no maximise either.
expect_actions "$main" "the main window" "CLOSE MINIMIZE MOVE" "MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"

about=$(open_about "$main")
expect_centred "$main" "$about" "first showing"
# Title bar: the close button alone.
expect_actions "$about" "the About dialog" "CLOSE MOVE" "MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE FULLSCREEN"
read -r ax ay aw ah <<<"$(outer "$about")"
convert "$(shot about-openbox)" -crop "${aw}x$ah+$ax+$ay" +repage "$shots/about-openbox-dialog.png"
# No icon on its title bar: a blank one of its own, so that openbox does not draw the main
# window's in its place.
blank_icon "$about" || fail "the About dialog's icon is missing or has visible pixels"
read -r _ _ at _ <<<"$(extents "$about")"
convert "$shots/about-openbox-dialog.png" -crop "$((aw - 2))x$((at - 1))+1+1" +repage "$shots/about-openbox-title.png"
[ "$(green_pixels "$shots/about-openbox-title.png")" = 0 ] || fail "the About dialog's title bar shows an icon"
xdotool key Return # OK has the focus: openbox gave it to the dialog
about_closed || fail "Enter left the About dialog open"

# Later showings: where it was last, also after a drag by its title bar.
about=$(open_about "$main")
[ "$(outer "$about")" = "$ax $ay $aw $ah" ] || fail "second showing at $(outer "$about"), not at $ax $ay $aw $ah"
drag_title "$about" -150 -100
read -r dx dy _ _ <<<"$(outer "$about")"
[ "$dx,$dy" = "$((ax - 150)),$((ay - 100))" ] || fail "the dragged dialog is at $dx,$dy"
xdotool key Return
about_closed || fail "Enter left the dragged About dialog open"
about=$(open_about "$main")
read -r x y _ _ <<<"$(outer "$about")"
[ "$x,$y" = "$dx,$dy" ] || fail "after a drag the dialog came back at $x,$y, not at $dx,$dy"
xdotool key Return
about_closed || true
kill "${pids[-1]}" 2>/dev/null || true
wait "${pids[-1]}" 2>/dev/null || true

# A new start; the main window dragged up near the screen's top before the first showing.
"$program" &
pids+=($!)
main=$(xdotool search --sync --onlyvisible --name '^Rastrel 84x48$' | head -1)
framed "$main"
read -r mx my _ _ <<<"$(outer "$main")"
drag_title "$main" -100 $((30 - my))
read -r x y _ _ <<<"$(outer "$main")"
[ "$y" = 30 ] || fail "the main window was dragged to $x,$y, not to a top of 30"
about=$(open_about "$main")
expect_centred "$main" "$about" "first showing after moving the main window"
read -r ax ay aw ah <<<"$(outer "$about")"
convert "$(shot about-openbox-moved)" -crop "${aw}x$ah+$ax+$ay" +repage "$shots/about-openbox-moved-dialog.png"
xdotool key Return
about_closed || fail "Enter left the About dialog open"

echo "screenshots in $shots"
if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
