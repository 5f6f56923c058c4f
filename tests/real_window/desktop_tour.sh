#!/usr/bin/env bash
# A tour of the built program under the window manager of a desktop people
# use, started once: the splash is managed and shown, centred; the main menu
# covers the work area; the selection grid opens centred; a fighter page
# closes by its close mark, by a close request and by Escape; Minimize... leaves no
# window on the desktop; the main menu restored from the task bar comes back
# covering the work area; Exit to System ends the program with status 0 and
# nothing said. Every window carries the desktop entry's WM_CLASS, and the
# splash and the main menu an icon.
#   desktop_tour.sh <grimveil-guide> openbox|xfwm4|icewm|kwin|mutter|xwayland
#   desktop_tour.sh <grimveil-guide> i3|awesome|bspwm|dwm|spectrwm|xmonad|herbstluftwm|jwm|matchbox
# xwayland is Weston's headless compositor with Xwayland and no other X
# server. It has no input devices, so there the pointer's moves and clicks
# and the close request are sent to the windows as events (x_send.py).
# The second line's are tiling and light window managers, each with the
# settings a new user has (a configuration written here where the manager
# will not start usefully without one). They own no WM_S0, most tile, some
# frame every window whatever it asks, and some cannot iconify: what each
# decides for itself the tour follows (below), and says.
set -euo pipefail
guide=$1
wm=$2
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"

