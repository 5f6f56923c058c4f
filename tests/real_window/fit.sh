#!/usr/bin/env bash
# Windows shown whole, whatever room they are given.
# 1. A 640 x 480 screen, no window manager: the main menu, laid out for
#    800 x 600, covers the screen shrunk to 4/5; the grid opens at 4/5,
#    centred, and closes from its close mark; Exit to System ends the
#    program with status 0.
# 2. A 640 x 480 primary monitor beside a 1920 x 1080 one: the same on the
#    small primary.
# 3. matchbox, which makes every window but dialogs full screen: the grid
#    floats at its own size, its close mark and Exit to System work; and the
#    grid given the whole screen by another client is black outside its
#    picture (no frozen copy of the main menu), its close mark still works.
# 4. spectrwm, which tiles normal windows whatever their size hints say: a
#    fighter page closes from its close mark, and Exit to System works in
#    the main menu's tile.
# 5. a fighter page given a tile narrower than its artwork by another client
#    closes from its close mark: the whole artwork shrunk into the tile.
#   fit.sh <grimveil-guide> <xpixel>
set -euo pipefail
guide=$1
xpixel=$2
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"

main_title="Interactive Grimveil v2"
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
notice_title='Loading\.\.\.Please Wait'
omberl_title='\[ Interactive Grimveil \] - \[ Omberl \] - \[ version 1\.0\.0 \]'
gone() { ! has_window "$1"; }
# The grid shown, and the notice that shows it every second gone, as the
# grid's own timer unloads it: closed before, the grid would come back.
grid_settled() {
  poll 10 has_window "$grid_title" || fail "Character Moves did not open the grid ($setting): $(program_report "$app_pid")"
  poll 5 gone "$notice_title" || fail "the loading notice stayed ($setting)"
}
title_geometry() { geometry "$(window_named "$1")"; }

start_guide() {
  "$guide" 2>"$work/guide.err" &
  app_pid=$!
  pids+=("$app_pid")
  poll 20 has_window "$main_title" || fail "no main menu ($setting): $(program_report "$app_pid")"
}

# at_program <title> <picture w> <picture h> <px> <py> [<largest scale>]: the
# root point that shows the picture's point (px, py), the picture shown whole
# in the window, centred, no larger than the largest scale (default 1).
# A maximised screen's picture is its artwork or the window, the larger.
at_program() {
  local x y w h
  read -r x y w h < <(title_geometry "$1")
  awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v pw="$2" -v ph="$3" -v px="$4" -v py="$5" -v s="${6:-1}" '
    function ceil(v) { return v == int(v) ? v : int(v) + 1 }
    BEGIN {
      if (w / pw < s) s = w / pw
      if (h / ph < s) s = h / ph
      ox = int((w - ceil(pw * s)) / 2); oy = int((h - ceil(ph * s)) / 2)
      printf "%d %d\n", x + ox + int((px + 0.5) * s), y + oy + int((py + 0.5) * s)
    }'
}
# click_program <title> <picture w> <picture h> <px> <py> [<largest scale>]
click_program() {
  local x y
  read -r x y < <(at_program "$@")
  xdotool mousemove "$x" "$y" click 1
}
# The main menu's picture: the artwork, or the window in program pixels.
main_picture() {
  local _ w h
  read -r _ _ w h < <(title_geometry "$main_title")
  awk -v w="$w" -v h="$h" -v s="${1:-1}" 'BEGIN { w = int(w / s + 1e-6); h = int(h / s + 1e-6); printf "%d %d\n", (w > 800 ? w : 800), (h > 600 ? h : 600) }'
}
exit_from_main() {
  local pw ph
  read -r pw ph < <(main_picture "${1:-1}")
  click_program "$main_title" "$pw" "$ph" 68 583 "${1:-1}"
  ends_with_status_0 "$app_pid"
  [[ ! -s $work/guide.err ]] || fail "the program reported ($setting): $(cat "$work/guide.err")"
}

# 1 and 2: the main menu shrunk to 4/5 on a 640 x 480 primary.
small_primary() {
  local pw ph
  start_guide
  [[ $(title_geometry "$main_title") == "0 0 640 480" ]] \
    || fail "the main menu at $(title_geometry "$main_title"), not over the 640 x 480 primary ($setting)"
  read -r pw ph < <(main_picture 0.8)
  [[ "$pw $ph" == "800 600" ]] || fail "the main menu's picture is $pw x $ph, not its artwork's 800 x 600 ($setting)"
  click_program "$main_title" 800 600 78 238 0.8
  grid_settled
  # 401 x 364 at 4/5, rounded up, centred on the primary.
  [[ $(title_geometry "$grid_title") == "159 94 321 292" ]] \
    || fail "the grid at $(title_geometry "$grid_title"), not 159 94 321 292 ($setting)"
  click_program "$grid_title" 401 364 388 13 0.8
  poll 5 gone "$grid_title" || fail "the grid did not close from its close mark at 4/5 ($setting)"
  exit_from_main 0.8
  pass "$setting: the main menu at 4/5, the grid opens and closes, Exit to System ends it with status 0"
}
setting="a 640 x 480 screen"
start_xvfb 640x480
small_primary

setting="a 640 x 480 primary beside a 1920 x 1080 monitor"
start_xvfb 2560x1080
xrandr --setmonitor '*S' 640/169x480/127+0+0 screen >/dev/null
xrandr --setmonitor B 1920/508x1080/286+640+0 none >/dev/null
small_primary

