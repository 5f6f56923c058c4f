#!/usr/bin/env bash
# Monitors and display changes, under Xvfb's RandR.
# 1. Two 1920 x 1200 monitors side by side on a 3840 x 1200 display, declared
#    with `xrandr --setmonitor`, the primary on the right, then on the left;
#    with no window manager, then with openbox: the splash, the loading
#    notice, the selection grid, a fighter page and the secrets page open
#    centred on the primary monitor, the main menu covers it alone, and the
#    contact page opens on it (at the cascade's first place where no window
#    manager places it).
# 2. The display's mode changed under openbox, then with no window manager,
#    the main menu showing: it covers 1366 x 768 within a second, the grid
#    opened afterwards is centred there and closes from its close mark; grown
#    to 1920 x 1080 the main menu grows; monitors declared while it runs put
#    it on the new primary alone.
#   monitors.sh <grimveil-guide>
set -euo pipefail
guide=$1
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"

splash_title="Orvelle Created"
main_title="Interactive Grimveil v2"
notice_title='Loading\.\.\.Please Wait'
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
omberl_title='\[ Interactive Grimveil \] - \[ Omberl \] - \[ version 1\.0\.0 \]'
secrets_title='\[ Interactive Grimveil \] - \[ Basic Secrets \] - \[ version 1\.0\.0 \]'
gone() { ! has_window "$1"; }
title_geometry() { geometry "$(window_named "$1")"; }

start_guide() {
  "$guide" 2>"$work/guide.err" &
  app_pid=$!
  pids+=("$app_pid")
}

# The primary monitor, set by each part: its left edge, top edge and size.
mx=0 my=0 mw=0 mh=0
# "x y w h" of a window of the given size centred on the primary monitor.
centred() { echo "$((mx + (mw - $1) / 2)) $((my + (mh - $2) / 2)) $1 $2"; }

# expect_at <title> <x y w h> <what>: the window shows there.
expect_at() {
  poll 10 has_window "$1" || fail "$3: no window: $(program_report "$app_pid")"
  [[ $(title_geometry "$1") == "$2" ]] || fail "$3 at $(title_geometry "$1"), expected $2 ($setting)"
}
# close_from_mark <title> <dx> <dy>: a click on the close mark, relative to
# the window, closes it.
close_from_mark() {
  local x y _
  read -r x y _ < <(title_geometry "$1")
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
  poll 5 gone "$1" || fail "'$1' did not close from its mark at $((x + $2)), $((y + $3)) ($setting)"
}
# show_by_click <title> <x> <y>: clicks until the window shows (a click on a
# portrait before its hover is painted lands on the plain portrait).
show_by_click() {
  local deadline=$((SECONDS + 10))
  until has_window "$1"; do
    ((SECONDS < deadline)) || fail "no '$1' after clicks at $2, $3 ($setting)"
    xdotool mousemove "$2" "$3" click 1
    poll_ms 500 has_window "$1" || true
  done
}

# The guide from its start to its exit, every screen placed on the primary
# monitor. $1: whether a window manager runs.
tour_on_primary() {
  local wm=$1 x y w h
  start_guide
  expect_at "$splash_title" "$(centred 584 264)" "the splash"
  poll 20 has_window "$main_title" || fail "no main menu ($setting): $(program_report "$app_pid")"
  expect_at "$main_title" "$mx $my $mw $mh" "the main menu"

  xdotool mousemove $((mx + 78)) $((my + 238)) click 1
  expect_at "$notice_title" "$(centred 467 59)" "the loading notice"
  expect_at "$grid_title" "$(centred 401 364)" "the selection grid"
  poll 5 gone "$notice_title" || fail "the loading notice stayed ($setting)"
  read -r x y _ < <(centred 401 364)
  xdotool mousemove $((x + 60)) $((y + 55))
  show_by_click "$omberl_title" $((x + 60)) $((y + 55))
  expect_at "$omberl_title" "$(centred 681 364)" "Omberl's page"
  close_from_mark "$omberl_title" 669 8
  close_from_mark "$grid_title" 388 13

  xdotool mousemove $((mx + 74)) $((my + 274)) click 1
  expect_at "$secrets_title" "$(centred 612 460)" "the secrets page"
  close_from_mark "$secrets_title" 600 10

  xdotool mousemove $((mx + 82)) $((my + 377)) click 1
  poll 5 has_window Form1 || fail "no contact page ($setting)"
  if [[ $wm == none ]]; then
    expect_at Form1 "$((mx + 26)) $((my + 26)) 681 364" "the contact page"
  else
    # Where on the monitor is the window manager's choice.
    read -r x y w h < <(title_geometry Form1)
    ((x >= mx && y >= my && x + w <= mx + mw && y + h <= my + mh)) \
      || fail "the contact page at $x $y $w $h, not on the primary monitor $mx $my $mw $mh ($setting)"
  fi
  close_from_mark Form1 669 8

  xdotool mousemove $((mx + 68)) $((my + 583)) click 1
  ends_with_status_0 "$app_pid"
  [[ ! -s $work/guide.err ]] || fail "the program reported ($setting): $(cat "$work/guide.err")"
}

