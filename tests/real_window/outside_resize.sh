#!/usr/bin/env bash
# Another client resizes the main menu (xdotool windowsize) to 5000 x 5000,
# then to 32767 x 32767, with no window manager: the program's memory stays
# that of its screens (resident and peak under 40 MB, measured throughout),
# and it keeps answering: Character Moves opens the selection grid, Exit to
# System ends it with status 0.
#   outside_resize.sh <grimveil-guide>
set -euo pipefail
guide=$1
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb

main_title="Interactive Grimveil v2"
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
limit_kb=$((40 * 1024))
# kB of a /proc/<pid>/status field (VmRSS, VmHWM).
vm() { awk -v field="$1:" '$1 == field { print $2 }' "/proc/$app_pid/status"; }

"$guide" 2>"$work/guide.err" &
app_pid=$!
pids+=("$app_pid")
poll 20 has_window "$main_title" || fail "no main menu: $(program_report "$app_pid")"
main=$(window_named "$main_title")
before=$(vm VmRSS)
pass "resident before: $before kB (peak $(vm VmHWM) kB)"

for size in 5000 32767; do
  xdotool windowsize --sync "$main" "$size" "$size"
  [[ $(xwininfo -id "$main" | awk '/Width:|Height:/ { print $2 }' | tr '\n' ' ') == "$size $size " ]] \
    || fail "the main menu was not resized to $size: $(xwininfo -id "$main" | grep -E 'Width|Height' | tr -s ' \n' ' ')"
  # A second of samples: the resize's ConfigureNotify and Expose are handled well within it.
  most=0
  for _ in $(seq 1 20); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the resize to $size: $(cat "$work/guide.err")"
    rss=$(vm VmRSS)
    ((rss > most)) && most=$rss
    ((rss < limit_kb)) || fail "resident $rss kB after the resize to $size x $size: $(program_report "$app_pid")"
    sleep 0.05
  done
  pass "resized to $size x $size from outside: resident at most $most kB"
done

# Events are handled in order: the grid showing means the resizes were handled.
xdotool mousemove 78 238 click 1
poll 10 has_window "$grid_title" || fail "no selection grid after the resizes: $(program_report "$app_pid")"
after=$(vm VmRSS)
peak=$(vm VmHWM)
((after < limit_kb && peak < limit_kb)) || fail "resident $after kB, peak $peak kB after the grid opened"
pass "Character Moves opens the selection grid; resident after: $after kB (before: $before kB), peak $peak kB"

xdotool mousemove 68 583 click 1
ends_with_status_0 "$app_pid"
[[ ! -s $work/guide.err ]] || fail "the program reported: $(cat "$work/guide.err")"
pass "Exit to System ends the program with status 0"
