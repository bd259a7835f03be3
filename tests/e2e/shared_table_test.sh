#!/usr/bin/env bash
# Two games on one high-score table, started together as two players on one machine would:
# both read the table at their start, and each ends a game with a high score while the other
# still runs. The table keeps both scores, and a clearing made in one game is not undone when
# the other saves after it.
# Usage: shared_table_test.sh PROGRAM
# Exits 77 (skipped) where /proc cannot tell that a game waits for its next line.
set -euo pipefail
program=$1
work=$(mktemp -d)
mkdir "$work/table"
cleanup() {
  kill $(jobs -p) 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for game in ann bob; do
    echo "--- $game's trace, end:" >&2
    tail -n 20 "$work/$game.out" >&2 || true
    cat "$work/$game.err" >&2 || true
  done
  exit 1
}

# start GAME: the game runs its script from a pipe that the test writes line by line.
declare -A input pid
start() {
  mkfifo "$work/$1.in"
  "$program" --headless - --data-dir "$work/table" < "$work/$1.in" > "$work/$1.out" \
    2> "$work/$1.err" &
  pid[$1]=$!
  local fd
  exec {fd}> "$work/$1.in"
  input[$1]=$fd
}

# say GAME LINE...: script lines for GAME.
say() {
  local game=$1
  shift
  printf '%s\n' "$@" >&"${input[$game]}"
}

# ready GAME: waits until GAME has taken every line so far and waits for the next, reading
# its standard input (so its start-up, the table's reading included, is over).
ready() {
  for _ in $(seq 300); do
    if [[ "$(cat "/proc/${pid[$1]}/syscall" 2> /dev/null)" == "0 0x0 "* ]]; then
      return 0
    fi
    sleep 0.1
  done
  fail "$1 never waited for its next line"
}

# The table file's entries, top score first, as "SCORE NAME" lines (scores here are below 256
# times 128, names plain ASCII).
names_in_file() {
  local file=$work/table/COILRUN.HI k low high name
  for k in 9 8 7 6 5 4 3 2 1 0; do
    read -r low high < <(od -An -tu1 -j $((54 * k)) -N 2 "$file")
    [ $((low + 256 * high)) -eq 0 ] && continue
    name=$(tail -c +$((54 * k + 3)) "$file" | head -c 21 | tr '\0' '\n' | head -n 1)
    echo "$((low + 256 * high)) $name"
  done
}

# table_holds TEXT: waits until the table file holds TEXT (names_in_file's lines).
table_holds() {
  for _ in $(seq 300); do
    [ "$(names_in_file)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the table should hold \"$1\" but holds \"$(names_in_file)\""
}

game_over_with() {
  say "$1" "set score $2" "set lives 0" "set state 6" tick "answer ok" "text 850 $3" "press 1"
}

start ann
start bob
if ! cat "/proc/${pid[ann]}/syscall" > /dev/null 2>&1; then
  echo "SKIP: /proc does not tell what a game waits for here"
  exit 77
fi
ready ann
ready bob
game_over_with ann 120 Ann
table_holds "120 Ann"
game_over_with bob 130 Bob
table_holds $'130 Bob\n120 Ann'

# Ann clears the table; Bob, who read it before, then saves another score.
say ann "press 1" "answer yes" "cmd 42" "press 800" "answer yes" "press 1"
table_holds ""
say bob "press 1" "answer yes"
game_over_with bob 90 Bob
table_holds "90 Bob"

say ann "cmd 52"
say bob "press 1" "answer no"
for game in ann bob; do
  eval "exec ${input[$game]}>&-"
  wait "${pid[$game]}" || fail "$game's game ended with status $?"
done
# Bob's list showed what the table held after each of his saves.
[ "$(grep -B3 -xF 'item 901 130' "$work/bob.out" | head -n 2)" = $'item 902 120\nitem 802 Ann' ] ||
  fail "Bob's list did not show Ann's 120 below his 130"
[ "$(grep -B3 -xF 'item 901 90' "$work/bob.out" | head -n 2)" = $'item 902 0\nitem 802' ] ||
  fail "Bob's list after the clearing did not show his 90 alone"
echo "both scores kept, the clearing kept"