# The class a desktop matches the windows with its entry by.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$here/../../dist/app.desktop.in")
wm_class=${wm_class//@GRIMVEIL_PROGRAM@/$(basename "$guide")}
[[ -n $wm_class ]] || fail "no StartupWMClass in dist/app.desktop.in"

# The window managers keep their settings, caches and runtime files here.
export HOME=$work XDG_RUNTIME_DIR=$work/runtime NO_AT_BRIDGE=1
mkdir -m 700 "$XDG_RUNTIME_DIR"

# forget <pid>: a process waited for is no longer killed on the way out,
# where its number may by then be another's.
forget() {
  local kept=() p
  for p in "${pids[@]}"; do [[ $p == "$1" ]] || kept+=("$p"); done
  pids=("${kept[@]}")
}

# A session bus of our own, for the window managers that need one.
start_session_bus() {
  dbus-daemon --session --nofork --address="unix:path=$work/bus" --print-address=3 3>"$work/bus.address" \
    2>"$work/bus.log" &
  pids+=($!)
  poll 10 test -s "$work/bus.address" || fail "no session bus: $(cat "$work/bus.log")"
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus.address")
}

# Whether the window manager speaks EWMH: xmonad, as installed, speaks ICCCM
# alone. Without EWMH there is no wmctrl: a window is managed when the
# manager has set its WM_STATE, and a close request is WM_DELETE_WINDOW.
ewmh=$([[ $wm == xmonad ]] && echo no || echo yes)
probe_has_state() {
  local id
  id=$(xdotool search --name '^grimveil-probe$' 2>/dev/null | head -n1)
  [[ -n $id ]] && xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}

# start_wm <command...>: returns once the window manager manages windows
# from its event loop: a probe window is managed, then closed and unmanaged.
start_wm() {
  "$@" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  pids+=("$wm_pid")
  local deadline=$((SECONDS + 20))
  until [[ $ewmh == no ]] || wmctrl -m >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "$wm did not start: $(tail -n 20 "$work/wm.log")"
    kill -0 "$wm_pid" 2>/dev/null || fail "$wm ended: $(tail -n 20 "$work/wm.log")"
    sleep 0.05
  done
  xev -name grimveil-probe >/dev/null 2>&1 &
  local probe=$!
  pids+=("$probe")
  if [[ $ewmh == yes ]]; then
    poll 20 probe_managed || fail "$wm did not manage a probe window: $(wmctrl -l 2>&1) $(tail -n 20 "$work/wm.log")"
  else
    poll 20 probe_has_state || fail "$wm did not manage a probe window: $(tail -n 20 "$work/wm.log")"
  fi
  kill "$probe"
  wait "$probe" 2>/dev/null || true
  forget "$probe"
  [[ $ewmh == no ]] || poll 10 probe_unmanaged || fail "$wm kept a closed probe window: $(wmctrl -l 2>&1)"
}

# Whether a window shown has a dock's strut.
struts_published() {
  local w
  for w in $(xwininfo -root -tree | awk '/^ +0x/ { print $1 }'); do
    xprop -id "$w" _NET_WM_STRUT_PARTIAL 2>/dev/null | grep -q ' = ' &&
      xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
  done
  return 1
}
# What a new user's i3 reads once its first-start wizard is answered, without
# the programs the shipped configuration starts. i3 still starts its bar,
# which publishes no work area, only its strut: the tour waits for it, so
# that the work area it expects is the one the guide meets.
start_i3() {
  printf 'font pango:monospace 8\n' >"$work/i3.config"
  start_wm i3 -c "$work/i3.config"
  poll 10 struts_published || fail "i3 started no bar with a strut: $(xwininfo -root -tree 2>&1 | tail -n 20)"
}
# bspwm starts nothing and makes no desktop without its bspwmrc: the least
# one, a desktop on the monitor.
start_bspwm() {
  mkdir -p "$HOME/.config/bspwm"
  printf '#!/bin/sh\nbspc monitor -d one\n' >"$HOME/.config/bspwm/bspwmrc"
  chmod +x "$HOME/.config/bspwm/bspwmrc"
  start_wm bspwm
}
# herbstluftwm's shipped autostart sets its rules (dialogs and windows of a
# fixed size float) one herbstclient call at a time, while windows are
# already managed: waited for, run as it is, so that every window meets the
# settled manager.
start_herbstluftwm() {
  printf '#!/bin/sh\n/etc/xdg/herbstluftwm/autostart\ntouch "%s"\n' "$work/hlwm.ready" >"$work/autostart"
  chmod +x "$work/autostart"
  start_wm herbstluftwm --autostart "$work/autostart"
  poll 20 test -e "$work/hlwm.ready" || fail "herbstluftwm's autostart did not end: $(tail -n 20 "$work/wm.log")"
}

# Weston on no display, with Xwayland, whose display number only its log
# tells. The first X client starts Xwayland and Weston's window manager.
start_weston() {
  weston --backend=headless-backend.so --width=1024 --height=768 --xwayland --no-config \
    --socket=grimveil-test >"$work/wm.log" 2>&1 &
  pids+=($!)
  poll 20 grep -q "xserver listening on display :" "$work/wm.log" || fail "weston did not start: $(tail -n 20 "$work/wm.log")"
  DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/wm.log" | head -n1)
  export DISPLAY
  poll 20 wmctrl -m || fail "no window manager on Xwayland: $(tail -n 20 "$work/wm.log")"
}

case $wm in
  openbox) start_xvfb && start_openbox ;;
  xfwm4) start_xvfb && start_session_bus && start_wm xfwm4 --sm-client-disable ;;
  icewm) start_xvfb && start_wm icewm ;;
  kwin) start_xvfb && start_session_bus && start_wm kwin_x11 ;;
  mutter) start_xvfb && start_session_bus && start_wm mutter --x11 --replace --sm-disable ;;
  xwayland) start_weston ;;
  # awesome, herbstluftwm, spectrwm, jwm and matchbox read their shipped
  # configurations; dwm and xmonad have theirs compiled in.
  i3) start_xvfb && start_i3 ;;
  awesome) start_xvfb && start_session_bus && start_wm awesome ;;
  bspwm) start_xvfb && start_bspwm ;;
  dwm) start_xvfb && start_wm dwm ;;
  spectrwm) start_xvfb && start_wm spectrwm ;;
  xmonad) start_xvfb && start_wm xmonad ;;
  herbstluftwm) start_xvfb && start_herbstluftwm ;;
  jwm) start_xvfb && start_wm jwm ;;
  matchbox) start_xvfb && start_wm matchbox-window-manager ;;
  *) fail "unknown window manager '$wm'" ;;
