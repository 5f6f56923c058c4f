#!/usr/bin/env bash
# SIGTERM or SIGINT ends the program at once, whatever it is waiting for:
# the splash's next tick, or nothing at all on the idle main menu. It ends
# with status 0 and says nothing.
#   signals.sh <grimveil-guide>
set -euo pipefail
guide=$1
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb

# ends_on <signal> <window to wait for> <what>
ends_on() {
  # A background job of a script starts with SIGINT ignored: undo that.
  env --default-signal=INT "$guide" 2>"$work/guide.err" &
  local pid=$!
  pids+=("$pid")
  poll 20 has_window "$2" || fail "no '$2' before $1: $(program_report "$pid")"
  local sent=$SECONDS
  kill "-$1" "$pid"
  await_end "$pid" 2 || fail "still running 2 s after $1 $3: $(program_report "$pid")"
  local status=0
  wait "$pid" || status=$?
  ((status == 0)) || fail "status $status after $1 $3"
  [[ ! -s $work/guide.err ]] || fail "stderr after $1 $3: $(cat "$work/guide.err")"
  pass "$1 $3 ends the program with status 0 within $((SECONDS - sent + 1)) s"
}

ends_on TERM "Orvelle Created" "on the splash, between its ticks"
ends_on INT "Interactive Grimveil v2" "on the idle main menu"
ends_on TERM "Interactive Grimveil v2" "on the idle main menu"