# 1. Two monitors declared by the user, the output given to the left one.
# Each layout on a display of its own, both at once beside part 2: most of
# a tour is the splash's and the notice's own time.
# Started with &, it runs in a process of its own, whose clean-up it sets.
layout() {
  # Its own scratch folder and clean-up: a subshell has none of the script's.
  work=$(mktemp -d)
  pids=()
  trap cleanup EXIT
  trap 'exit 143' TERM
  local primary=$1
  start_xvfb 3840x1200
  if [[ $primary == right ]]; then
    xrandr --setmonitor L 1920/518x1200/324+0+0 screen >/dev/null
    xrandr --setmonitor '*R' 1920/518x1200/324+1920+0 none >/dev/null
    mx=1920
  else
    xrandr --setmonitor '*L' 1920/518x1200/324+0+0 screen >/dev/null
    xrandr --setmonitor R 1920/518x1200/324+1920+0 none >/dev/null
    mx=0
  fi
  my=0 mw=1920 mh=1200
  [[ $(xrandr --listmonitors | grep -c '^ [0-9]:') == 2 ]] || fail "monitors not declared: $(xrandr --listmonitors)"
  setting="primary on the $primary, no window manager"
  tour_on_primary none
  pass "$setting: every screen on the primary monitor"
  start_openbox
  setting="primary on the $primary, openbox"
  tour_on_primary openbox
  pass "$setting: every screen on the primary monitor"
  stop_openbox
}
layouts=()
for primary in right left; do
  layout "$primary" &
  layouts+=($!)
  pids+=($!)
done

# 2. The display's mode changes while the main menu shows, then monitors
# are declared. Without a window manager nothing but the X server tells of
# the monitors: no work area changes with them.
display_changes() {
  local wm=$1 x y
  setting="display changes, window manager: $wm"
  start_xvfb 2560x1440
  for mode in 1366x768 1920x1080; do
    xrandr --newmode "$mode" 0 "${mode%x*}" 0 0 0 "${mode#*x}" 0 0 0
    xrandr --addmode screen "$mode"
  done
  [[ $wm == openbox ]] && start_openbox
  start_guide
  poll 20 has_window "$main_title" || fail "no main menu ($setting): $(program_report "$app_pid")"
  mx=0 my=0 mw=2560 mh=1440
  expect_at "$main_title" "0 0 2560 1440" "the main menu"

  xrandr --output screen --mode 1366x768
  poll_ms 1000 main_covers "0 0 1366 768" \
    || fail "the main menu at $(title_geometry "$main_title") a second after the change to 1366 x 768 ($setting)"
  pass "$setting: the main menu covers 1366 x 768 within a second"
  mw=1366 mh=768
  xdotool mousemove 78 238 click 1
  expect_at "$grid_title" "$(centred 401 364)" "the selection grid after the change"
  # Closed before its timer unloads the notice, the notice would show it again.
  poll 5 gone "$notice_title" || fail "the loading notice stayed ($setting)"
  read -r x y _ < <(title_geometry "$grid_title")
  ((x + 388 < 1366 && y + 13 < 768)) || fail "the grid's close mark at $((x + 388)), $((y + 13)) is off screen ($setting)"
  close_from_mark "$grid_title" 388 13
  pass "$setting: the grid opened afterwards is centred on 1366 x 768 and closes from its close mark"

  xrandr --output screen --mode 1920x1080
  poll_ms 1000 main_covers "0 0 1920 1080" \
    || fail "the main menu at $(title_geometry "$main_title") a second after the change to 1920 x 1080 ($setting)"
  pass "$setting: the main menu grows to 1920 x 1080 within a second"

  xrandr --setmonitor L 960/254x1080/286+0+0 screen >/dev/null
  xrandr --setmonitor '*R' 960/254x1080/286+960+0 none >/dev/null
  poll_ms 1000 main_covers "960 0 960 1080" \
    || fail "the main menu at $(title_geometry "$main_title") a second after monitors were declared ($setting)"
  pass "$setting: monitors declared while it runs, the main menu covers the new primary alone"

  xdotool mousemove $((960 + 68)) 583 click 1
  ends_with_status_0 "$app_pid"
  [[ ! -s $work/guide.err ]] || fail "the program reported ($setting): $(cat "$work/guide.err")"
  [[ $wm == openbox ]] && stop_openbox
  return 0
}
main_covers() { [[ $(title_geometry "$main_title") == "$1" ]]; }
display_changes openbox
display_changes none

for layout_pid in "${layouts[@]}"; do
  wait "$layout_pid" || fail "a layout of two monitors failed: see above"
done
