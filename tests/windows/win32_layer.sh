#!/usr/bin/env bash
# The Win32 layer on a real desktop: Wine with openbox on a private Xvfb,
# a bottom margin of 40 px standing for a task bar that narrows the work area.
#   win32_layer.sh <win32_probe .exe> <xpixel> [wine prefix]
# With SCALE=2 the monitor says 192 dpi (LogPixels in the prefix, put back
# at the end) and every window is enlarged twice, by the layer.
# Checks: the maximised window covers the work area and not the bar; the
# other is centred on the work area; no frame on either; the title's code
# page 1252 dash reaches the window's name; the task bar lists only the
# window that asks for a button; the pixels presented arrive; Escape reaches
# the window, and a click lands on the program's pixel; minimising the window without a button leaves nothing of it
# on screen; minimising and restoring from outside are heard; the close
# request ends the probe with status 0.
set -euo pipefail
probe=$1
xpixel=$2
here=$(dirname "$0")
# shellcheck source=wine_desktop.sh
source "$here/wine_desktop.sh"
start_openbox_with_panel
start_wine "${3:-}"
f=${SCALE:-1}
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  # The registry is written when the server ends.
  stop_wine_server
  wineserver -w
}
if ((f != 1)); then
  set_dpi $((96 * f)) || fail "could not set the prefix's DPI"
  trap 'set_dpi 96; cleanup' EXIT
fi
keep_wine_server

wine "$probe" >"$work/probe.out" 2>"$work/guide.err" &
probe_pid=$!
pids+=("$probe_pid")
said() { grep -q "^$1" "$work/probe.out"; }
poll 30 said shown || fail "the probe showed nothing: $(cat "$work/probe.out") $(program_report "$probe_pid")"
grep -q "^shown $((1024 / f))x$((728 / f)) work 0 0 $((1024 / f)) $((728 / f))" "$work/probe.out" ||
  fail "the layer's work area or maximised size: $(cat "$work/probe.out")"

main_title=$(printf 'probe \xe2\x80\x93 main') # U+2013, what 0x96 is in code page 1252
poll 10 has_window "$main_title" || fail "no window named '$main_title': $(program_report "$probe_pid")"
poll 10 has_window "probe page" || fail "no window named 'probe page'"
main=$(window_named "$main_title")
page=$(window_named "probe page")

# absolute <id>: "x y w h" on the root.
absolute() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
covers() { [[ $(absolute "$1") == "$2" ]]; }
poll 10 covers "$main" "0 0 1024 728" || fail "maximised: $(absolute "$main"), not the work area 0 0 1024 728"
pass "the maximised window covers the work area, the bar left free"
page_at="$(((1024 - 200 * f) / 2)) $(((728 - 100 * f) / 2)) $((200 * f)) $((100 * f))"
poll 10 covers "$page" "$page_at" || fail "centred: $(absolute "$page"), not $page_at"
pass "the other window is centred on the work area"
for w in "$main" "$page"; do
  extents=$(xprop -id "$w" _NET_FRAME_EXTENTS | sed -n 's/.* = //p')
  [[ -z $extents || $extents == "0, 0, 0, 0" ]] || fail "window $w has a frame: $extents"
done
pass "no frame on either"
# The one the system places (CW_USEDEFAULT): made overlapped, turned into a
# popup, it keeps no frame and its size.
poll 10 has_window "probe default" || fail "no window named 'probe default'"
placed=$(window_named "probe default")
extents=$(xprop -id "$placed" _NET_FRAME_EXTENTS | sed -n 's/.* = //p')
[[ -z $extents || $extents == "0, 0, 0, 0" ]] || fail "the system-placed window has a frame: $extents"
read -r _ _ placed_width placed_height < <(absolute "$placed")
[[ "$placed_width $placed_height" == "$((150 * f)) $((80 * f))" ]] || fail "the system-placed window is $placed_width x $placed_height"
pass "the window the system places has no frame and its size"

