#!/usr/bin/env bash
# The desktop's geometry taken no further than it deserves, under Xvfb:
# 1. A monitor declared off the root window, with no window manager and with
#    openbox: the splash opens centred on the screen and the main menu covers
#    it; a monitor then declared far larger than the screen leaves the main
#    menu and the grid opened afterwards on the screen, and the program small.
# 2. The primary of two monitors removed (xrandr --delmonitor) under the main
#    menu, the grid, a fighter's page and the contact page, with no window
#    manager and with jwm: within 2 s each shows on the monitor left, the
#    grid and the page centred on it, and the page closes from its mark.
# 3. Docks with no window manager to publish a work area: the main menu
#    covers what a bottom dock's strut leaves; a dock that comes later, a
#    strut that changes, a dock that goes and one hidden are followed within
#    a second.
# 4. 100,000 ConfigureNotify events forged on the root by another client: a
#    click's screen still comes on time.
#   desktop_geometry.sh <grimveil-guide> <x_probe>
set -euo pipefail
guide=$1
x_probe=$2
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"

main_title="Interactive Grimveil v2"
splash_title="Orvelle Created"
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
omberl_title='\[ Interactive Grimveil \] - \[ Omberl \] - \[ version 1\.0\.0 \]'
gone() { ! has_window "$1"; }
title_geometry() { geometry "$(window_named "$1")"; }
at() { [[ $(title_geometry "$1") == "$2" ]]; }
# Every visible window, its title and "x y w h", top of the stack last.
windows_report() {
  local w
  for w in $(xdotool search --onlyvisible --name .); do echo "'$(xdotool getwindowname "$w")' $(geometry "$w");"; done
}

start_guide() {
  "$guide" 2>"$work/guide.err" &
  app_pid=$!
  pids+=("$app_pid")
}
# expect_at <title> <x y w h> <what> [seconds]: the window shows there.
expect_at() {
  poll 10 has_window "$1" || fail "$3: no window ($setting): $(program_report "$app_pid")"
  poll "${4:-0}" at "$1" "$2" || fail "$3 at $(title_geometry "$1"), expected $2 ($setting)"
}
# close_by_clicks <title> <x> <y>: clicks the close mark at x, y until the
# window goes (a window manager may take a click on a window it has only
# just managed as its own).
close_by_clicks() {
  local deadline=$((SECONDS + 5))
  until gone "$1"; do
    ((SECONDS < deadline)) || fail "'$1' did not close from its mark at $2, $3 ($setting): $(windows_report)"
    xdotool mousemove "$2" "$3" click 1
    poll_ms 500 gone "$1" || true
  done
}
# Ends the guide from the main menu's exit at <x> <y>: status 0, nothing said.
exit_from() {
  xdotool mousemove "$1" "$2" click 1
  ends_with_status_0 "$app_pid"
  [[ ! -s $work/guide.err ]] || fail "the program reported ($setting): $(cat "$work/guide.err")"
}
# Each part on a display of its own, run beside the others: most of a part
# is the splash's time. Started with &, a part sets its own clean-up.
part() {
  work=$(mktemp -d)
  pids=()
  trap cleanup EXIT
  trap 'exit 143' TERM
  "$@"
}

# 1.
off_the_root() {
  local wm=$1
  setting="a monitor off the root, window manager: $wm"
  start_xvfb 1024x768
  [[ $wm == openbox ]] && start_openbox
  xrandr --setmonitor off 400/100x300/100+5000+5000 none
  [[ $(xrandr --listmonitors | grep -c '^ [0-9]:') == 2 ]] || fail "monitor not declared: $(xrandr --listmonitors)"
  start_guide
  expect_at "$splash_title" "220 252 584 264" "the splash"
  poll 20 has_window "$main_title" || fail "no main menu ($setting): $(program_report "$app_pid")"
  expect_at "$main_title" "0 0 1024 768" "the main menu"
  pass "$setting: the splash centred on the screen, the main menu covering it"

  setting="a monitor of 32767 x 32767 on a 1024 x 768 screen, window manager: $wm"
  xrandr --delmonitor off
  xrandr --setmonitor big 32767/100x32767/100+0+0 none
  xdotool mousemove 78 238 click 1
  expect_at "$grid_title" "311 202 401 364" "the selection grid"
  expect_at "$main_title" "0 0 1024 768" "the main menu"
  local rss
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status")
  ((rss < 64 * 1024)) || fail "the program holds $rss kB ($setting)"
  pass "$setting: the main menu and the grid on the screen, $rss kB resident"
  close_by_clicks "$grid_title" $((311 + 388)) $((202 + 13))
  exit_from 68 583
  [[ $wm == openbox ]] && stop_openbox
  return 0
}

