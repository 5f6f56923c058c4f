#!/usr/bin/env bash
# The user's colour scheme on a real desktop under Wine with openbox.
#   colors_wine.sh <colors_probe .exe> <xpixel> [wine prefix]
# Checks: the scheme set in the prefix's registry reaches the labels painted
# in system colours, and a label in a direct colour keeps it; a scheme
# changed while the program runs (SetSysColors) repaints the label with the
# new colour, the others unchanged.
set -euo pipefail
probe=$1
xpixel=$2
# shellcheck source=wine_desktop.sh
source "$(dirname "$0")/wine_desktop.sh"
start_xvfb
start_openbox
start_wine "${3:-}"
set_colors Window "0 0 128" ActiveBorder "0 128 0" ButtonFace "128 0 0"
keep_wine_server

wine "$probe" "$(winepath_of "$work/change")" >"$work/probe.out" 2>"$work/guide.err" &
probe_pid=$!
pids+=("$probe_pid")
said() { grep -q "^$1" "$work/probe.out"; }
poll 30 said shown || fail "the probe showed nothing: $(cat "$work/probe.out") $(program_report "$probe_pid")"
poll 10 has_window "colour probe" || fail "no window named 'colour probe': $(program_report "$probe_pid")"
read -r x y < <(xwininfo -id "$(window_named "colour probe")" |
  awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }')

# swatch <left>: the middle of the 40 px label at that x of the client area.
swatch() { "$xpixel" $((x + $1 + 20)) $((y + 40)); }
shows() { [[ $(swatch "$1") == "$2" ]]; }
expect() { poll 10 shows "$1" "$2" || fail "$3: $(swatch "$1"), not $2; $(cat "$work/probe.out")"; }
expect 20 "0 0 128" "the window background"
expect 80 "0 128 0" "the active border"
expect 140 "128 0 0" "the button face"
expect 200 "153 102 51" "the direct colour"
pass "the prefix's colour scheme reaches the labels"

touch "$work/change"
poll 10 said changed || fail "the probe did not change the scheme: $(cat "$work/probe.out")"
expect 80 "200 0 100" "the active border after the change"
expect 20 "0 0 128" "the window background after the change"
expect 140 "128 0 0" "the button face after the change"
pass "a scheme changed while running repaints the label"

wmctrl -c "colour probe"
ends_with_status_0 "$probe_pid"
pass "the close request ends it"
stop_wine_server
