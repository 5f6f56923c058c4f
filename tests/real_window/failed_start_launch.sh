#!/usr/bin/env bash
# A start that fails once connected still tells whoever launched the program
# that the launch is over (startup notification's "remove"), so that the
# launcher's busy cursor goes at once: here an 8-bit display, which the
# program can connect to and not serve.
#   failed_start_launch.sh <grimveil-guide> <x_probe>
set -euo pipefail
guide=$1 probe=$2
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb 800x600x8
"$probe" startup "$work/message" >"$work/startup.out" 2>"$work/startup.err" &
listener=$!
pids+=("$listener")
poll 5 grep -qx ready "$work/startup.out" || fail "the listener did not start: $(cat "$work/startup.err")"
status=0
DESKTOP_STARTUP_ID=launch-42_TIME7 "$guide" 2>"$work/guide.err" || status=$?
((status == 1)) || fail "status $status on an 8-bit display: $(cat "$work/guide.err")"
expected="grimveil-guide: the display at DISPLAY=$DISPLAY has no 24-bit true-colour visual"
[[ $(cat "$work/guide.err") == "$expected" ]] || fail "said $(cat -A "$work/guide.err"), not: $expected"
await_end "$listener" 10 || fail "no startup notification message came"
wait "$listener" || fail "the listener failed: $(cat "$work/startup.err")"
cmp -s "$work/message" <(printf 'remove: ID=launch-42_TIME7\0') || fail "the message is $(od -c "$work/message")"
pass "a start that failed on an 8-bit display said the launch is over: $(tr -d '\0' <"$work/message")"
