# shellcheck shell=bash
# Sourced by the end-to-end scripts as `source x_session.sh TOOL...`: skips (exit 77) when
# a TOOL is missing, then starts Xvfb, $screen_size (1280x1024 unless set), on a free display with the game's
# environment (its settings kept in the work folder). It gives $work, a folder removed on
# exit (logs there end in .log); $game and $wm, pids ended on exit; fail TEXT, which shows
# the last $fail_log_lines lines (20) of each log and, with $fail_screenshot set, a
# screenshot; wait_for WHAT SECONDS COMMAND...; start_openbox; and the game's windows at
# $scale: windows, window_of_width, main_window, main_shown, game_ended.

for tool in "$@"; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (tools/install-deps installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb=
wm=
game=
cleanup() {
  if [ -n "$game" ] && kill "$game" 2>/dev/null; then
    # It ends as Exit does, writing its settings: let it finish before its folder goes.
    for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$game" 2>/dev/null || true
  fi
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  tail -n "${fail_log_lines:-20}" "$work"/*.log 2>/dev/null || true
  if [ -n "${fail_screenshot:-}" ]; then
    import -window root "$work/failure.png" 2>/dev/null &&
      cp "$work/failure.png" "${COILRUN_E2E_SHOTS:-/tmp}/coilrun-e2e-failure.png" &&
      echo "screenshot: ${COILRUN_E2E_SHOTS:-/tmp}/coilrun-e2e-failure.png"
  fi
  exit 1
}

# Polls COMMAND every 0.2 s until it succeeds; a loaded machine gets a minute and more.
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "waited ${seconds}s for $what"
    sleep 0.2
  done
}

# The server picks a free display number and tells it on fd 3.
Xvfb -displayfd 3 -screen 0 "${screen_size:-1280x1024}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for "Xvfb to start" 30 test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
# Settings of its own, so a scale or fullscreen kept from another run changes nothing.
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"

start_openbox() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  wait_for "openbox to start" 30 wm_runs
}
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

windows() { xdotool search --onlyvisible --pid "$game" 2>/dev/null || true; }
# The visible window of the game whose width is $1, if there is one.
window_of_width() {
  local w
  for w in $(windows); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" -eq "$1" ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
# The visible window of the game titled $1, if there is one.
titled() {
  local w
  for w in $(windows); do
    [ "$(xdotool getwindowname "$w")" = "$1" ] && echo "$w" && return 0
  done
  return 1
}
# The main window is the one as wide as the scaled screen; dialogs are narrower.
main_window() { window_of_width $((552 * scale)); }
main_shown() { main_window >/dev/null; }
game_ended() { ! kill -0 "$game" 2>/dev/null; }
