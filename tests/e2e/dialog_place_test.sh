#!/usr/bin/env bash
# Where a dialog too tall for its template's place goes, under a real window manager (openbox
# on Xvfb, 2560 x 1440): the Load dialog at scale 3 stands centred over the game, not pushed
# against the screen's bottom edge.
# Usage: dialog_place_test.sh COILRUN_PROGRAM
# Exits 77 (skipped) when Xvfb, openbox, xdotool or xwininfo is missing.
set -euo pipefail

program=$1
scale=3
screen_size=2560x1440
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh" Xvfb openbox xdotool xwininfo
start_openbox
fail_screenshot=1
mkdir "$work/data"

# A window's place and size on the screen, as "X Y WIDTH HEIGHT".
placed() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
load_open() { titled "Load Custom World" >/dev/null; }
question_open() { [ "$(windows | wc -l)" -ge 2 ]; }
some_window() { [ -n "$(windows)" ]; }

"$program" --scale 3 --data-dir "$work/data" 2>"$work/game.log" &
game=$!
wait_for "the About box" 60 some_window
xdotool key Return
wait_for "the main window" 60 main_shown
sleep 0.5
xdotool key alt+c p
sleep 0.5
xdotool key alt+c
sleep 0.3
xdotool key Up Up Return  # Load..., above Play, from the top item wrapping round
wait_for "Save modified world?" 30 question_open
xdotool key n
wait_for "the Load dialog" 30 load_open
sleep 0.5
read -r gx gy gw gh <<<"$(placed "$(main_window)")"
read -r dx dy dw dh <<<"$(placed "$(titled "Load Custom World")")"
[ $((dy + dh)) -lt 1440 ] || fail "the Load dialog ($dy..$((dy + dh))) reaches the screen's edge"
middle=$((gy + gh / 2 - (dy + dh / 2)))
[ "${middle#-}" -le 20 ] || fail "the Load dialog is not over the middle of the game ($middle off)"
echo "the Load dialog at scale 3 on 1440 lines stands over the middle of the game: ok"
xdotool key Escape
sleep 0.5
xdotool key alt+g x
wait_for "Exit" 60 game_ended
game=
