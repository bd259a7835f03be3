#!/usr/bin/env bash
# The window's chrome and sizes under a real window manager (openbox on Xvfb, 1280 x 1024),
# read back as the window manager sees them: --scale 3 gives way to 2 with one line on
# standard error; the main window may be minimised but not maximised or resized; the
# dialogs and message boxes bring their own caption and get no frame, so no minimise or
# maximise box, from the window manager; the keyboard is the game's again when each
# closes; F11 fills the screen and F11 leaves it; the new-score dialog of a replayed game over
# has its caption and leaves the game un-iconified; F11 fills the screen from scale 1 too.
# Usage: window_manager_test.sh COILRUN_PROGRAM
# Exits 77 (skipped) when Xvfb, openbox, xdotool or xprop is missing.
set -euo pipefail

program=$1
scale=2  # what --scale 3 gives way to on this screen
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh" Xvfb openbox xdotool xprop
start_openbox

# A visible window of the game other than the main one.
dialog() {
  local w main
  main=$(main_window || true)
  for w in $(windows); do
    [ "$w" != "$main" ] && echo "$w" && return 0
  done
  return 1
}
dialog_open() { dialog >/dev/null; }
dialog_titled() { dialog_open && [ "$(xdotool getwindowname "$(dialog)")" = "$1" ]; }
no_dialog() { ! dialog_open; }
# Window $1 is titled $2 (when $2 is given), and the window manager added no frame to it:
# so no caption, boxes or sizing border of its own.
frameless() {
  [ -z "$2" ] || [ "$(xdotool getwindowname "$1")" = "$2" ] ||
    fail "the window open is '$(xdotool getwindowname "$1")', not '$2'"
  xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0' ||
    fail "window '$2' has a frame from the window manager: $(xprop -id "$1" _NET_FRAME_EXTENTS)"
}
keyboard_with_game() { [ "$(xdotool getactivewindow)" = "$(main_window)" ]; }

mkdir "$work/data"
"$program" --scale 3 --data-dir "$work/data" 2>"$work/game.log" &
game=$!
wait_for "the About box" 60 dialog_open
grep -q -- '--scale 3 does not fit the screen (1280 x 1024); using 2' "$work/game.log" ||
  fail "no word of the scale given way: $(cat "$work/game.log")"
frameless "$(dialog)" ""
xdotool key Return
wait_for "the main window" 60 main_shown
wait_for "the About box to close" 30 no_dialog
main=$(main_window)
eval "$(xdotool getwindowgeometry --shell "$main")"
[ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 1024 ] || fail "the window leaves the screen"
actions=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)
grep -q _NET_WM_ACTION_MINIMIZE <<<"$actions" || fail "the main window cannot be minimised"
grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "the main window cannot be closed"
! grep -q _NET_WM_ACTION_MAXIMIZE <<<"$actions" || fail "the main window can be maximised"
! grep -q _NET_WM_ACTION_RESIZE <<<"$actions" || fail "the main window can be resized"
wait_for "the keyboard with the game" 30 keyboard_with_game
echo "main window: scale given way, minimise and close only: ok"

# Custom > Paint Mode, a cell painted, Custom > Load...: "Save modified world?" first.
xdotool key alt+c p
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 300)) $((Y + HEIGHT - 200)) click 1
xdotool key alt+c
sleep 0.3
xdotool key Up Up Return  # Load..., above Play, from the top item wrapping round
wait_for "Save modified world?" 30 dialog_open
frameless "$(dialog)" "Coilrun"  # "Save modified world?"
xdotool key n
wait_for "the Load dialog" 30 dialog_titled "Load Custom World"
frameless "$(dialog)" "Load Custom World"
xdotool key Escape
wait_for "the Load dialog to close" 30 no_dialog
wait_for "the keyboard with the game after the dialogs" 30 keyboard_with_game
echo "message box and Load dialog: their own chrome, the keyboard back: ok"

xdotool key F11
fills() { eval "$(xdotool getwindowgeometry --shell "$main")"; [ "$WIDTH" -eq 1280 ]; }
wait_for "fullscreen" 30 fills
xprop -id "$main" _NET_WM_STATE | grep -q FULLSCREEN || fail "F11 made no fullscreen window"
xdotool key F11
back() { eval "$(xdotool getwindowgeometry --shell "$main")"; [ "$WIDTH" -eq $((552 * scale)) ]; }
wait_for "the window back from fullscreen" 30 back
echo "F11 there and back: ok"

xdotool key alt+g x
wait_for "Exit" 60 game_ended
wait "$game" || fail "the game ended with status $?"
game=
grep -q 'scale=3' "$work/config/coilrun/coilrun.conf" || fail "the asked scale is not kept"
grep -q 'fullscreen=false' "$work/config/coilrun/coilrun.conf" || fail "fullscreen is not kept"
echo "settings kept: ok"

# A game over with a high score, from a replay that sets it up; the replay then ends, the
# watcher stops watching and the boxes wait for the player. The new-score dialog has its
# caption and nothing to iconify.
cat >"$work/over.txt" <<'REPLAY'
# coilrun replay 1
@0 tick
@0 tick
@0 set score 900
@0 set lives 0
@0 set state 6
@100 tick
REPLAY
"$program" --replay "$work/over.txt" --data-dir "$work/data" 2>"$work/over.log" &
game=$!
# The About box closes by itself in a replay; the game's window shows after it.
wait_for "the replay's window" 60 main_shown
wait_for "Game Over" 60 dialog_titled Coilrun
frameless "$(dialog)" "Coilrun"
xdotool key Escape
sleep 0.5
xdotool key Return
wait_for "the new-score dialog" 30 dialog_titled "Excellent...A High Score!"
frameless "$(dialog)" "Excellent...A High Score!"
xdotool type --delay 30 "Tester"
xdotool key Return
wait_for "the high-score list" 30 dialog_titled Coilrun
! xprop -id "$(main_window)" _NET_WM_STATE | grep -q HIDDEN || fail "the game was iconified"
echo "game over, the new-score dialog: its own chrome, the game not iconified: ok"

# From scale 1 the menus grow for the filled screen before it fills; F11 still fills it.
kill "$game"
wait "$game" 2>/dev/null || true
scale=1
"$program" --scale 1 --data-dir "$work/data" 2>"$work/small.log" &
game=$!
wait_for "the About box at scale 1" 60 dialog_open
xdotool key Return
wait_for "the main window at scale 1" 60 main_shown
wait_for "the About box to close" 30 no_dialog
main=$(main_window)
wait_for "the keyboard with the game at scale 1" 30 keyboard_with_game
xdotool key F11
wait_for "fullscreen from scale 1" 30 fills
xprop -id "$main" _NET_WM_STATE | grep -q FULLSCREEN || fail "F11 made no fullscreen window from scale 1"
echo "F11 from scale 1: ok"
