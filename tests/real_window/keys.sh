#!/usr/bin/env bash
# The keyboard on real windows, with no window manager: the arrows and Enter
# open a fighter's page from the grid, and so do the keypad's; Escape closes
# the page and then the grid, and so does a key mapped to Escape while the
# program runs; the exit entry still ends the program.
#   keys.sh <grimveil-guide> <x_probe>
set -euo pipefail
guide=$1
probe=$2
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb

main_title="Interactive Grimveil v2"
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
omberl_title='\[ Interactive Grimveil \] - \[ Omberl \] - \[ version 1\.0\.0 \]'
ashvane_title='\[ Interactive Grimveil \] - \[ Ashvane \] - \[ version 1\.0\.0 \]'
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# The window that has the keyboard focus, by title.
focused_is() { [[ $(xdotool getwindowfocus getwindowname 2>/dev/null) =~ ^$1$ ]]; }

"$guide" 2>"$work/guide.err" &
app_pid=$!
pids+=("$app_pid")
poll 20 has_window "$main_title" || fail "no main menu: $(program_report "$app_pid")"
xdotool mousemove 78 238 click 1
poll 10 has_window "$grid_title" || fail "no selection grid"
# Until the loading notice goes, its timer brings the grid up again.
poll 10 gone 'Loading\.\.\.Please Wait' || fail "the loading notice stayed"
# Away from the tiles: the keys alone choose the fighter.
xdotool mousemove 1000 700
poll 5 focused_is "$grid_title" || fail "the grid did not take the keyboard focus: $(xdotool getwindowfocus getwindowname 2>&1)"

xdotool key Right Right Return
poll 5 has_window "$ashvane_title" || fail "Right, Right, Enter did not open the second fighter's page"
has_window "$omberl_title" && fail "the first fighter's page opened too"
pass "the arrows walk the grid and Enter opens the fighter's page"

poll 5 focused_is "$ashvane_title" || fail "the page did not take the keyboard focus"
xdotool key Escape
poll 5 gone "$ashvane_title" || fail "Escape did not close the page"
pass "Escape closes a page"

poll 5 focused_is "$grid_title" || fail "the focus did not go back to the grid: $(xdotool getwindowfocus getwindowname 2>&1)"
xdotool key Left Return
poll 5 has_window "$omberl_title" || fail "Left, Enter did not open the first fighter's page"
xdotool key Escape
poll 5 gone "$omberl_title" || fail "Escape did not close the first page"
poll 5 focused_is "$grid_title" || fail "the focus did not go back to the grid"
xdotool key Escape
poll 5 gone "$grid_title" || fail "Escape did not close the grid"
pass "Escape closes the grid"

# On the main menu Escape does nothing: leaving stays a deliberate click.
# The click after it is handled after it, so once the grid is up the
# Escape has been seen.
poll 5 focused_is "$main_title" || fail "the focus did not go back to the main menu"
xdotool key Escape
xdotool mousemove 78 238 click 1
poll 10 has_window "$grid_title" || fail "the main menu stopped answering after Escape"
poll 10 gone 'Loading\.\.\.Please Wait' || fail "the loading notice stayed"
has_window "$main_title" || fail "Escape on the main menu closed it"
poll 5 focused_is "$grid_title" || fail "the second grid did not take the keyboard focus"

# The keypad's arrows and Enter. The first press highlights the top-left
# fighter; down, right, up and left come back to it, and without any one
# of them the walk would end on another fighter.
xdotool key KP_Down KP_Down KP_Right KP_Up KP_Left KP_Enter
poll 5 has_window "$omberl_title" \
  || fail "the keypad did not open the first fighter's page; open: $(xdotool search --onlyvisible --name 'Interactive Grimveil \]' getwindowname %@ 2>/dev/null | tr '\n' ,)"
[[ $(xdotool search --onlyvisible --name '^\[ Interactive Grimveil \] - ' | wc -l) == 1 ]] || fail "the keypad opened another page too"
pass "the keypad's arrows walk the grid and its Enter opens the page"

# A key that is not Escape does nothing, until it is mapped to Escape while
# the program runs: then it closes the page. The answer to a ping comes once
# the program has handled the key before it.
poll 5 focused_is "$omberl_title" || fail "the page did not take the keyboard focus"
code=$(xmodmap -pke | awk '$4 == "q" && !code { code = $2 } END { print code }')
[[ -n $code ]] || fail "no key gives q: $(xmodmap -pke | head -n 30)"
xdotool key "$code"
[[ $("$probe" ping "$(window_named "$omberl_title")" 1) == *" _NET_WM_PING "* ]] || fail "the page did not answer a ping"
has_window "$omberl_title" || fail "q closed the page"
xmodmap -e "keycode $code = Escape"
xdotool key "$code"
poll 5 gone "$omberl_title" || fail "the key mapped to Escape while the program runs did not close the page"
pass "a key mapped to Escape while the program runs closes a page"

poll 5 focused_is "$grid_title" || fail "the focus did not go back to the grid"
xdotool key Escape
poll 5 gone "$grid_title" || fail "Escape did not close the grid the second time"
xdotool mousemove 68 583 click 1
ends_with_status_0 "$app_pid"
[[ ! -s $work/guide.err ]] || fail "the program reported: $(cat "$work/guide.err")"
pass "Escape on the main menu does nothing; the exit entry ends the program"
