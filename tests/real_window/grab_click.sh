#!/usr/bin/env bash
# A click acts where the button went down, whatever the program last heard
# of the pointer: another client grabs the pointer over Exit to System, moves
# it to Credits while it holds it (the program sees none of the motion) and
# lets go; a click there opens Credits, it does not exit. Three rounds, each
# with the grab on the root (the program hears the pointer leave and come
# back) and on the main menu's own window (it hears nothing at all).
#   grab_click.sh <grimveil-guide> <grab_pointer>
set -euo pipefail
guide=$1
grab_pointer=$2
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb

main_title="Interactive Grimveil v2"
credits_title='\[ Interactive Grimveil \] - \[ Credits \] - \[ version 1\.0\.4 \]'
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

"$guide" 2>"$work/guide.err" &
app_pid=$!
pids+=("$app_pid")
poll 20 has_window "$main_title" || fail "no main menu: $(program_report "$app_pid")"
main=$(window_named "$main_title")

for round in 1 2 3; do
  for grab_on in root "main menu"; do
    grab_window=$(if [[ $grab_on == root ]]; then xwininfo -root | awk '/Window id:/ { print $4 }'; else echo "$main"; fi)
    # Over Exit to System, in small steps the program sees.
    xdotool mousemove 60 575 mousemove 68 583
    "$grab_pointer" 78 342 "$grab_window" || fail "round $round: the grab on the $grab_on failed"
    xdotool click 1
    if ! poll 5 has_window "$credits_title"; then
      kill -0 "$app_pid" 2>/dev/null || fail "round $round, grab on the $grab_on: the click at Credits acted as Exit to System: the program ended"
      fail "round $round, grab on the $grab_on: no Credits page after a click at its entry: $(program_report "$app_pid")"
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "round $round, grab on the $grab_on: the program ended"
    read -r cx cy _ < <(geometry "$(window_named "$credits_title")")
    xdotool mousemove $((cx + 660)) $((cy + 20)) click 1
    poll 5 gone "$credits_title" || fail "round $round: the Credits page did not close"
  done
  pass "round $round: after a grab on the root and one on the main menu, a click at Credits opened Credits"
done

xdotool mousemove 68 583 click 1
ends_with_status_0 "$app_pid"
[[ ! -s $work/guide.err ]] || fail "the program reported: $(cat "$work/guide.err")"
pass "3 of 3; Exit to System then ends the program with status 0"
