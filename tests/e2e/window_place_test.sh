#!/usr/bin/env bash
# Where the window stands, under a real window manager (openbox on Xvfb, 1920 x 1080, the
# most common screen): started fullscreen, F11 brings it back to the middle of the screen,
# where a first start puts it; moved, it comes back there next time; a place kept from a
# larger screen is pulled back onto this one.
# Usage: window_place_test.sh COILRUN_PROGRAM
# Exits 77 (skipped) when Xvfb, openbox, xdotool, xprop or xwininfo is missing.
set -euo pipefail

program=$1
scale=2
screen_size=1920x1080
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh" Xvfb openbox xdotool xprop xwininfo
start_openbox
conf="$work/config/coilrun/coilrun.conf"
mkdir "$work/data"

# The main window's client area on the screen, as "X Y", and its frame as "L R T B".
client_at() {
  xwininfo -id "$(main_window)" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}
frame_of() { xprop -id "$(main_window)" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }
# Where the window stands with its frame in the middle of the screen.
centred() {
  local l r t b
  read -r l r t b <<<"$(frame_of)"
  echo "$(((1920 - 552 * scale - l - r) / 2 + l)) $(((1080 - HEIGHT - t - b) / 2 + t))"
}
some_window() { [ -n "$(windows)" ]; }
start() {
  "$program" --data-dir "$work/data" "$@" 2>>"$work/game.log" &
  game=$!
  wait_for "the About box" 60 some_window
  xdotool key Return
}
quit() {
  xdotool key alt+g x
  wait_for "Exit" 60 game_ended
  wait "$game" || fail "the game ended with status $?"
  game=
}
framed() { [ "$(frame_of)" != "0 0 0 0" ] && [ -n "$(frame_of)" ]; }

start --fullscreen
filled() { window_of_width 1920 >/dev/null; }
wait_for "fullscreen at the start" 60 filled
xdotool key F11
wait_for "the window back from fullscreen" 30 main_shown
wait_for "its frame" 30 framed
sleep 0.5  # the window settles where it goes
eval "$(xdotool getwindowgeometry --shell "$(main_window)")"
[ "$(client_at)" = "$(centred)" ] || fail "out of fullscreen at $(client_at), not $(centred)"
echo "started fullscreen, F11 brings the window to the middle: ok"

xdotool windowmove "$(main_window)" 100 100
sleep 0.5
moved=$(client_at)
quit
grep -q '^x=' "$conf" || fail "no place kept: $(cat "$conf")"
start
wait_for "the main window" 60 main_shown
wait_for "its frame" 30 framed
sleep 0.5
[ "$(client_at)" = "$moved" ] || fail "moved to $moved, it came back at $(client_at)"
echo "a moved window comes back where it was: ok"
quit

# A place from a larger screen: the window is pulled back until all of it shows.
sed -i 's/^x=.*/x=3000/; s/^y=.*/y=2000/' "$conf"
start
wait_for "the main window" 60 main_shown
wait_for "its frame" 30 framed
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$(main_window)")"
read -r x y <<<"$(client_at)"
read -r l r t b <<<"$(frame_of)"
[ $((x + WIDTH + r)) -eq 1920 ] && [ $((y + HEIGHT + b)) -eq 1080 ] ||
  fail "a place off the screen shows the window at $x $y"
echo "a place off the screen is pulled back onto it: ok"
quit

# F1 opens the help beside the game at scale 2, in the 407 pixels there are on either side,
# not over the board.
help_window() { titled "Coilrun Help"; }
help_shown() { help_window >/dev/null; }
# A window's frame as "LEFT TOP RIGHT BOTTOM", the last pixel included.
outer_of() {
  local x y l r t b
  read -r x y <<<"$(xwininfo -id "$1" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')"
  read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$((x - l)) $((y - t)) $((x + WIDTH + r - 1)) $((y + HEIGHT + b - 1))"
}
rm -f "$conf"
start --scale 2
wait_for "the main window" 60 main_shown
wait_for "its frame" 30 framed
sleep 0.5
xdotool key F1
wait_for "the help window" 30 help_shown
sleep 0.5
read -r gl gt gr gb <<<"$(outer_of "$(main_window)")"
read -r hl ht hr hb <<<"$(outer_of "$(help_window)")"
[ "$hl" -gt "$gr" ] || [ "$hr" -lt "$gl" ] || fail "the help ($hl..$hr) covers the game ($gl..$gr)"
[ "$hr" -le 1919 ] && [ "$hl" -ge 0 ] || fail "the help leaves the screen ($hl..$hr)"
echo "F1 opens the help beside the game at scale 2 on 1920 x 1080: ok"
xdotool key Escape  # closes the help, the keyboard back with the game
quit

# Ctrl+Minus, Ctrl+Plus and Ctrl+0 size the window as it runs; the size is kept.
width_is() { eval "$(xdotool getwindowgeometry --shell "$(window_of_width "$1")")" 2>/dev/null; }
start
wait_for "the main window" 60 main_shown
wait_for "its frame" 30 framed
main=$(main_window)
xdotool key ctrl+minus
wait_for "the window at scale 1" 30 width_is 552
xdotool key ctrl+plus
wait_for "the window at scale 2 again" 30 width_is 1104
xdotool key ctrl+plus  # scale 3 is taller than 1080 lines: it stays
sleep 1
width_is 1104 || fail "Ctrl+Plus made the window larger than the screen"
xdotool key ctrl+minus
wait_for "the window at scale 1 again" 30 width_is 552
quit
grep -q '^scale=1' "$conf" || fail "the scale the keys chose is not kept: $(cat "$conf")"
start
scale=1
wait_for "the main window at the kept scale 1" 60 main_shown
xdotool key ctrl+0
wait_for "the window at the scale that fits" 30 width_is 1104
scale=2
quit
grep -q '^scale=2' "$conf" || fail "Ctrl+0's scale is not kept: $(cat "$conf")"
echo "Ctrl+Minus, Ctrl+Plus and Ctrl+0 size the window, and the size is kept: ok"