# 2. The left monitor has the output, the right one is primary.
monitor_removed() {
  local wm=$1 x y w h _
  setting="the primary monitor removed under open windows, window manager: $wm"
  start_xvfb 3840x1200
  xrandr --setmonitor L 1920/518x1200/324+0+0 screen >/dev/null
  xrandr --setmonitor '*R' 1920/518x1200/324+1920+0 none >/dev/null
  if [[ $wm == jwm ]]; then
    # No tray or other panel: the work area is the display.
    echo '<?xml version="1.0"?><JWM></JWM>' >"$work/jwmrc"
    HOME=$work jwm -f "$work/jwmrc" >"$work/wm.log" 2>&1 &
    pids+=($!)
    poll 10 wmctrl -m || fail "jwm did not start: $(cat "$work/wm.log")"
  fi
  start_guide
  poll 20 has_window "$main_title" || fail "no main menu ($setting): $(program_report "$app_pid")"
  expect_at "$main_title" "1920 0 1920 1200" "the main menu" 5
  xdotool mousemove $((1920 + 78)) 238 click 1
  expect_at "$grid_title" "2679 418 401 364" "the grid"
  # A portrait clicked before its hover is painted lands on the plain one.
  local deadline=$((SECONDS + 10))
  until has_window "$omberl_title"; do
    ((SECONDS < deadline)) || fail "no page for Omberl ($setting)"
    xdotool mousemove $((2679 + 60)) $((418 + 55)) click 1
    poll_ms 500 has_window "$omberl_title" || true
  done
  expect_at "$omberl_title" "2539 418 681 364" "Omberl's page"
  xdotool mousemove $((1920 + 82)) 377 click 1
  poll 5 has_window Form1 || fail "no contact page ($setting)"
  read -r x _ < <(title_geometry Form1)
  ((x >= 1920)) || fail "the contact page at $(title_geometry Form1), not on the right monitor ($setting)"

  xrandr --delmonitor R
  expect_at "$main_title" "0 0 1920 1200" "the main menu on the monitor left" 2
  expect_at "$grid_title" "759 418 401 364" "the grid on the monitor left" 2
  expect_at "$omberl_title" "619 418 681 364" "Omberl's page on the monitor left" 2
  poll 2 has_window Form1 || fail "the contact page went ($setting): $(windows_report)"
  read -r x y w h < <(title_geometry Form1)
  ((x >= 0 && y >= 0 && x + w <= 1920 && y + h <= 1200)) \
    || fail "the contact page at $x $y $w $h, not on the monitor left ($setting)"
  pass "$setting: within 2 s every window on the monitor left"
  # jwm lifts the main menu it resizes over the page: its mark is under it there.
  if [[ $wm == none ]]; then
    close_by_clicks "$omberl_title" $((619 + 669)) $((418 + 8))
    pass "$setting: the page closes from its mark where it went"
  fi
  exit_from 68 583
}

# 3. The dock along the bottom, then one on the left: "x y w h" and the strut.
docks() {
  setting="docks' struts, no window manager"
  start_xvfb 1024x768
  local bottom left
  exec {out}< <(exec "$x_probe" dock 0 754 1024 14 0,0,0,14,0,0,0,0,0,0,0,1023)
  pids+=($!)
  read -r -t 10 -u "$out" bottom || fail "no dock along the bottom"
  start_guide
  poll 20 has_window "$main_title" || fail "no main menu ($setting): $(program_report "$app_pid")"
  expect_at "$main_title" "0 0 1024 754" "the main menu above the dock"
  pass "$setting: the main menu covers what a dock along the bottom leaves"

  exec {out2}< <(exec "$x_probe" dock 0 0 60 754 60,0,0,0,0,753,0,0,0,0,0,0)
  local left_pid=$!
  pids+=("$left_pid")
  read -r -t 10 -u "$out2" left || fail "no dock on the left"
  expect_at "$main_title" "60 0 964 754" "the main menu beside a dock that came" 1
  xprop -id "$bottom" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL 0,0,0,40,0,0,0,0,0,0,0,1023
  expect_at "$main_title" "60 0 964 728" "the main menu above a strut grown to 40" 1
  kill "$left_pid"
  expect_at "$main_title" "0 0 1024 728" "the main menu once the left dock went" 1
  xdotool windowunmap "$bottom"
  expect_at "$main_title" "0 0 1024 768" "the main menu once the bottom dock was hidden" 1
  pass "$setting: a dock that comes, a strut that changes, a dock that goes and one hidden, each within a second"
  exit_from 68 583
}

# 4.
flood() {
  setting="a flood of ConfigureNotify on the root"
  start_xvfb 1024x768
  start_guide
  poll 20 has_window "$main_title" || fail "no main menu ($setting): $(program_report "$app_pid")"
  local cpu_before cpu_after clicked shown
  cpu_before=$(awk '{ print $14 + $15 }' "/proc/$app_pid/stat")
  python3 "$here/x_send.py" flood 100000 1024 768
  clicked=$(now_ms)
  xdotool mousemove 78 238 click 1
  # The grid comes 1000 ms after the click; 7 s when each event cost a round trip.
  poll 10 has_window "$grid_title" || fail "no grid after the flood ($setting): $(program_report "$app_pid")"
  shown=$(now_ms)
  cpu_after=$(awk '{ print $14 + $15 }' "/proc/$app_pid/stat")
  (((shown - clicked) < 2500)) || fail "the grid came $((shown - clicked)) ms after the click ($setting)"
  pass "$setting: the grid $((shown - clicked)) ms after the click, $(((cpu_after - cpu_before) * 1000 / $(getconf CLK_TCK))) ms of CPU for it all"
  exit_from 68 583
}

parts=()
for run in "off_the_root none" "off_the_root openbox" "monitor_removed none" "monitor_removed jwm" docks; do
  # shellcheck disable=SC2086
  part $run &
  parts+=($!)
  pids+=($!)
done
for p in "${parts[@]}"; do
  wait "$p" || fail "a part failed: see above"
done
# Alone: it times a screen.
part flood
