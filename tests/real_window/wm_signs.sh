#!/usr/bin/env bash
# A window manager is known by EWMH's sign alone, as much as by ICCCM's: the
# contact page, which goes where the window system chooses, is given its
# cascade place as a user position only while no window manager runs. Here
# no manager runs at first; then a client shows nothing but EWMH's sign, a
# live window naming itself in _NET_SUPPORTING_WM_CHECK (late: the program
# has started); then that window is gone and the root's property, left
# behind, names a window that no longer is, which is no sign. Last xmonad
# starts, which as installed shows only the redirect on the root: the program,
# having found no manager, asks again once a manager has set the WM_STATE of
# its main menu.
#   wm_signs.sh <grimveil-guide> <x_probe>
set -euo pipefail
guide=$1
probe=$2
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb

main_title="Interactive Grimveil v2"
"$guide" 2>"$work/guide.err" &
app_pid=$!
pids+=("$app_pid")
poll 20 has_window "$main_title" || fail "no main menu: $(program_report "$app_pid")"

# contact_hints <what>: opens the contact page, keeps its WM_NORMAL_HINTS
# in $work/hints, and closes it by its close mark.
contact_hints() {
  xdotool mousemove 82 377 click 1
  poll 5 has_window Form1 || fail "no contact page ($1): $(program_report "$app_pid")"
  local page x y _
  page=$(window_named Form1)
  xprop -id "$page" WM_NORMAL_HINTS >"$work/hints"
  read -r x y _ < <(geometry "$page")
  xdotool mousemove $((x + 669)) $((y + 8)) click 1
  poll 5 bash -c "! xdotool search --onlyvisible --name '^Form1\$'" || fail "the contact page stayed ($1)"
}
user_placed() { grep -q "user specified location" "$work/hints"; }

contact_hints "no window manager"
user_placed || fail "no window manager runs, yet the contact page's place is left to one: $(cat "$work/hints")"
pass "without a window manager the contact page is placed by the program"

"$probe" check-window >"$work/check" &
check_pid=$!
pids+=("$check_pid")
poll 10 test -s "$work/check" || fail "x_probe made no check window"
contact_hints "a check window"
user_placed && fail "a live check window naming itself is a window manager, yet the contact page was placed as by the user: $(cat "$work/hints")"
pass "a live _NET_SUPPORTING_WM_CHECK window, come after the program, is a window manager's sign"

kill "$check_pid"
wait "$check_pid" 2>/dev/null || true
gone_check() { ! xwininfo -id "$(cat "$work/check")" >/dev/null 2>&1; }
poll 5 gone_check || fail "the check window stayed"
[[ $(xprop -root _NET_SUPPORTING_WM_CHECK) == *"$(cat "$work/check")"* ]] \
  || fail "the root's property went with the window: $(xprop -root _NET_SUPPORTING_WM_CHECK)"
contact_hints "a stale check property"
user_placed || fail "a check property naming a window that is gone counted as a window manager: $(cat "$work/hints")"
pass "a check property left behind by a window that is gone is no sign"

HOME=$work xmonad >"$work/wm.log" 2>&1 &
pids+=($!)
main=$(window_named "$main_title")
main_managed() { xprop -id "$main" WM_STATE | grep -q 'window state: Normal'; }
poll 20 main_managed || fail "xmonad did not manage the main menu: $(tail -n 5 "$work/wm.log")"
contact_hints "xmonad started late"
user_placed && fail "xmonad, started late, manages the main menu, yet the contact page was placed as by the user: $(cat "$work/hints")"
pass "xmonad started late, with only the redirect for a sign, is found once it manages a window of ours"

xdotool mousemove 68 583 click 1
ends_with_status_0 "$app_pid"
[[ ! -s $work/guide.err ]] || fail "the program reported: $(cat "$work/guide.err")"
pass "Exit to System ends the program with status 0"
