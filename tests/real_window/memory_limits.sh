#!/usr/bin/env bash
# Too little memory is reported, never met by a signal or a hang. Under
# `ulimit -v` at limits from 12 to 60 MB, with no window manager, the program
# is started; if it comes up, Credits and the selection grid are opened from
# the main menu and Exit to System is clicked. What each limit may give:
#   - it ends before the main menu comes up, with exactly one line on stderr
#     and a status from 1 to 127 (the dynamic loader's line and its 127
#     included);
#   - or it comes up and goes on until the exit click, which ends it with
#     status 0. Meanwhile each of the two other clicks either shows its
#     window or adds one line "<handler>: <reason>" on stderr, the handler
#     being one the click runs: Main001_ClickCredits_Click for Credits,
#     Main001_ClickMoves_Click or the loading notice's
#     MovesLoading_Timer1_Timer for the grid. Nothing else is said, and no
#     handler twice.
# Anything else fails: a status of 128 or more (a signal, a core dump), an
# end after the main menu came up other than by the exit click, a line of
# another form, or no window, line or end within a step's deadline. The
# limits run side by side, each on its own Xvfb.
#   memory_limits.sh <grimveil-guide>
set -euo pipefail
guide=$1
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
# The dynamic loader fails below about 14 MB, the start-up up to about 20;
# from there the handlers' steps start failing.
limits=(12 16 20 21 22 23 24 25 30 40 50 60)

main_title="Interactive Grimveil v2"
credits_title='\[ Interactive Grimveil \] - \[ Credits \] - \[ version 1\.0\.4 \]'
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
handler_line='^(Main001_ClickCredits_Click|Main001_ClickMoves_Click|MovesLoading_Timer1_Timer): .+$'

lines() { wc -l <"$work/guide.err"; }
running() { kill -0 "$app_pid" 2>/dev/null; }
said() { cat "$work/guide.err"; }

# ended <what> [its status, if waited for already]: fails unless the end is
# a status from 1 to 127 with one line, before the main menu came up.
ended() {
  local status=${2:-0}
  (($# > 1)) || wait "$app_pid" || status=$?
  ((status < 128)) || fail "$mb MB: $1: ended by signal $((status - 128)): $(said)"
  [[ $outcome == start ]] || fail "$mb MB: $1, after the main menu came up: status $status: $(said)"
  ((status != 0)) || fail "$mb MB: $1: status 0: $(said)"
  (($(lines) == 1)) || fail "$mb MB: $1: status $status with $(lines) lines: $(said)"
  pass "$mb MB: $1, status $status: $(said)"
  exit 0
}

step_done() { ! running || (($(lines) > before)) || has_window "$title"; }
# step <what> <title> <x> <y>: clicks, then waits for the window, a line or
# the end.
step() {
  local what=$1 title=$2 before
  before=$(lines)
  xdotool mousemove "$3" "$4" click 1
  poll 10 step_done || fail "$mb MB: $what: no window, no line, no end within 10 s: $(program_report "$app_pid")"
  running || ended "ended at $what"
  if (($(lines) > before)); then
    outcome+=", $what: $(tail -n1 "$work/guide.err")"
  else
    outcome+=", $what shown"
  fi
}

came_up() { ! running || has_window "$main_title"; }
try_limit() {
  mb=$1
  outcome=start
  start_xvfb 1024x768
  (
    ulimit -v $((mb * 1024))
    exec "$guide"
  ) 2>"$work/guide.err" &
  app_pid=$!
  pids+=("$app_pid")
  poll 20 came_up || fail "$mb MB: neither the main menu nor an end within 20 s: $(program_report "$app_pid")"
  running || ended "ended at start"
  outcome="main menu"
  step credits "$credits_title" 78 342
  step grid "$grid_title" 78 238
  local status=0
  xdotool mousemove 68 583 click 1
  await_end "$app_pid" 10 || fail "$mb MB: still running 10 s after the exit click: $(program_report "$app_pid")"
  wait "$app_pid" || status=$?
  ((status == 0)) || ended "ended at the exit click" "$status"
  ! grep -Evq "$handler_line" "$work/guide.err" || fail "$mb MB: said: $(said)"
  [[ -z $(cut -d: -f1 "$work/guide.err" | sort | uniq -d) ]] || fail "$mb MB: a handler reported twice: $(said)"
  pass "$mb MB: $outcome, status 0 at the exit click"
}

runs=()
for mb in "${limits[@]}"; do
  mkdir "$work/$mb"
  # Each limit in a subshell of its own that cleans up after itself.
  (
    work=$work/$mb
    pids=()
    trap cleanup EXIT
    try_limit "$mb"
  ) >"$work/$mb.out" 2>&1 &
  runs+=($!)
  pids+=($!)
done
failures=0
for i in "${!limits[@]}"; do
  wait "${runs[i]}" || failures=$((failures + 1))
  cat "$work/${limits[i]}.out"
done
((failures == 0)) || fail "$failures of ${#limits[@]} limits"
