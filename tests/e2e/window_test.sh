#!/usr/bin/env bash
# The real program in a real X server (Xvfb), driven by xdotool as a player would and read
# back from screenshots: the start-up About box closed with Return, the player moved by an
# arrow key, a menu opened by a click (the game holds while it is open) and Exit chosen;
# then a replayed game played out to its game over, the score entered by typing, and
# COILRUN.HI checked byte by byte; a 20-second replay watched, End and Home; and a practice
# game taken back with Backspace. Cells are checked against the headless mode's dump of the
# same replay, so the window must show exactly the board the rules hold.
# Usage: window_test.sh COILRUN_PROGRAM REPLAY_WITH_A_KILL
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -euo pipefail

program=$1
kill_replay=$2
scale=2
cell=$((12 * scale))
fail_log_lines=40 fail_screenshot=1
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh" Xvfb xdotool import convert

window_count_is() { [ "$(windows | wc -l)" -eq "$1" ]; }
# A dialog or message box other than the main window whose title is $1.
dialog_titled() {
  local w
  for w in $(windows); do
    if [ "$(xdotool getwindowname "$w")" = "$1" ] && [ "$w" != "$(main_window || true)" ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
dialog_is_open() { dialog_titled "$1" >/dev/null; }
# A dialog titled $1 that is not window $2, the one a key was just sent to.
another_dialog_is_open() {
  local w
  w=$(dialog_titled "$1") && [ "$w" != "$2" ]
}

# Where the game's picture lies on the screen: the view fills the window below the menu bar,
# above whatever strip of BELOW game pixels stands under it (locate_view [BELOW]).
locate_view() {
  local below=${1:-0}
  eval "$(xdotool getwindowgeometry --shell "$(main_window)")"
  view_x=$X
  view_y=$((Y + HEIGHT - (356 + below) * scale))
}

# The board cells of a screenshot as one line per row, 45 colours (r,g,b averaged over the
# cell) for rows 1..27: cell (c, r) is drawn at 12c-6, 12r+14 of the game's picture.
board_cells() {
  local shot=$1
  convert "$shot" -crop "$((45 * cell))x$((27 * cell))+$((view_x + 6 * scale))+$((view_y + 26 * scale))" \
    +repage -scale 45x27\! -depth 8 txt:- |
    awk -F'[ ,:()]+' 'NR > 1 { print $1 + 1, $2 + 1, $3 "," $4 "," $5 }'
}
# The averaged colour of cell (c, r) in a board_cells listing.
cell_colour() { awk -v c="$2" -v r="$3" '$1 == c && $2 == r { print $3 }' "$1"; }
# The player's picture is the only yellow one: red and green high, blue under half of red.
is_player_colour() {
  local IFS=,
  read -r red green blue <<<"$1"
  [ "$red" -gt 60 ] && [ "$green" -gt 60 ] && [ $((2 * blue)) -lt "$red" ]
}
shoot() { import -window root "$1"; }

# ---- 1. live: About box, a move, a menu, Exit ---------------------------------------------
mkdir "$work/live"
(cd "$work/live" && exec "$program" --scale "$scale" >"$work/live.log" 2>&1) &
game=$!
wait_for "the About box" 60 window_count_is 1
main_shown && fail "the main window shows before the About box is closed"
xdotool key Return
wait_for "the main window" 60 main_shown
window_count_is 1 || fail "the About box is still open"
locate_view

# The first main tick starts the game and places the snakes; the next one lets the player
# move. Wait until the snakes have changed the board, and a moment more.
shoot "$work/start.png"
board_cells "$work/start.png" >"$work/start.cells"
snakes_placed() {
  shoot "$work/now.png"
  board_cells "$work/now.png" >"$work/now.cells"
  [ "$(diff "$work/start.cells" "$work/now.cells" | grep -c '^>')" -ge 10 ]
}
wait_for "the snakes to be placed" 60 snakes_placed
sleep 1
shoot "$work/before.png"
board_cells "$work/before.png" >"$work/before.cells"
is_player_colour "$(cell_colour "$work/before.cells" 23 14)" ||
  fail "the player is not at its start cell (23, 14): it shows $(cell_colour "$work/before.cells" 23 14)"
xdotool key Left
player_moved_left() {
  shoot "$work/after.png"
  board_cells "$work/after.png" >"$work/after.cells"
  is_player_colour "$(cell_colour "$work/after.cells" 22 14)" &&
    [ "$(cell_colour "$work/after.cells" 23 14)" = "0,0,0" ]
}
wait_for "the player to step left to (22, 14)" 10 player_moved_left

# The menu bar's first title is Game, at the window's top left.
eval "$(xdotool getwindowgeometry --shell "$(main_window)")"
xdotool mousemove $((X + 20)) $((Y + 9)) click 1
wait_for "the Game menu to open" 30 window_count_is 2
shoot "$work/menu1.png"
board_cells "$work/menu1.png" >"$work/menu1.cells"
sleep 1.5
shoot "$work/menu2.png"
board_cells "$work/menu2.png" >"$work/menu2.cells"
cmp -s "$work/menu1.cells" "$work/menu2.cells" || fail "the snakes move while the menu is open"
# E&xit
xdotool key x
wait_for "the program to end after Exit" 60 game_ended
wait "$game" || fail "Exit ended the program with status $?"
game=
[ "$(stat -c %s "$work/live/COILRUN.HI")" -eq 540 ] || fail "start-up wrote no empty COILRUN.HI"
[ -z "$(tr -d '\0' <"$work/live/COILRUN.HI")" ] || fail "the new COILRUN.HI is not all zero"
echo "live: About box, a step left, the Game menu holding the game, Exit: ok"

# ---- 2. a replayed game to its game over, and the score typed in --------------------------
mkdir "$work/over"
cd "$work/over"
# The replay with a kill, then idle ticks until the game-over box opens. The headless mode
# names the line that first meets an open message box: the tick before it opened the box.
grep -v -E '^(#|dump|trace)' "$kill_replay" >base.txt
for ((i = 0; i < 4000; ++i)); do
  echo tick
  echo "click 0 0"
  [ $((i % 12)) -eq 11 ] && echo power
done >idle.txt
cat base.txt idle.txt >probe.txt
if "$program" --headless probe.txt >probe.out 2>probe.err; then
  fail "the probe never reached a game over"
fi
box_line=$(sed -n 's/^line \([0-9]*\): a message box is open.*/\1/p' probe.err)
[ -n "$box_line" ] || fail "the probe stopped otherwise: $(cat probe.err)"
score=$(sed -n 's/^message 48 Game Over, You got \([0-9]*\) points!$/\1/p' probe.out | head -1)
[ -n "$score" ] && [ "$score" -gt 0 ] || fail "the probe's game over has no score"
{
  echo '# coilrun replay 1'
  head -n $((box_line - 1)) probe.txt | grep -v '^click'
} >replay.txt
rm -f COILRUN.HI
{ cat replay.txt; echo dump; } | "$program" --headless - 2>/dev/null | grep '^{' | tail -1 >end.json || true
rm -f COILRUN.HI
grep -o '"board":\[[^]]*\]' end.json | grep -o '"[0-9a-f]\{94\}"' | tr -d '"' |
  awk 'NR >= 2 && NR <= 28 { for (c = 1; c <= 45; ++c) print c, NR - 1, substr($0, 2 * c + 1, 2) }' \
    >expected.cells
[ "$(wc -l <expected.cells)" -eq 1215 ] || fail "the headless dump has no board"

("$program" --replay replay.txt --scale "$scale" >"$work/replay.log" 2>&1) &
game=$!
wait_for "the About box of the replay" 60 window_count_is 1
xdotool key Return
wait_for "the replay to reach its game over" 240 dialog_is_open Coilrun
box=$(dialog_titled Coilrun)
locate_view 18  # the theatre's strip stands below the game
shoot over.png
board_cells over.png >shown.cells
# Every cell outside the message box: empty (code 0) exactly where the window shows black.
eval "$(xdotool getwindowgeometry --shell "$box")"
mismatches=$(awk -v vx="$view_x" -v vy="$view_y" -v s="$scale" -v bx="$X" -v by="$Y" \
  -v bw="$WIDTH" -v bh="$HEIGHT" '
  NR == FNR { code[$1 " " $2] = $3; next }
  {
    left = vx + (12 * $1 - 6) * s; top = vy + (12 * $2 + 14) * s
    if (left + 12 * s > bx && left < bx + bw && top + 12 * s > by && top < by + bh) next
    empty = code[$1 " " $2] == "00"
    if (empty != ($3 == "0,0,0")) print "(" $1 ", " $2 ") code " code[$1 " " $2] " shows " $3
  }' expected.cells shown.cells)
[ -z "$mismatches" ] || fail "cells differ from the headless board: $mismatches"
checked=$(awk -F'[ ,]' '$3 != 0 || $4 != 0 || $5 != 0' shown.cells | wc -l)
[ "$checked" -ge 200 ] || fail "the board shows only $checked cells that are not empty"

# The replay has ended on its last frame, the box shown as it was; Escape stops watching and
# the boxes are the player's.
xdotool key Escape
sleep 0.5
xdotool key Return
wait_for "the high-score entry" 60 dialog_is_open "Excellent...A High Score!"
xdotool type --delay 40 "Tester"
xdotool key Tab
xdotool type --delay 40 "Pushed it"
xdotool key Return
wait_for "the high-score list" 60 another_dialog_is_open Coilrun "$box"
list=$(dialog_titled Coilrun)
xdotool key Return
wait_for "New Game?" 60 another_dialog_is_open Coilrun "$list"
xdotool key n
wait_for "the program to end after New Game? No" 60 game_ended
wait "$game" || fail "the program ended with status $?"
game=

[ "$(stat -c %s COILRUN.HI)" -eq 540 ] || fail "COILRUN.HI does not hold 540 bytes"
# The top entry, the last of the ten: score (16-bit little-endian), name, quote.
entry=$(od -A n -t u1 -j $((9 * 54)) -N 54 -v COILRUN.HI | tr -s ' \n' ' ')
read -r -a bytes <<<"$entry"
[ $((bytes[0] + 256 * bytes[1])) -eq "$score" ] || fail "the top score is not $score"
[ "$(dd if=COILRUN.HI bs=1 skip=$((9 * 54 + 2)) count=7 status=none | od -A n -c | tr -d ' ')" = 'Tester\0' ] ||
  fail "the top name is not Tester"
[ "$(dd if=COILRUN.HI bs=1 skip=$((9 * 54 + 23)) count=10 status=none | od -A n -c | tr -d ' ')" = 'Pushedit\0' ] ||
  fail "the top quote is not 'Pushed it'"
[ -z "$(head -c $((9 * 54)) COILRUN.HI | tr -d '\0')" ] || fail "the other nine entries are not empty"
echo "replay: game over with $score points, the score typed in, COILRUN.HI as typed: ok"

# The cells of a headless dump's board (column, row, code) for rows 1..27, and how many of
# a board_cells listing differ from them: empty exactly where the window shows black.
dump_cells() {
  grep -o '"board":\[[^]]*\]' "$1" | grep -o '"[0-9a-f]\{94\}"' | tr -d '"' |
    awk 'NR >= 2 && NR <= 28 { for (c = 1; c <= 45; ++c) print c, NR - 1, substr($0, 2 * c + 1, 2) }'
}
cells_differing() {
  awk 'NR == FNR { code[$1 " " $2] = $3; next }
    { empty = code[$1 " " $2] == "00"; if (empty != ($3 == "0,0,0")) ++n }
    END { print n + 0 }' "$1" "$2"
}

# ---- 3. the theatre: a 20-second replay, End shows its last frame, Home its first ---------
mkdir "$work/theatre"
cd "$work/theatre"
{
  echo '# coilrun replay 1'
  echo '@0 seed 1000'
  t=0
  for ((i = 0; i < 125; ++i)); do
    t=$((t + 160))
    echo "@$t tick"
    [ $((i % 12)) -eq 11 ] && echo "@$t power"
    [ $((i % 10)) -eq 5 ] && echo "@$((t + 40)) key $([ $((i % 20)) -eq 5 ] && echo up || echo down)"
  done
} >twenty.txt
{ cat twenty.txt; echo dump; } | "$program" --headless - 2>/dev/null | grep '^{' | tail -1 >last.json
echo dump | "$program" --headless - 2>/dev/null | grep '^{' | tail -1 >first.json
dump_cells last.json >last.cells
dump_cells first.json >first.cells
[ "$(wc -l <last.cells)" -eq 1215 ] || fail "the headless run of the 20-second replay has no board"
("$program" --replay twenty.txt --scale "$scale" >"$work/theatre.log" 2>&1) &
game=$!
wait_for "the theatre's window" 60 main_shown
sleep 1
locate_view 18
shows_board() {
  shoot "$work/theatre.png"
  board_cells "$work/theatre.png" >"$work/theatre.cells"
  [ "$(cells_differing "$1" "$work/theatre.cells")" -eq 0 ]
}
# End and Home jump: played through, the replay would take 20 seconds to get there. How fast
# a jump is is bench/seek_bench's to measure; a loaded machine's clock here is no measure.
xdotool key End
wait_for "End to show the last frame" 10 shows_board last.cells
[ "$(xdotool getwindowname "$(main_window)")" = "Coilrun (replay ended)" ] ||
  fail "the end of the replay is not told in the title"
sleep 1
shows_board last.cells || fail "the last frame does not stay"
xdotool key Home
wait_for "Home to show the first frame" 10 shows_board first.cells
kill "$game"
wait "$game" 2>/dev/null || true
game=
echo "theatre: End shows the last frame, Home the first: ok"

# ---- 4. practice: three steps right and Backspace held bring the player back -------------
mkdir "$work/practice"
cd "$work/practice"
("$program" --practice --record kept.txt --scale "$scale" >"$work/practice.log" 2>&1) &
game=$!
wait_for "the About box" 60 window_count_is 1
xdotool key Return
wait_for "the practice window" 60 main_shown
[ "$(xdotool getwindowname "$(main_window)")" = "Coilrun (Practice)" ] ||
  fail "the title does not say Practice"
locate_view
sleep 1.5
for _ in 1 2 3; do
  xdotool key Right
  sleep 0.3
done
shoot "$work/stepped.png"
board_cells "$work/stepped.png" >"$work/stepped.cells"
is_player_colour "$(cell_colour "$work/stepped.cells" 23 14)" &&
  fail "the player has not left its start cell"
xdotool keydown BackSpace
sleep 2
xdotool keyup BackSpace
shoot "$work/rewound.png"
board_cells "$work/rewound.png" >"$work/rewound.cells"
is_player_colour "$(cell_colour "$work/rewound.cells" 23 14)" ||
  fail "Backspace held did not bring the player back to (23, 14)"
sleep 0.5
kill "$game"
wait "$game" 2>/dev/null || true
game=
[ ! -e COILRUN.HI ] || fail "a practice session wrote COILRUN.HI"
grep -q '^# end ' kept.txt || fail "the practice recording has no end"
{ cat kept.txt; echo dump; } | "$program" --headless - 2>/dev/null | grep '^{' | tail -1 >replayed.json
[ "$(sed -n 's/^# end //p' kept.txt)" = "$(cat replayed.json)" ] ||
  fail "the practice recording does not replay to its own end"
echo "practice: Backspace held brings the player back, the kept branch replays exactly: ok"