esac
# Without a decoration plugin kwin frames nothing, and a decorated window
# would pass for undecorated.
if [[ $wm == kwin ]] && grep -q "Could not locate decoration plugin" "$work/wm.log"; then
  fail "kwin has no window decorations to leave out (kwin-style-breeze missing): $(grep decoration "$work/wm.log")"
fi
# Weston places X windows where its shell chooses, around each a margin of its
# own, and Xwayland's positions need not be where they show; it reports no
# frame extents and no work area, nor iconifies (below). There only sizes
# are checked.
placed=$([[ $wm == xwayland ]] && echo no || echo yes)
where=$([[ $placed == no ]] && echo " (its size: Weston places it)" || true)
# Where Weston has no input devices, the pointer is events sent to the windows.
pointer=$([[ $wm == xwayland ]] && echo events || echo real)
# What the tiling and light managers decide for themselves, which the tour
# follows. `placed=size`: a window keeps its own size, floating where the
# manager puts it, framed or not as it likes (i3 and bspwm frame it despite
# the Motif hints, awesome and herbstluftwm add title bars, dwm and xmonad a
# border; awesome and herbstluftwm place windows by their own rules). jwm and
# matchbox do as the program asks.
case $wm in
  i3 | awesome | bspwm | dwm | spectrwm | xmonad | herbstluftwm)
    placed=size
    where=" (its own size: $wm places it)"
    ;;
esac
# xmonad takes its border (1 pixel a side) out of a floating window's size
# rather than adding it around: each window is 2 pixels narrower and lower
# than it asked. The picture fits the given size only with the scaling of
# the artwork to the window (another change); until then its right and
# bottom pixel rows are cut.
shrink=$([[ $wm == xmonad ]] && echo 2 || echo 0)
# spectrwm and xmonad tile the main menu, which asks to cover the work area,
# below spectrwm's bar and inside xmonad's border: there it covers the tile.
main_tiled=$([[ $wm == spectrwm || $wm == xmonad ]] && echo yes || echo no)

