#!/usr/bin/env bash
# Too little memory is reported, never met by a signal or a hang. Under
# `ulimit -v` at limits from 12 to 60 MB, with no window manager, the program
# is started; if it comes up, Credits and the selection grid are opened from
# the main menu and Exit to System is clicked. What each limit may give:
#   - it ends before the main menu comes up, with exactly one line on stderr
#     and a status from 1 to 127 (the dynamic loader's line and its 127
#     included);
#   - or the splash stays: its hand-over to the main menu fails at each of
#     its ticks, each time with the line "splashBDD_Timer1_Timer: <reason>"
#     and nothing else, and SIGTERM ends it with status 0;
#   - or it comes up and goes on until the exit click, which ends it with
#     status 0. Meanwhile each of the two other clicks either shows its
#     window or adds a line "<handler>: <reason>" on stderr, the handler
#     being one the click runs: Main001_ClickCredits_Click for Credits,
#     Main001_ClickMoves_Click or the loading notice's
#     MovesLoading_Timer1_Timer for the grid. Nothing else is said, and no
#     click's handler twice (a timer's runs again at its next tick, and
#     reports again).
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

came_up() { ! running || has_window "$main_title" || (($(lines) >= 2)); }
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
  poll 20 came_up || fail "$mb MB: neither the main menu, an end nor two lines within 20 s: $(program_report "$app_pid")"
  running || ended "ended at start"
  if ! has_window "$main_title"; then
    ! grep -Evq '^splashBDD_Timer1_Timer: .+$' "$work/guide.err" || fail "$mb MB: at the splash, said: $(said)"
    kill -TERM "$app_pid"
    local status=0
    await_end "$app_pid" 2 || fail "$mb MB: at the splash, still running 2 s after SIGTERM"
    wait "$app_pid" || status=$?
    ((status == 0)) || fail "$mb MB: at the splash, status $status after SIGTERM: $(said)"
    pass "$mb MB: the splash stays, the hand-over said to fail at each of $(lines) ticks; SIGTERM ends it with status 0"
    return 0
  fi
  outcome="main menu"
  step credits "$credits_title" 78 342
  step grid "$grid_title" 78 238
  local status=0
  xdotool mousemove 68 583 click 1
  await_end "$app_pid" 10 || fail "$mb MB: still running 10 s after the exit click: $(program_report "$app_pid")"
  wait "$app_pid" || status=$?
  ((status == 0)) || ended "ended at the exit click" "$status"
  ! grep -Evq "$handler_line" "$work/guide.err" || fail "$mb MB: said: $(said)"
  [[ -z $(cut -d: -f1 "$work/guide.err" | grep -v '_Timer$' | sort | uniq -d) ]] \
    || fail "$mb MB: a click's handler reported twice: $(said)"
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
