#!/usr/bin/env bash
# What the program says to the desktop, and answers it, with no window
# manager: the end of its launch to whoever started it (startup
# notification), the window manager's ping, and every window's title in both
# of its properties.
#   desktop_messages.sh <grimveil-guide> <x_probe> <page_facts>
set -euo pipefail
guide=$1
probe=$2
page_facts=$3
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
hex() { printf '0x%x' "$1"; }

# title_agrees <window> <title>: WM_NAME is the title in Latin-1 and
# _NET_WM_NAME in UTF-8. The titles are code page 1252 text, none of them
# outside ASCII today: the rule checked is the general one, a character
# Latin-1 lacks being a question mark in WM_NAME.
title_agrees() {
  local type
  type=$("$probe" property "$1" WM_NAME "$work/wm_name") || return 1
  [[ $type == STRING ]] || { echo "WM_NAME of $1 is $type"; return 1; }
  type=$("$probe" property "$1" _NET_WM_NAME "$work/net_wm_name") || return 1
  [[ $type == UTF8_STRING ]] || { echo "_NET_WM_NAME of $1 is $type"; return 1; }
  python3 - "$work/wm_name" "$work/net_wm_name" "$2" <<'EOF'
import sys
latin1, utf8 = (open(p, "rb").read() for p in sys.argv[1:3])
title = sys.argv[3]
try:
    text = utf8.decode("utf-8")
except UnicodeDecodeError as e:
    sys.exit("_NET_WM_NAME is not UTF-8: %r (%s)" % (utf8, e))
if text != title:
    sys.exit("_NET_WM_NAME is %r, not %r" % (text, title))
wanted = bytes(ord(c) if ord(c) < 0x80 or 0xA0 <= ord(c) <= 0xFF else ord("?") for c in text)
if latin1 != wanted:
    sys.exit("WM_NAME is %r, not %r" % (latin1, wanted))
EOF
}

# 1. Startup notification. The launch's id, with what the message must
# quote (spaces, double quotes, backslashes) and UTF-8; quoted, it fills
# three pieces of 20 bytes exactly, so that the terminating zero needs a
# fourth of its own.
id=$'launcher "menu" C:\\path  twice\xc3\xa9\xe2\x82\xac_TIME42'
"$probe" startup "$work/message" >"$work/startup.out" 2>"$work/startup.err" &
listener=$!
pids+=("$listener")
poll 5 grep -qx ready "$work/startup.out" || fail "the listener did not start: $(cat "$work/startup.err")"
DESKTOP_STARTUP_ID=$id "$guide" 2>"$work/guide.err" &
app_pid=$!
pids+=("$app_pid")
await_end "$listener" 10 || fail "no startup notification message came"
wait "$listener" || fail "the listener failed: $(cat "$work/startup.err")"
sender=$(sed -n 2p "$work/startup.out")
# The message: "remove: ID=" and the id, a backslash before each space,
# double quote and backslash, and the terminating zero.
printf 'remove: ID=%s\0' 'launcher\ \"menu\"\ C:\\path\ \ twice'$'\xc3\xa9\xe2\x82\xac''_TIME42' >"$work/expected"
(($(wc -c <"$work/expected") == 61)) || fail "the expected message no longer fills its pieces exactly"
cmp -s "$work/message" "$work/expected" \
  || fail "the message is $(od -c "$work/message" | head -n 8), not $(od -c "$work/expected" | head -n 8)"
[[ $("$probe" property "$sender" _NET_STARTUP_ID "$work/startup_id") == UTF8_STRING ]] \
  || fail "_NET_STARTUP_ID of the first window is not UTF-8 text"
cmp -s "$work/startup_id" <(printf '%s' "$id") || fail "_NET_STARTUP_ID is $(od -c "$work/startup_id" | head -n 8)"
why=$(title_agrees "$sender" "Orvelle Created" 2>&1) || fail "the message came from $sender, not the splash: $why"
pass "startup notification: the launch's id quoted in the message, as it is on the first window"

# 2. The window manager's ping, on the main menu: the answer goes to the
# root, its window the root, the time and the window pinged as they came.
poll 20 has_window "Interactive Grimveil v2" || fail "no main menu: $(program_report "$app_pid")"
main=$(hex "$(window_named "Interactive Grimveil v2")")
answer=$("$probe" ping "$main" 3141592653) || fail "no answer to the ping"
[[ $answer == "$root WM_PROTOCOLS _NET_WM_PING 3141592653 $main" ]] \
  || fail "the answer to the ping is \"$answer\", not \"$root WM_PROTOCOLS _NET_WM_PING 3141592653 $main\""
pass "the ping is answered on the root with its time and window"

# 3. Every screen's window, loaded by the minimise walk (the notice comes
# and goes on the way), by its title.
expected=("Interactive Grimveil v2" "[ Grimveil Interactive: Selection Screen ] - [ version 1.0.0 ]" "Form1" ""
  "[ Interactive Grimveil ] - [ Credits ] - [ version 1.0.4 ]"
  "[ Interactive Grimveil ] - [ Basic Secrets ] - [ version 1.0.0 ]"
  "[ Interactive Grimveil ] - [ Misc. Skirmal Kodes ] - [ version 1.0.0 ]"
  "[ Interactive Grimveil ] - [ Stage Skirmal Kodes ] - [ version 1.0.0 ]")
while read -r fighter version _; do
  expected+=("[ Interactive Grimveil ] - [ $fighter ] - [ version $version ]")
done < <("$page_facts")
((${#expected[@]} == 31)) || fail "page_facts listed $((${#expected[@]} - 8)) fighters"
titles() {
  local w
  for w in $(xdotool search --pid "$app_pid"); do xdotool getwindowname "$w"; done | sort
}
walked() { [[ $(titles) == "$(printf '%s\n' "${expected[@]}" | sort)" ]]; }
xdotool mousemove 68 560 click 1
poll 10 walked || fail "the windows after the walk: $(titles | tr '\n' '|')"
for w in $(xdotool search --pid "$app_pid"); do
  name=$(xdotool getwindowname "$w")
  why=$(title_agrees "$w" "$name" 2>&1) || fail "\"$name\": $why"
done
pass "every window's WM_NAME and _NET_WM_NAME give its title"

python3 "$here/x_send.py" close "$main"
ends_with_status_0 "$app_pid"
[[ ! -s $work/guide.err ]] || fail "the program reported: $(cat "$work/guide.err")"
