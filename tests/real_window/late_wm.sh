#!/usr/bin/env bash
# A window manager that starts after the program: openbox, started once the
# main menu shows, manages it undecorated where it was, at (0, 0) covering
# the display; the selection grid opened afterwards comes up undecorated and
# centred; Exit to System still ends the program with status 0.
#   late_wm.sh <grimveil-guide>
set -euo pipefail
guide=$1
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb

main_title="Interactive Grimveil v2"
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
grid_name='[ Grimveil Interactive: Selection Screen ] - [ version 1.0.0 ]'
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
managed() { wmctrl -l | grep -qF " $1"; }
# "x y w h" on the root, as the server has it.
absolute() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
# The window's ancestor that is a child of the root: openbox's frame.
frame_of() {
  local w=$1 parent
  while parent=$(xwininfo -id "$w" -children | awk '/Parent window id:/ { print $4 }') && [[ $parent != "$root" ]]; do
    w=$parent
  done
  echo "$w"
}
# undecorated <id> <x y w h> <what>: the client where the screen puts it, and
# the frame around it no larger (no title bar, no border).
undecorated() {
  local id=$1 frame extents seen
  frame=$(frame_of "$id")
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS _MOTIF_WM_HINTS | tr '\n' ' ')
  seen="client at $(absolute "$id"), frame $frame at $(absolute "$frame"); $extents"
  [[ $(absolute "$id") == "$2" ]] || fail "$3: expected at $2: $seen"
  [[ $frame != "$id" ]] || fail "$3 not reparented by openbox: $seen"
  [[ $(absolute "$frame") == "$2" ]] || fail "$3 framed beyond its size: $seen"
  [[ $extents == *"_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0"* ]] || fail "$3 has a frame: $seen"
}

"$guide" 2>"$work/guide.err" &
app_pid=$!
pids+=("$app_pid")
poll 20 has_window "$main_title" || fail "no main menu: $(program_report "$app_pid")"
main=$(window_named "$main_title")
start_openbox
poll 10 managed "$main_title" || fail "openbox did not manage the main menu: $(wmctrl -l 2>&1 | tr '\n' ';')"
undecorated "$main" "0 0 1024 768" "the main menu"
pass "openbox started late manages the main menu undecorated at (0, 0), covering the display"

xdotool mousemove 78 238 click 1
poll 10 has_window "$grid_title" || fail "no selection grid: $(program_report "$app_pid")"
poll 10 managed "$grid_name" || fail "openbox did not manage the selection grid: $(wmctrl -l 2>&1 | tr '\n' ';')"
undecorated "$(window_named "$grid_title")" "311 202 401 364" "the selection grid"
pass "the selection grid opened after it is undecorated and centred"
# Everything openbox sent it is handled by now: the main menu stayed.
undecorated "$main" "0 0 1024 768" "the main menu"
pass "the main menu stayed undecorated at (0, 0)"

xdotool mousemove 68 583 click 1
ends_with_status_0 "$app_pid"
[[ ! -s $work/guide.err ]] || fail "the program reported: $(cat "$work/guide.err")"
pass "Exit to System ends the program with status 0"
