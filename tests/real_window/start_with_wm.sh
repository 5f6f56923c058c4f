#!/usr/bin/env bash
# The program started while a window manager is still starting (it answers
# for itself but has not settled yet): the program goes on without waiting
# for it, the splash is managed, and SIGTERM ends the program at once with
# status 0. Twenty starts, each with a fresh openbox on one Xvfb.
#   start_with_wm.sh <grimveil-guide>
set -euo pipefail
guide=$1
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb

managed() { wmctrl -l | grep -q " Orvelle Created\$"; }
# openbox may hold a map request it read while starting (see wake_openbox).
poke_then_managed() { wake_openbox && managed; }
hidden_main_menu() { xdotool search --name '^Interactive Grimveil v2$'; }
tries=20
poked=0
started=$(now_ms)
for ((try = 1; try <= tries; try++)); do
  start_openbox_unsettled
  "$guide" 2>"$work/guide.err" &
  app_pid=$!
  pids+=("$app_pid")
  # While the splash shows, the main menu's window is made, hidden: the
  # program went past the splash's map without waiting for a reply.
  poll 5 hidden_main_menu || fail "try $try: no main menu window made behind the splash within 5 s; managed: $(wmctrl -l 2>&1 | tr '\n' ';') $(program_report "$app_pid")"
  if ! poll_ms 300 managed; then
    poked=$((poked + 1))
    poll 5 poke_then_managed || fail "try $try: the splash was not managed within 5 s; managed: $(wmctrl -l 2>&1 | tr '\n' ';') $(program_report "$app_pid") openbox: $(cat "$work/wm.log")"
  fi
  kill -TERM "$app_pid"
  await_end "$app_pid" 2 || fail "try $try: still running 2 s after SIGTERM: $(program_report "$app_pid")"
  status=0
  wait "$app_pid" || status=$?
  ((status == 0)) || fail "try $try: status $status after SIGTERM: $(cat "$work/guide.err")"
  [[ ! -s $work/guide.err ]] || fail "try $try: the program reported: $(cat "$work/guide.err")"
  stop_openbox
done
pass "$tries of $tries starts beside a starting window manager: the program went on, the splash was managed ($poked waited on openbox's own queue), SIGTERM ended it with status 0 ($(($(now_ms) - started)) ms)"