# 3. matchbox: every window full screen but dialogs, which the screens
# other than the main menu say they are; then the same grid given the whole
# screen by another client, with no window manager to refuse it.
setting="matchbox"
start_xvfb
matchbox-window-manager -use_titlebar no >"$work/wm.log" 2>&1 &
pids+=($!)
poll 10 wmctrl -m || fail "matchbox did not start: $(cat "$work/wm.log")"
start_guide
read -r pw ph < <(main_picture)
[[ $(title_geometry "$main_title") == "0 0 1024 768" ]] || fail "matchbox did not give the main menu the screen: $(title_geometry "$main_title")"
click_program "$main_title" "$pw" "$ph" 78 238
grid_settled
[[ $(title_geometry "$grid_title") == "311 202 401 364" ]] || fail "matchbox did not float the grid at its own size: $(title_geometry "$grid_title")"
click_program "$grid_title" 401 364 388 13
poll 5 gone "$grid_title" || fail "the grid did not close from its close mark ($setting)"
exit_from_main
pass "$setting: the main menu full screen, the grid floating; its close mark and Exit to System work"

setting="a window given the whole screen"
start_xvfb
start_guide
read -r pw ph < <(main_picture)
click_program "$main_title" "$pw" "$ph" 78 238
grid_settled
xdotool windowmove "$(window_named "$grid_title")" 0 0 windowsize "$(window_named "$grid_title")" 1024 768
poll 5 bash -c "[[ \$(xwininfo -id $(window_named "$grid_title") | awk '/Width:/ { print \$2 }') == 1024 ]]" ||
  fail "the grid was not given the screen: $(title_geometry "$grid_title")"
# Where the main menu's Exit to System was, the grid's window is black:
# what lies outside its picture is painted, never left as it was.
poll 5 bash -c "[[ \$('$xpixel' 68 583) == '0 0 0' && \$('$xpixel' 1023 767) == '0 0 0' ]]" \
  || fail "outside the grid's picture: $("$xpixel" 68 583) at 68, 583 and $("$xpixel" 1023 767) at 1023, 767, not black"
[[ $("$xpixel" 512 384) != "0 0 0" ]] || fail "the grid's picture is not in the middle of its window"
click_program "$grid_title" 401 364 388 13
poll 5 gone "$grid_title" || fail "the grid did not close from its close mark ($setting)"
exit_from_main
pass "$setting: black outside the grid's picture, its close mark and Exit to System work"

# Omberl's portrait clicked until the page shows (a click before the hover
# is painted lands on the plain portrait), and the page settled where the
# window manager, if any, puts it among the others.
open_omberl() {
  local deadline=$((SECONDS + 10))
  until has_window "$omberl_title"; do
    ((SECONDS < deadline)) || fail "no page for Omberl after clicks on the grid at $(title_geometry "$grid_title") ($setting)"
    click_program "$grid_title" 401 364 60 55
    poll_ms 500 has_window "$omberl_title" || true
  done
  poll 5 settled "$omberl_title" || fail "Omberl's page never settled: $(title_geometry "$omberl_title")"
}
settled() {
  local before
  before=$(title_geometry "$1")
  sleep 0.3
  [[ $(title_geometry "$1") == "$before" ]]
}
close_omberl_grid_exit() {
  click_program "$omberl_title" 681 364 669 8
  poll 5 gone "$omberl_title" || fail "Omberl's page at $(title_geometry "$omberl_title") did not close from its close mark at $(at_program "$omberl_title" 681 364 669 8) ($setting)"
  click_program "$grid_title" 401 364 388 13
  poll 5 gone "$grid_title" || fail "the grid did not close from its close mark ($setting)"
  read -r pw ph < <(main_picture)
  exit_from_main
}

# 4. spectrwm, which tiles windows whatever their size hints say but floats
# dialogs: the page floats, or if tiled shows whole in its tile; the main
# menu, a normal window, is tiled below the bar.
setting="spectrwm"
start_xvfb
HOME=$work spectrwm >"$work/wm.log" 2>&1 &
pids+=($!)
poll 10 wmctrl -m || fail "spectrwm did not start: $(cat "$work/wm.log")"
start_guide
read -r pw ph < <(main_picture)
click_program "$main_title" "$pw" "$ph" 78 238
grid_settled
open_omberl
read -r _ _ w h < <(title_geometry "$omberl_title")
close_omberl_grid_exit
pass "$setting: the page at $w x $h closes from its close mark; Exit to System works in the main menu's tile"

# 5. A page given a smaller size than its artwork, as a tiler's tile: by
# another client, with no window manager to refuse it.
setting="a page given a narrow tile"
start_xvfb
start_guide
read -r pw ph < <(main_picture)
click_program "$main_title" "$pw" "$ph" 78 238
grid_settled
open_omberl
page=$(window_named "$omberl_title")
xdotool windowsize "$page" 524 376
poll 5 bash -c "[[ \$(xwininfo -id $page | awk '/Width:/ { print \$2 }') == 524 ]]" ||
  fail "Omberl's page was not given the tile: $(title_geometry "$omberl_title")"
close_omberl_grid_exit
pass "$setting: the page in a 524 x 376 tile closes from its close mark"
