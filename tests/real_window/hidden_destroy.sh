#!/usr/bin/env bash
# Another client destroys a window the program keeps hidden ahead of a
# screen a timer brings up: the main menu's during the splash, the selection
# grid's during the loading notice. The screen still comes up on its tick,
# and Exit to System ends the program with status 0 and nothing reported.
# Without a window manager, then with openbox.
#   hidden_destroy.sh <grimveil-guide>
set -euo pipefail
guide=$1
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb

main_title="Interactive Grimveil v2"
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
notice_title='Loading\.\.\.Please Wait'
# The window of a title, shown or not.
any_window_named() { xdotool search --name "^$1\$" | head -n1; }
has_any_window() { [[ -n $(any_window_named "$1") ]]; }
unmapped() { xwininfo -id "$1" | grep -q "Map State: IsUnMapped"; }
destroyed() { ! xwininfo -id "$1"; }

start_guide() {
  started=$(now_ms)
  "$guide" 2>"$work/guide.err" &
  app_pid=$!
  pids+=("$app_pid")
}
# destroy_hidden <title> <what> <ms left before its tick>: destroys the hidden
# window of a screen, which must be there in time and not shown.
destroy_hidden() {
  local since id
  since=$(now_ms)
  poll 5 has_any_window "$1" || fail "$wm: no hidden window of the $2: $(program_report "$app_pid")"
  id=$(any_window_named "$1")
  unmapped "$id" || fail "$wm: the $2's window is shown already: $(xwininfo -id "$id" | grep "Map State")"
  xdotool windowclose "$id"
  local took=$(($(now_ms) - since))
  ((took < $3)) || fail "$wm: the $2's hidden window found and destroyed only after $took ms"
  poll 5 destroyed "$id" || fail "$wm: the $2's window $id is still there"
  destroyed_id=$id
}
exit_to_system() {
  xdotool mousemove 68 583 click 1
  await_end "$app_pid" 10 || fail "$wm: still running after Exit to System: $(program_report "$app_pid")"
  local status=0
  wait "$app_pid" || status=$?
  ((status == 0)) || fail "$wm: exit status $status: $(cat "$work/guide.err")"
  [[ ! -s $work/guide.err ]] || fail "$wm: the program reported: $(cat "$work/guide.err")"
}

for wm in "no window manager" openbox; do
  [[ $wm == openbox ]] && start_openbox

  # (a) The main menu's window, destroyed while the splash shows.
  start_guide
  destroy_hidden "$main_title" "main menu" 5000
  poll 10 has_window "$main_title" || fail "$wm: no main menu after its hidden window was destroyed: $(program_report "$app_pid")"
  after=$(($(now_ms) - started))
  ((after <= 7000)) || fail "$wm: the main menu came up $after ms after the start, not on its tick (5.5 s)"
  [[ $(geometry "$(window_named "$main_title")") == "0 0 1024 768" ]] || fail "$wm: main menu geometry $(geometry "$(window_named "$main_title")")"
  exit_to_system
  pass "$wm: main menu's hidden window $destroyed_id destroyed during the splash; the main menu came up at $after ms, covering the display; Exit ends with status 0"

  # (b) The selection grid's window, destroyed while the loading notice shows.
  start_guide
  poll 20 has_window "$main_title" || fail "$wm: no main menu: $(program_report "$app_pid")"
  clicked=$(now_ms)
  xdotool mousemove 78 238 click 1
  poll 5 has_window "$notice_title" || fail "$wm: no loading notice: $(program_report "$app_pid")"
  destroy_hidden "$grid_title" "selection grid" 1000
  poll 10 has_window "$grid_title" || fail "$wm: no selection grid after its hidden window was destroyed: $(program_report "$app_pid")"
  after=$(($(now_ms) - clicked))
  ((after <= 2500)) || fail "$wm: the selection grid came up $after ms after the click, not on its tick (1 s)"
  [[ $(geometry "$(window_named "$grid_title")") == "311 202 401 364" ]] || fail "$wm: grid geometry $(geometry "$(window_named "$grid_title")")"
  exit_to_system
  pass "$wm: selection grid's hidden window $destroyed_id destroyed during the notice; the grid came up centred at $after ms; Exit ends with status 0"
done