root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
read -r _ _ display_width display_height < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print 0, 0, w, h }')
# "x y w h" of the current desktop's work area, the display without panels.
work_area() {
  local desktop areas
  desktop=$(xprop -root _NET_CURRENT_DESKTOP | sed -n 's/.* = //p')
  areas=$(xprop -root _NET_WORKAREA | sed -n 's/.* = //p' | tr -d ,)
  if [[ -z $areas ]]; then
    # None published: the display less what docks reserve along its edges.
    local left=0 right=0 top=0 bottom=0 w strut
    for w in $(xwininfo -root -tree | awk '/^ +0x/ { print $1 }'); do
      xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
      strut=$(xprop -id "$w" _NET_WM_STRUT_PARTIAL 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
      [[ -n $strut ]] || strut=$(xprop -id "$w" _NET_WM_STRUT 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
      [[ -n $strut ]] || continue
      read -ra strut <<<"$strut"
      ((strut[0] > left)) && left=${strut[0]}
      ((strut[1] > right)) && right=${strut[1]}
      ((strut[2] > top)) && top=${strut[2]}
      ((strut[3] > bottom)) && bottom=${strut[3]}
    done
    echo "$left $top $((display_width - left - right)) $((display_height - top - bottom))"
  else
    read -ra areas <<<"$areas"
    local at=$((4 * ${desktop:-0}))
    echo "${areas[*]:at:4}"
  fi
}
read -r area_x area_y area_width area_height < <(work_area)
# icewm's task bar is the panel that makes the work area the display's part.
if [[ $wm == icewm ]] && ((area_height == display_height)); then
  fail "icewm keeps no room for its task bar: work area $area_x $area_y $area_width $area_height"
fi
# What the maximised main menu covers. Weston's shell keeps the top 32
# pixels for its panel and publishes no work area: the window's maximised
# state tells it to leave them free.
cover="$area_x $area_y $area_width $area_height"
[[ $wm == xwayland ]] && cover="$area_x $((area_y + 32)) $area_width $((area_height - 32))"
# centred <w> <h>: "x y w h" of a window of that size centred in the work area.
centred() { echo "$((area_x + (area_width - $1) / 2)) $((area_y + (area_height - $2) / 2)) $1 $2"; }

# "x y w h" on the root, as the server has it.
absolute() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
# The window's ancestor that is a child of the root: the window manager's frame.
frame_of() {
  local w=$1 parent
  while parent=$(xwininfo -id "$w" -children | awk '/Parent window id:/ { print $4 }') && [[ $parent != "$root" ]]; do
    w=$parent
  done
  echo "$w"
}
# The shown window whose title matches a regular expression, and whether
# one is loaded, shown or not.
find_window() { search_windows --onlyvisible --name "^$1\$" | head -n1; }
loaded() { [[ -n $(search_windows --name "^$1\$") ]]; }
unloaded() { ! loaded "$1"; }
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'; }
map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ { print $3 }'; }
exists() { xwininfo -id "$1" >/dev/null 2>&1; }
gone_for_good() { ! exists "$1"; }
gone() { ! has_window "$1"; }
shown() { [[ $(wm_state "$1") == Normal && $(map_state "$1") == IsViewable ]]; }
describe() {
  echo "$(xprop -id "$1" WM_NAME | sed 's/.* = //') at $(absolute "$1"), frame $(absolute "$(frame_of "$1")"), $(map_state "$1"), WM_STATE '$(wm_state "$1")', $(xprop -id "$1" _NET_WM_STATE _NET_FRAME_EXTENTS | tr '\n' ' ')"
}

# at <id> <x y w h>: where the window is, undecorated: its frame no larger.
# Under Weston, only its size; under a manager that places windows itself,
# only its size, less what that manager takes out of it.
at() {
  if [[ $placed == yes ]]; then
    [[ $(absolute "$1") == "$2" && $(absolute "$(frame_of "$1")") == "$2" ]]
  else
    local x y w h
    read -r x y w h <<<"$2"
    [[ $(absolute "$1" | cut -d' ' -f3-) == "$((w - shrink)) $((h - shrink))" ]]
  fi
}
# expect_at <id> <x y w h> <what>
expect_at() { at "$1" "$2" || fail "$3 expected at $2 (size only: $([[ $placed != yes ]] && echo yes || echo no), less $shrink), undecorated: $(describe "$1")"; }
# inside <id>: the window wholly on the display, as a tile is.
inside() {
  local x y w h
  read -r x y w h < <(absolute "$1")
  ((x >= 0 && y >= 0 && x + w <= display_width && y + h <= display_height))
}
# identified <id> <what> [icon]: the desktop entry's class, and an icon if asked.
identified() {
  local class icon
  class=$(xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
  [[ $class == "\"$wm_class\", \"$wm_class\"" ]] || fail "$2: WM_CLASS $class, expected \"$wm_class\" as instance and class"
  [[ ${3:-} == icon ]] || return 0
  icon=$(xprop -id "$1" -f _NET_WM_ICON 32c ' $0 $1' _NET_WM_ICON)
  [[ $icon =~ ^_NET_WM_ICON\(CARDINAL\)\ [1-9][0-9]*\ [1-9][0-9]*$ ]] || fail "$2: no _NET_WM_ICON: $icon"
}

# The pointer: the real one, or under Weston events sent to the window.
# point <id> <x> <y> and click <id> <x> <y>, relative to the window.
point() {
  if [[ $pointer == real ]]; then
    local x y _
    read -r x y _ < <(absolute "$1")
    xdotool mousemove $((x + $2)) $((y + $3))
  else
    python3 "$here/x_send.py" move "$1" "$2" "$3"
  fi
}
click() {
  if [[ $pointer == real ]]; then
    point "$@"
    xdotool click 1
  else
    python3 "$here/x_send.py" click "$1" "$2" "$3"
  fi
}
# A close request through the window manager (_NET_CLOSE_WINDOW), where it
# takes one: not Weston's, dwm nor xmonad. There, WM_DELETE_WINDOW itself.
close_request() {
  if [[ $pointer == real ]] && xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_CLOSE_WINDOW; then
    wmctrl -i -c "$1"
  else
    python3 "$here/x_send.py" close "$1"
  fi
}

main_title="Interactive Grimveil v2"
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
page_title='\[ Interactive Grimveil \] - \[ Omberl \] - \[ version 1\.0\.0 \]'
missing() { fail "$1: windows: $(wmctrl -l 2>&1 | tr '\n' ';') $(program_report "$app_pid")"; }

start=$SECONDS
"$guide" 2>"$work/guide.err" &
app_pid=$!
pids+=("$app_pid")

# The splash, managed and shown, centred.
poll 10 has_window "Orvelle Created" || missing "no splash"
splash=$(find_window "Orvelle Created")
poll 5 shown "$splash" || fail "the splash is not managed: $(describe "$splash")"
expect_at "$splash" "$(centred 584 264)" "the splash"
identified "$splash" "the splash" icon
pass "$wm: the splash is managed and shown, centred$where, with its class and icon"

# The hand-over: the main menu covers the work area, the splash is gone.
poll 20 has_window "$main_title" || missing "no main menu"
main=$(find_window "$main_title")
poll 5 gone_for_good "$splash" || fail "the splash stayed: $(describe "$splash")"
poll 5 shown "$main" || fail "the main menu is not managed: $(describe "$main")"
[[ $(work_area) == "$area_x $area_y $area_width $area_height" ]] \
  || fail "the work area changed under the program: $(work_area), was $area_x $area_y $area_width $area_height"
if [[ $main_tiled == yes ]]; then
  # Its tile, wherever that is, on the display; the same when restored.
  inside "$main" || fail "the main menu's tile is off the display: $(describe "$main")"
  cover=$(absolute "$main")
  identified "$main" "the main menu" icon
  pass "$wm: the main menu covers its tile ($cover), with its class and icon"
else
  expect_at "$main" "$cover" "the main menu"
  identified "$main" "the main menu" icon
  pass "$wm: the main menu covers the work area ($cover)$where, with its class and icon"
fi

# Character Moves: the grid comes centred through the notice.
click "$main" 78 238
poll 10 has_window "$grid_title" || missing "no selection grid"
grid=$(find_window "$grid_title")
poll 5 shown "$grid" || fail "the grid is not managed: $(describe "$grid")"
expect_at "$grid" "$(centred 401 364)" "the selection grid"
identified "$grid" "the selection grid"
poll 5 gone 'Loading\.\.\.Please Wait' || fail "the loading notice stayed"
pass "$wm: the selection grid opens centred$where"

# Omberl's page, from his portrait, lit by the pointer first: clicked again
# until it shows, as a click before the hover is painted lands on the plain
# portrait. Closed by its close mark, then opened again and closed by a
# close request; either way its window goes.
open_page() {
  local deadline=$((SECONDS + 10))
  point "$grid" 60 55
  until has_window "$page_title"; do
    ((SECONDS < deadline)) || missing "no fighter page"
    click "$grid" 60 55
    poll 2 has_window "$page_title" || true
  done
  page=$(find_window "$page_title")
  poll 5 shown "$page" || fail "the page is not managed: $(describe "$page")"
}
open_page
expect_at "$page" "$(centred 681 364)" "the fighter page"
identified "$page" "the fighter page"
click "$page" 669 8
poll 5 gone_for_good "$page" || fail "the close mark left the page: $(describe "$page")"
open_page
close_request "$page"
poll 5 gone_for_good "$page" || fail "a close request left the page: $(describe "$page")"
pass "$wm: a fighter page opens centred$where and closes by its close mark and by a close request"
# Escape, from the keyboard: the page opened has the focus, given by the
# window manager (the program takes it itself only where none runs). Weston's
# headless compositor has no keyboard.
if [[ $pointer == real ]]; then
  open_page
  focused() { [[ $(xdotool getwindowfocus) == "$page" ]]; }
  poll 5 focused || fail "the page opened has no focus: $(describe "$page"); the focus is on $(xdotool getwindowfocus)"
  xdotool key Escape
  poll 5 gone_for_good "$page" || fail "Escape left the page: $(describe "$page")"
  pass "$wm: the page opened has the focus and closes by Escape"
fi

# Minimize...: the walk loads every screen in one go, the last secrets page
# last, the notice before it; the grid's timer unloads the notice within
# 1.5 s. Then no window of the program is on the desktop: each is iconic
# (and hidden, where the window manager says so) or withdrawn.
hidden_supported=$(xprop -root _NET_SUPPORTED | grep -c _NET_WM_STATE_HIDDEN || true)
on_desktop() {
  local w state
  for w in $(search_windows --class "^$wm_class\$"); do
    state=$(wm_state "$w")
    case $state in
      Iconic) ((hidden_supported == 0)) || xprop -id "$w" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || echo "$w" ;;
      Withdrawn | "") [[ $(map_state "$w") == IsUnMapped ]] || echo "$w" ;;
      *) echo "$w" ;;
    esac
  done
}
last_of_walk='\[ Interactive Grimveil \] - \[ Stage Skirmal Kodes \] - \[ version 1\.0\.0 \]'
notice='Loading\.\.\.Please Wait'
loaded "$last_of_walk" && fail "the last secrets page is loaded before Minimize..."
click "$main" 68 560
poll 5 loaded "$last_of_walk" || missing "Minimize... did not load the last secrets page"
poll 5 unloaded "$notice" || fail "the walk's notice stayed: $(search_windows --name "^$notice\$" | tr '\n' ' ')"
# Weston's window manager iconifies nothing: it ignores WM_CHANGE_STATE
# (WM_STATE stays Normal). Nor do i3, bspwm, dwm, spectrwm and xmonad, which
# have no iconic state a client can ask for. There the main menu stays, as a
# window with a task-bar button is never withdrawn, with nothing to bring it
# back then; every other window goes.
expected_left=
[[ $wm == xwayland && $(wm_state "$main") == Normal ]] && expected_left=$main
case $wm in i3 | bspwm | dwm | spectrwm | xmonad) expected_left=$main ;; esac
left_as_expected() { [[ $(on_desktop | tr '\n' ' ') == "${expected_left:+$expected_left }" ]]; }
if ! poll 2 left_as_expected; then
  for w in $(on_desktop); do echo "on the desktop: $(describe "$w")" >&2; done
  fail "windows left on the desktop after Minimize...${expected_left:+ (the main menu alone expected)}"
fi
if [[ -n $expected_left ]]; then
  pass "$wm: after Minimize... only the main menu, which $wm does not iconify, is left on the desktop"
else
  pass "$wm: after Minimize... no window is left on the desktop"
fi

# Restored from the task bar, the main menu covers the work area again.
# xmonad, without EWMH, has no task bar to restore from; it left the main
# menu shown.
[[ $ewmh == no ]] || wmctrl -i -a "$main"
poll 5 shown "$main" || fail "the main menu was not restored: $(describe "$main")"
if [[ $main_tiled == yes ]]; then
  same_tile() { [[ $(absolute "$main") == "$cover" ]]; }
  poll 5 same_tile || fail "the restored main menu left its tile $cover: $(describe "$main")"
  pass "$wm: the main menu restored covers its tile again"
else
  poll 5 at "$main" "$cover" || expect_at "$main" "$cover" "the restored main menu"
  pass "$wm: the main menu restored from the task bar covers the work area$where"
fi

click "$main" 68 583
ends_with_status_0 "$app_pid"
forget "$app_pid"
[[ ! -s $work/guide.err ]] || fail "the program reported: $(cat "$work/guide.err")"
pass "$wm: Exit to System ends the program with status 0 in $((SECONDS - start)) s"
