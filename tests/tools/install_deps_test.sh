#!/usr/bin/env bash
# tools/install-deps against a stand-in apt-get, dpkg-query and sudo on the PATH: which
# packages each kind of install asks for, and the wait while another program holds the lock.
# Usage: install_deps_test.sh TOOLS/install-deps
set -euo pipefail
install_deps=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# Installed: the packages named in $INSTALLED. apt-get says the lock is held for the first
# $LOCKED calls of each command (update, install), then does as asked, each call logged.
cat > "$work/bin/dpkg-query" <<'SH'
#!/bin/sh
for p in $INSTALLED; do [ "$p" = "$3" ] && { echo 'install ok installed'; exit 0; }; done
exit 1
SH
cat > "$work/bin/apt-get" <<'SH'
#!/bin/sh
echo "$*" >> "$WORK/calls"
n=$(cat "$WORK/count-$1" 2>/dev/null || echo 0)
echo $((n + 1)) > "$WORK/count-$1"
if [ "$n" -lt "$LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  exit 100
fi
[ "$1" != install ] || [ -z "${BROKEN:-}" ] || { echo "E: Unable to locate package $BROKEN" >&2; exit 100; }
SH
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
chmod +x "$work/bin/"*

fail() { echo "FAILED: $*"; echo "-- said:"; cat "$work/out"; echo "-- apt-get calls:"; cat "$work/calls" 2>/dev/null; exit 1; }
# run STATUS [VAR=VALUE ...] -- ARGS: install-deps with a fresh log, its output in $work/out.
run() {
  local want=$1 status=0
  shift
  rm -f "$work/calls" "$work"/count-*
  local vars=()
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  env PATH="$work/bin:$PATH" WORK="$work" LOCKED=0 INSTALLED= "${vars[@]}" \
    "$install_deps" "$@" > "$work/out" 2>&1 || status=$?
  [ "$status" -eq "$want" ] || fail "exit status $status, not $want: install-deps $*"
}
installs() { grep '^install' "$work/calls" | tail -1; }

# What ./play installs is the game's alone; the default adds the tests' tools and extras.
run 0 -- --game
installs | grep -q 'qt6-base-dev' || fail "--game leaves out Qt"
! installs | grep -qE 'libgtest-dev|libbenchmark-dev|clang|lintian|xvfb|imagemagick' ||
  fail "--game installs the tests' packages"
run 0 -- extra-tool
installs | grep -q 'libgtest-dev.*clang.*xvfb.*extra-tool' || fail "the default misses the tests' packages"
run 0 INSTALLED="build-essential cmake qt6-base-dev qt6-qpa-plugins libsdl2-dev" -- --game
[ ! -e "$work/calls" ] || fail "apt-get ran with nothing missing"
run 0 INSTALLED=cmake -- --game
installs | grep -q 'libsdl2-dev' || fail "a missing package is left out"
! installs | grep -qw cmake || fail "an installed package is installed again"

# A held lock, at the update and again at the install: one line saying so, then each is
# tried again until the lock is free.
run 0 LOCKED=2 -- --game
[ "$(grep -c 'waiting for it' "$work/out")" -eq 1 ] || fail "no single line about the wait"
grep -q 'another program is using the package system (held by process 4242 (unattended-upgr))' \
  "$work/out" || fail "the wait does not name the holder"
[ "$(grep -c '^update' "$work/calls")" -eq 3 ] && [ "$(grep -c '^install' "$work/calls")" -eq 3 ] ||
  fail "not tried again until the lock was free"

# A lock held past the wait, and a failure of another kind, which is not waited on.
run 1 LOCKED=1000 COILRUN_APT_LOCK_WAIT=3 -- --game
grep -q 'stayed busy for 3 seconds' "$work/out" || fail "no word on giving up"
run 1 BROKEN=nosuch -- --game nosuch
grep -q 'Unable to locate package nosuch' "$work/out" || fail "apt-get's own error is lost"
[ "$(wc -l < "$work/calls")" -eq 2 ] || fail "a failure that is no lock was tried again"
! grep -q 'waiting' "$work/out" || fail "a failure that is no lock was waited on"
echo "install-deps: all passed"
