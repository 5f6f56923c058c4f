#!/usr/bin/env bash
# The built program under Xvfb with a window manager: the main menu is
# minimised through the window system and restored from it maximised again,
# and the window system's close request unloads a screen.
#   window_manager.sh <grimveil-guide> <x_probe> <xpixel>
set -euo pipefail
guide=$1
probe=$2
xpixel=$3
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb
# Settled first: openbox may hold back a map request made while it starts.
start_openbox

main_title="Interactive Grimveil v2"
visible() { has_window "$1"; }
hidden() { ! visible "$1"; }
title_geometry() { geometry "$(window_named "$1")"; }
# What there is instead, for a failure seen only on a loaded machine.
no_main_menu() {
  fail "no main menu ($1); windows: $(wmctrl -l 2>&1 | tr '\n' ';') process: $(kill -0 "$app_pid" 2>&1 && echo running) stderr: $(cat "$work/guide.err") $(program_report "$app_pid")"
}

# 1. Minimise through the main menu's entry, restore from the window system.
"$guide" 2>"$work/guide.err" &
app_pid=$!
pids+=("$app_pid")
poll 20 visible "$main_title" || no_main_menu 1
[[ $(title_geometry "$main_title") == "0 0 1024 768" ]] || fail "main menu geometry $(title_geometry "$main_title")"
# Every window mapped on the root from now on shows in xev's report: its
# child windows, the window manager's frames among them.
xev -root -event substructure >"$work/root.events" 2>&1 &
xev_pid=$!
pids+=("$xev_pid")
# xev's report, one event a line.
root_events() { awk 'BEGIN { RS = "" } { gsub(/\n */, " "); print }' "$work/root.events"; }
# fence: maps and destroys probe windows until the report shows one's map
# and destruction after the last fence, which proves the listener live and,
# events coming in order, everything before it reported. Sets fence_line, the
# report's line of the probe's destruction; the probes' ids (a new client
# may be given the same again) go into probes.
probes=()
fence_line=0
fence() {
  local deadline=$((SECONDS + 5)) id mapped destroyed
  while ((SECONDS < deadline)); do
    id=$("$probe" flash) || fail "x_probe flash failed"
    probes+=("$id")
    mapped=$(root_events | awk -v from="$fence_line" -v id="$id" \
      'NR > from && /^MapNotify / && index($0, " window " id ",") { print NR; exit }')
    if [[ -n $mapped ]]; then
      destroyed=$(root_events | awk -v from="$mapped" -v id="$id" \
        'NR > from && /^DestroyNotify / && $NF == id { print NR; exit }')
      [[ -n $destroyed ]] && fence_line=$destroyed && return 0
    fi
    sleep 0.05
  done
  return 1
}
fence || fail "xev never reported a probe window: $(head -c 500 "$work/root.events")"
walk_from=$fence_line
main_frame=$(xwininfo -tree -id "$(window_named "$main_title")" | awk '/Parent window id:/ { print $4 }')
xdotool mousemove 68 560 click 1
poll 5 hidden "$main_title" || fail "the main menu was not minimised"
pass "minimise entry minimises the main menu"
# The walk ends once the notice's timer has handed the selection screen to
# the window manager, iconic, and the selection screen's timer has unloaded
# the notice.
grid_id=
walk_done() {
  grid_id=$(xdotool search --name '^\[ Grimveil Interactive: Selection Screen \]' | head -n1)
  [[ -n $grid_id ]] && xprop -id "$grid_id" WM_STATE | grep -q "window state: Iconic" \
    && [[ -z $(xdotool search --name '^Loading\.\.\.Please Wait$') ]]
}
poll 10 walk_done || fail "the walk did not end with the selection screen iconic and the notice gone: grid ${grid_id:-none}, $(xprop -id "${grid_id:-0}" WM_STATE 2>&1 | tr '\n' ' ') windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' ,)"
fence || fail "xev stopped reporting"
kill "$xev_pid"
# What the walk did on the root, the probes left out.
walk=$(root_events | sed -n "$((walk_from + 1)),${fence_line}p" | grep -vE "window ($(
  IFS='|'
  echo "${probes[*]}"
))(,|\$)" || true)
grid_hex=$(printf '0x%x' "$grid_id")
notice_hex=$(grep -oE "^CreateNotify .* window 0x[0-9a-f]+, \(278,354\), width 467, height 59" <<<"$walk" | grep -oE "0x[0-9a-f]+, \(" | grep -oE "0x[0-9a-f]+") \
  || fail "the walk made no loading notice: $walk"