states() { xprop -id "$1" _NET_WM_STATE; }
states "$page" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the page has a task-bar button: $(states "$page")"
! states "$main" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the main window has no task-bar button"
pass "only the window that asks for one has a task-bar button"

# The icon, 16 x 16 of 0xff3060c0, as Wine passes WM_SETICON on to the window manager.
icon=$(xprop -id "$main" -f _NET_WM_ICON 32c ' $0 $1 $2' _NET_WM_ICON | awk '{ print $2, $3, $4 }')
[[ $icon == "16 16 4281360576" ]] || fail "the main window's icon: '$icon'"
pass "the icon reaches the window manager"

colour_at() { [[ $("$xpixel" "$1" "$2") == "$3" ]]; }
poll 10 colour_at 100 100 "10 200 30" || fail "main window's pixel: $("$xpixel" 100 100)"
poll 10 colour_at 1023 727 "10 200 30" || fail "main window's last pixel: $("$xpixel" 1023 727)"
poll 10 colour_at 500 350 "200 0 0" || fail "page's pixel: $("$xpixel" 500 350)"
pass "the presented pixels arrive"

xdotool windowactivate --sync "$page" >/dev/null 2>&1 || true
xdotool key --window "$page" space
poll 10 said "repainted 2" || fail "Space did not reach the page: $(cat "$work/probe.out")"
poll 10 colour_at 500 350 "0 0 200" || fail "page's pixel once painted again in place: $("$xpixel" 500 350)"
pass "a picture painted in place arrives when presented"
# A click a pixel right of and below the page's top-left program pixel.
read -r page_x page_y _ < <(absolute "$page")
xdotool mousemove $((page_x + f + f - 1)) $((page_y + f)) click 1
poll 10 said "press 2 1 1" || fail "the click did not land on the page's pixel 1,1: $(cat "$work/probe.out")"
pass "a click lands on the program's pixel"
# Painted in place where the window's pixels are the picture's, not where it is enlarged.
if ((f == 1)); then ! said "no canvas" || fail "no canvas at scale 1"; else said "no canvas" || fail "a canvas at scale $f"; fi
xdotool key --window "$page" Escape
poll 10 said "escape 2" || fail "Escape did not reach the page: $(cat "$work/probe.out")"
pass "Escape reaches the window with the focus"
gone() { ! has_window "probe page"; }
poll 10 gone || fail "the page is still on screen after minimising"
# Hidden, not iconified: an iconified window stays in the window manager's
# lists (and on Windows leaves its minimised caption on the desktop).
unmanaged() { ! xprop -root _NET_CLIENT_LIST | grep -qiw "$(printf '0x%x' "$1")"; }
poll 10 unmanaged "$page" || fail "the minimised page is still among the window manager's windows"
poll 10 said "minimised 2" || fail "the minimising was not reported: $(cat "$work/probe.out")"
# Nothing else of the page on screen: a minimised caption would be a new visible window.
visible=$(search_windows --onlyvisible --name 'probe' | wc -l)
((visible == 2)) || fail "$visible windows named probe on screen after minimising, not 2"
pass "minimising the window without a button leaves nothing on screen"

# Minimised and restored from outside, as from its task-bar button: heard,
# and back over the work area.
xdotool windowminimize "$main"
poll 10 said "minimised 1" || fail "the main window's minimising was not heard: $(cat "$work/probe.out")"
wmctrl -a "$main_title"
poll 10 said "restored 1" || fail "the main window's restoring was not heard: $(cat "$work/probe.out")"
poll 10 covers "$main" "0 0 1024 728" || fail "restored: $(absolute "$main"), not the work area 0 0 1024 728"
pass "minimised and restored from outside, heard both times"

wmctrl -c "$main_title"
ends_with_status_0 "$probe_pid"
said "close 1" || fail "the close request was not heard: $(cat "$work/probe.out")"
pass "the close request ends it"
stop_wine_server
