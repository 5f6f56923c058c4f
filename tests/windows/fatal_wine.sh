#!/usr/bin/env bash
# A start-up failure on Windows: the one line on stderr and in a message box
# (a program without a console has no one reading stderr), which waits for
# the user; once it is answered, the status is 1. Under Wine with openbox.
#   fatal_wine.sh <fatal_probe .exe> [wine prefix]
set -euo pipefail
probe=$1
# shellcheck source=wine_desktop.sh
source "$(dirname "$0")/wine_desktop.sh"
start_xvfb
start_openbox
start_wine "${2:-}"
keep_wine_server
wine "$probe" 2>"$work/guide.err" &
probe_pid=$!
pids+=("$probe_pid")
# The message box: Wine's caption for one given none is "Error".
poll 20 has_window Error || fail "no message box: $(program_report "$probe_pid")"
kill -0 "$probe_pid" 2>/dev/null || fail "the program ended before the box was answered"
# Windows' text mode ends the line with CR LF.
[[ $(tr -d '\r' <"$work/guide.err") == "fatal-probe: no window could be made here" ]] ||
  fail "stderr: '$(cat "$work/guide.err")'"
# Wine may put the box up again under a new X window while it settles (a
# key sent to the first then finds no window): answered until the program
# ends, with a deadline.
deadline=$((SECONDS + 10))
while kill -0 "$probe_pid" 2>/dev/null; do
  ((SECONDS < deadline)) || fail "the box was answered, the program goes on"
  box=$(window_named Error)
  if [[ -n $box ]]; then
    { xdotool windowactivate --sync "$box" && xdotool key --window "$box" Return; } >/dev/null 2>&1 || true
  fi
  sleep 0.2
done
status=0
wait "$probe_pid" || status=$?
((status == 1)) || fail "exit status $status, not 1"
pass "the start-up failure is told on stderr and in a message box, status 1"
stop_wine_server