grep -qE "^UnmapNotify .* window $main_frame," <<<"$walk" || fail "the main menu's frame ($main_frame) was not unmapped in the report: $walk"
grep -qE "^ReparentNotify .* window $grid_hex, parent" <<<"$walk" || fail "the window manager did not take the selection screen ($grid_hex) over: $walk"
grep -qE "^DestroyNotify .* window $notice_hex\$" <<<"$walk" || fail "the notice ($notice_hex) was not destroyed: $walk"
maps=$(grep -c "^MapNotify" <<<"$walk" || true)
((maps == 0)) || fail "$maps windows were mapped during the walk: the selection screen flashed up before it was minimised: $(grep "^MapNotify" <<<"$walk")"
pass "the selection screen comes up minimised without being mapped first"
wmctrl -a "$main_title"
poll 5 visible "$main_title" || fail "the main menu was not restored"
poll 5 bash -c "[[ \"\$(xdotool getwindowgeometry --shell \$(xdotool search --onlyvisible --name '^$main_title\$' | head -n1) | tr '\n' ' ')\" == *'X=0 Y=0 WIDTH=1024 HEIGHT=768'* ]]" \
  || fail "restored main menu geometry $(title_geometry "$main_title")"
pass "restored from the window system, maximised again"
xdotool mousemove 68 583 click 1
ends_with_status_0 "$app_pid"
pass "exit after the minimise walk ends the program"

# 2. The window system's close request on the only screen ends the program.
"$guide" 2>"$work/guide.err" &
app_pid=$!
pids+=("$app_pid")
poll 20 visible "$main_title" || no_main_menu 2
wmctrl -c "$main_title"
ends_with_status_0 "$app_pid"
pass "a close request unloads the screen; with none left the program ends"
[[ ! -s $work/guide.err ]] || fail "the program reported: $(cat "$work/guide.err")"

# 3. Closing a page over the grid, by its close mark or by a close request,
#    leaves the grid above the main menu and focused: the window manager
#    would otherwise lift the focused full-screen main menu over it.
stacking() {
  local w
  for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
    xdotool getwindowname "$w"
  done | tr '\n' '|'
}
grid_on_top() {
  [[ $(stacking) == "$main_title|$grid_name|" && $(xdotool getactivewindow getwindowname) == "$grid_name" ]]
}
omberl_lit() { [[ $("$xpixel" 338 227) == '255 0 0' ]]; }
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
grid_name='[ Grimveil Interactive: Selection Screen ] - [ version 1.0.0 ]'
page_title='\[ Interactive Grimveil \] - \[ Omberl \] - \[ version 1\.0\.0 \]'
"$guide" 2>"$work/guide.err" &
app_pid=$!
pids+=("$app_pid")
poll 20 visible "$main_title" || no_main_menu 3
xdotool mousemove 78 238 click 1
poll 10 visible "$grid_title" || fail "no selection grid"
poll 5 hidden 'Loading\.\.\.Please Wait' || fail "the notice stayed"
for how in "close mark" "close request"; do
  # The click opens the page from the highlight the move shows.
  xdotool mousemove 371 257
  poll 5 omberl_lit || fail "no red frame at Omberl's cell ($how): $("$xpixel" 338 227)"
  xdotool click 1
  poll 5 visible "$page_title" || fail "no page ($how)"
  if [[ $how == "close mark" ]]; then
    xdotool mousemove $((171 + 669)) $((202 + 8)) click 1
  else
    wmctrl -c "[ Interactive Grimveil ] - [ Omberl ] - [ version 1.0.0 ]"
  fi
  poll 5 hidden "$page_title" || fail "the page did not close ($how)"
  poll 5 grid_on_top || fail "after the $how: stacking $(stacking) active $(xdotool getactivewindow getwindowname)"
  # What is measured is that it stays so: a window manager that lifts the
  # main menu does it once it has chosen where focus goes, just after.
  sleep 0.3
  grid_on_top || fail "after the $how, later: stacking $(stacking) active $(xdotool getactivewindow getwindowname)"
done
pass "closing a page leaves the grid above the main menu, and focused"
# A close request on the main menu, the grid still open, ends the program.
wmctrl -c "$main_title"
ends_with_status_0 "$app_pid"
pass "a close request on the main menu ends the program with the grid open"
[[ ! -s $work/guide.err ]] || fail "the program reported: $(cat "$work/guide.err")"
