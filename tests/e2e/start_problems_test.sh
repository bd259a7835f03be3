#!/usr/bin/env bash
# What the real program does with a file on its command line that will not do, in a real X
# server (Xvfb), as a player started from a terminal or a file manager meets it: a --record
# file that is no recording is told at once (on standard error and in the window), kept as it
# is, and the session ends with status 1; a --record onto a named pipe nobody reads neither
# holds the start nor stops SIGTERM from ending the game; a --replay that cannot be read is
# told in a box too, not only on standard error, and the game ends with status 1 after it.
# Usage: start_problems_test.sh COILRUN_PROGRAM
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

program=$1
scale=1
fail_log_lines=20
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh" Xvfb xdotool

window_count_is() { [ "$(windows | wc -l)" -eq "$1" ]; }
log_says() { grep -qF -- "$2" "$work/$1.log" 2>/dev/null; }
# The status the game ended with, once it has ended.
ended_with() {
  local status=0
  wait "$game" || status=$?
  game=
  echo "$status"
}

# ---- 1. --record onto the high-score table ------------------------------------------------
mkdir "$work/table"
head -c 540 /dev/zero | tr '\0' 'x' >"$work/table/COILRUN.HI"
(cd "$work/table" && exec "$program" --scale "$scale" --record COILRUN.HI >"$work/table.log" 2>&1) &
game=$!
wait_for "the refusal on standard error" 30 log_says table \
  "COILRUN.HI: it is no Coilrun replay and is kept as it is; this session is not recorded."
wait_for "the About box" 60 window_count_is 1
xdotool key Return
wait_for "the main window and the notice" 60 window_count_is 2
main_shown || fail "the main window is not shown"
eval "$(xdotool getwindowgeometry --shell "$(main_window)")"
xdotool mousemove $((X + 20)) $((Y + 9)) click 1
wait_for "the Game menu to open" 30 window_count_is 3
xdotool key x # E&xit
wait_for "the program to end after Exit" 60 game_ended
status=$(ended_with)
[ "$status" -eq 1 ] || fail "the session without its recording ended with status $status, not 1"
[ "$(tr -d 'x' <"$work/table/COILRUN.HI" | wc -c)" -eq 0 ] &&
  [ "$(stat -c %s "$work/table/COILRUN.HI")" -eq 540 ] || fail "COILRUN.HI was written over"
echo "record onto the table: told at once, the table kept, status 1: ok"

# ---- 2. --record onto a named pipe nobody reads -------------------------------------------
mkfifo "$work/pipe"
("$program" --scale "$scale" --record "$work/pipe" >"$work/pipe.log" 2>&1) &
game=$!
wait_for "the refusal on standard error" 30 log_says pipe \
  "pipe: not a regular file (it is a named pipe); this session is not recorded."
kill -TERM "$game"
wait_for "the program to end on SIGTERM" 30 game_ended
status=$(ended_with)
[ "$status" -eq 143 ] || fail "SIGTERM ended the program with status $status, not 143"
echo "record onto a pipe: refused at once, SIGTERM ends the game: ok"

# ---- 3. --replay of a file that is no replay ----------------------------------------------
printf 'tick\n' >"$work/notes.txt"
("$program" --scale "$scale" --replay "$work/notes.txt" >"$work/replay.log" 2>&1) &
game=$!
wait_for "the refusal on standard error" 30 log_says replay \
  "notes.txt: line 1: not a Coilrun replay"
wait_for "the box that tells it" 60 window_count_is 1
main_shown && fail "the game's window opened for a file that is no replay"
[ "$(xdotool getwindowname "$(windows)")" = Coilrun ] || fail "the box is not captioned Coilrun"
xdotool key Return
wait_for "the program to end after the box" 30 game_ended
status=$(ended_with)
[ "$status" -eq 1 ] || fail "the refused replay ended with status $status, not 1"
echo "a replay that is no replay: told in a box and on standard error, status 1: ok"
