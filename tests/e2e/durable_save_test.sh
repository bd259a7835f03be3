#!/usr/bin/env bash
# A saved table survives a power cut: after the new file is renamed into place, the folder
# that holds the rename is synced too. Watched with strace; skipped (77) where it cannot run.
# Usage: durable_save_test.sh PROGRAM
set -euo pipefail
program=$1
if ! command -v strace > /dev/null || ! strace -qq -o /dev/null true 2> /dev/null; then
  echo "SKIP: strace cannot trace here"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/table"
folder=$(cd "$work/table" && pwd -P)

printf '%s\n' "set score 120" "set lives 0" "set state 6" tick "answer ok" "text 850 Ann" \
  "press 1" "press 1" "answer no" > "$work/game.txt"
# The leak checker of a sanitized build cannot run under strace.
ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o "$work/calls" \
  -e trace=openat,rename,renameat,renameat2,fsync,fdatasync \
  "$program" --headless "$work/game.txt" --data-dir "$folder" > /dev/null

# The calls from the last rename onto the table on.
last=$(grep -n "rename.*\"$folder/\.coilrun-[0-9a-f]*\", .*\"$folder/COILRUN.HI\".*= 0$" \
  "$work/calls" | tail -n 1 | cut -d: -f1)
[ -n "$last" ] || { echo "FAIL: the table was never renamed into place"; exit 1; }
after=$(tail -n +"$last" "$work/calls")
synced=no
for fd in $(grep -o "openat(AT_FDCWD, \"$folder\", [^)]*O_DIRECTORY[^)]*) = [0-9]*" <<< "$after" |
  sed 's/.* = //'); do
  grep -Eq "fsync\($fd\) += 0" <<< "$after" && synced=yes
done
if [ "$synced" != yes ]; then
  echo "FAIL: the folder was not synced after the rename:"
  echo "$after"
  exit 1
fi
echo "the folder is synced after the rename"
