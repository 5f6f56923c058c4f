#!/usr/bin/env bash
# Too little memory is reported, never met by a signal or a hang. Under
# `ulimit -v` at limits from 20 to 60 MB, with no window manager, the program
# is started; if it comes up, Credits and the selection grid are opened from
# the main menu and Exit to System is clicked. What each limit may give:
#   - it ends before the main menu with exactly one line on stderr and a
#     status from 1 to 127 (the dynamic loader's one line and its 127
#     included);
#   - it comes up, and each of the three clicks either shows its window or
#     adds one line "<handler>: <reason>" on stderr for one of the handlers
#     that click runs (Main001_ClickCredits_Click; Main001_ClickMoves_Click
#     or the notice's MovesLoading_Timer1_Timer; Main001_ClickExit_Click),
#     and the program goes on; the exit click ends it with status 0 and
#     nothing else on stderr;
#   - or, at any moment after it came up, it ends with exactly one line on
#     stderr in all and a status from 1 to 127.
# Anything else fails: a status of 128 or more (a signal, a core dump), a
# second line, a line of another form, or no progress within a step's
# deadline. The limits run side by side, each on its own Xvfb.
#   memory_limits.sh <grimveil-guide>
set -euo pipefail
guide=$1
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
limits=(20 25 30 35 40 45 50 60)

main_title="Interactive Grimveil v2"
credits_title='\[ Interactive Grimveil \] - \[ Credits \] - \[ version 1\.0\.4 \]'
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
handler_line='^(Main001_ClickCredits_Click|Main001_ClickMoves_Click|MovesLoading_Timer1_Timer|Main001_ClickExit_Click): .+$'

lines() { wc -l <"$work/guide.err"; }
running() { kill -0 "$app_pid" 2>/dev/null; }

# ended <what> [its status, if waited for already]: the program has ended;
# passes if it ended as allowed, with what it said.
ended() {
  local status=${2:-0}
  (($# > 1)) || wait "$app_pid" || status=$?
  ((status < 128)) || fail "$mb MB: $1: ended by signal $((status - 128)): $(cat "$work/guide.err")"
  ((status != 0)) || fail "$mb MB: $1: status 0: $(cat "$work/guide.err")"
  (($(lines) == 1)) || fail "$mb MB: $1: status $status with $(lines) lines: $(cat "$work/guide.err")"
  pass "$mb MB: $1, status $status: $(cat "$work/guide.err")"
  exit 0
}

step_done() { ! running || (($(lines) > before)) || has_window "$title"; }
# step <what> <title> <x> <y>: clicks, then waits for the window, a handler's
# line or the end.
step() {
  local what=$1 title=$2 before
  before=$(lines)
  xdotool mousemove "$3" "$4" click 1
  poll 10 step_done \
    || fail "$mb MB: $what: no window, no line, no end within 10 s: $(program_report "$app_pid")"
  running || ended "ended at $what"
  if (($(lines) > before)); then
    (($(lines) == before + 1)) || fail "$mb MB: $what: $(($(lines) - before)) lines: $(cat "$work/guide.err")"
    tail -n1 "$work/guide.err" | grep -Eq "$handler_line" || fail "$mb MB: $what: said: $(tail -n1 "$work/guide.err")"
    outcome+=", $what: $(tail -n1 "$work/guide.err")"
  else
    outcome+=", $what shown"
  fi
}

came_up() { ! running || has_window "$main_title"; }
try_limit() {
  mb=$1
  start_xvfb 1024x768
  (
    ulimit -v $((mb * 1024))
    exec "$guide"
  ) 2>"$work/guide.err" &
  app_pid=$!
  pids+=("$app_pid")
  poll 20 came_up \
    || fail "$mb MB: neither the main menu nor an end within 20 s: $(program_report "$app_pid")"
  running || ended "ended at start"
  (($(lines) == 0)) || fail "$mb MB: the main menu came with: $(cat "$work/guide.err")"
  outcome="main menu"
  step credits "$credits_title" 78 342
  step grid "$grid_title" 78 238
  local before status=0
  before=$(lines)
  xdotool mousemove 68 583 click 1
  await_end "$app_pid" 10 || fail "$mb MB: still running 10 s after the exit click: $(program_report "$app_pid")"
  wait "$app_pid" || status=$?
  ((status == 0)) || ended "ended at the exit click" "$status"
  if (($(lines) > before)); then
    (($(lines) == before + 1)) || fail "$mb MB: exit click, status 0, said: $(cat "$work/guide.err")"
    tail -n1 "$work/guide.err" | grep -Eq "$handler_line" || fail "$mb MB: exit click, status 0, said: $(tail -n1 "$work/guide.err")"
    outcome+=", exit: $(tail -n1 "$work/guide.err")"
  fi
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
