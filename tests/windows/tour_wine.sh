#!/usr/bin/env bash
# The guide itself on a real desktop under Wine: openbox on a private Xvfb,
# a bottom margin of 40 px standing for a task bar that narrows the work
# area to 1024 x 728.
#   tour_wine.sh <grimveil-guide.exe> <xpixel> <gallery folder> <splash layout header> [wine prefix]
# Checks: the splash is centred on the work area with its caption; the main
# menu is maximised over the work area and shows the pixels the headless
# renderer draws (the gallery's); Character Moves opens the grid centred; a
# portrait opens its fighter's page, centred, drawn as headless, and Escape
# closes it; the first secrets page, with its rules in a system colour, is
# drawn as headless; Minimize... leaves no window of the guide on screen; restored
# from outside, the main menu comes back maximised; Exit to System ends the
# program with status 0.
set -euo pipefail
guide=$1
xpixel=$2
gallery=$3
splash_layout=$4
here=$(dirname "$0")
# shellcheck source=wine_desktop.sh
source "$here/wine_desktop.sh"
start_openbox_with_panel
start_wine "${5:-}"
keep_wine_server

splash_title=$(sed -n 's/^ *\.caption = "\(.*\)",$/\1/p' "$splash_layout" | head -n1)
[[ -n $splash_title ]] || fail "no caption in $splash_layout"
main_title="Interactive Grimveil v2"
grid_title='\[ Grimveil Interactive: Selection Screen \] - \[ version 1\.0\.0 \]'
page_title='\[ Interactive Grimveil \] - \[ Omberl \] - \[ version 1\.0\.0 \]'

absolute() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
covers() { [[ $(absolute "$1") == "$2" ]]; }
seen() { echo "windows: $(wmctrl -lG 2>&1 | tr '\n' ';') $(program_report "$guide_pid")"; }
# centred <w> <h> on the work area 0 0 1024 728.
centred() { echo "$(((1024 - $1) / 2)) $(((728 - $2) / 2)) $1 $2"; }

# png_raw <png> <w> <h> <file>: the PNG's top-left w x h as raw RGB, as
# xpixel captures; from an 8-bit RGB or RGBA PNG.
png_raw() {
  python3 - "$@" <<'PY2'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        assert depth == 8 and colour in (2, 6) and interlace == 0, "unsupported PNG"
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
bpp = 3 if colour == 2 else 4
raw, stride, out, prev = zlib.decompress(idat), w * bpp, bytearray(), bytearray(w * bpp)
cw, ch = int(sys.argv[2]), int(sys.argv[3])
assert cw <= w and ch <= h, "the PNG is smaller than the window"
for y in range(ch):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    for x in range(cw):
        out += line[x * bpp:x * bpp + 3]
    prev = line
open(sys.argv[4], "wb").write(out)
PY2
}
# drawn_as <png> <x y w h>: the screen's rectangle is the PNG's top-left.
drawn_as() {
  png_raw "$1" "$4" "$5" "$work/expected.rgb" || return 1
  "$xpixel" capture "$2" "$3" "$4" "$5" "$work/seen.rgb" && cmp -s "$work/seen.rgb" "$work/expected.rgb"
}
# what_differs: how many pixels differ, and the first, for a failure's message.
what_differs() {
  python3 - "$work/expected.rgb" "$work/seen.rgb" "$1" <<'PY2'
import sys
a, b, w = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read(), int(sys.argv[3])
if len(a) != len(b):
    print(f"{len(b)} bytes captured, {len(a)} drawn")
    sys.exit()
diff = [i // 3 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]]
if diff:
    i = diff[0]
    print(f"{len(diff)} pixels differ, the first at ({i % w}, {i // w}): drawn {tuple(a[3 * i:3 * i + 3])}, shown {tuple(b[3 * i:3 * i + 3])}")
PY2
}

wine "$guide" >"$work/guide.out" 2>"$work/guide.err" &
guide_pid=$!
pids+=("$guide_pid")

# The splash, 584 x 264, centred on the work area, not the display.
poll 30 has_window "$splash_title" || fail "no splash named '$splash_title': $(seen)"
splash=$(window_named "$splash_title")
poll 10 covers "$splash" "$(centred 584 264)" || fail "the splash at $(absolute "$splash"), not $(centred 584 264): $(seen)"
pass "the splash '$splash_title' is centred on the work area"

# The main menu maximised over the work area, drawn as headless: artwork
# points and the black beyond it.
poll 30 has_window "$main_title" || fail "no main menu: $(seen)"
main=$(window_named "$main_title")
poll 10 covers "$main" "0 0 1024 728" || fail "the main menu at $(absolute "$main"), not the work area 0 0 1024 728: $(seen)"
poll 10 drawn_as "$gallery/Main001.png" 0 0 1024 728 ||
  fail "the main menu is not drawn as headless: $(what_differs 1024)"
pass "the main menu is maximised over the work area, drawn as headless"

# Character Moves: the grid centred.
xdotool mousemove 78 238 click 1
poll 15 has_window "$grid_title" || fail "no selection grid: $(seen)"
grid=$(window_named "$grid_title")
grid_at=$(centred 401 364)
poll 10 covers "$grid" "$grid_at" || fail "the grid at $(absolute "$grid"), not $grid_at: $(seen)"
pass "the selection grid opens centred on the work area"

# Omberl's portrait opens his page, lit by the pointer first: clicked again
# until it shows, as a click before the hover is painted lands on the plain
# portrait.
read -r gx gy _ <<<"$grid_at"
xdotool mousemove $((gx + 60)) $((gy + 55))
deadline=$((SECONDS + 15))
until has_window "$page_title"; do
  ((SECONDS < deadline)) || fail "no fighter page: $(seen)"
  xdotool click 1
  poll 2 has_window "$page_title" || true
done
page=$(window_named "$page_title")
page_at=$(centred 681 364)
poll 10 covers "$page" "$page_at" || fail "the page at $(absolute "$page"), not $page_at: $(seen)"
read -r px py _ <<<"$page_at"
poll 10 drawn_as "$gallery/MovesOmberl.png" "$px" "$py" 681 364 ||
  fail "the page is not drawn as headless: $(what_differs 681)"
pass "a portrait opens its fighter's page centred, drawn as headless"
# Wine may give the page a new X window as it settles: the one shown now.
page=$(window_named "$page_title")
[[ -n $page ]] || fail "the page went before Escape: $(seen)"
# Through the keyboard to the focused window: sent to the page itself, the
# key's release would meet a window the press has already closed.
xdotool windowactivate --sync "$page" >/dev/null 2>&1 || true
focused() { [[ $(xdotool getwindowfocus) == "$page" ]]; }
poll 10 focused || fail "the page does not get the focus: $(xdotool getwindowfocus) $(seen)"
xdotool key Escape
page_gone() { ! xwininfo -id "$page" >/dev/null 2>&1 || ! has_window "$page_title"; }
poll 10 page_gone || fail "Escape left the page: $(seen)"
pass "Escape closes the page"

# The first secrets page, whose rules are painted in a system colour (the
# active border): drawn as headless, in the prefix's standard scheme. Its
# close mark closes it.
secrets_title='\[ Interactive Grimveil \] - \[ Basic Secrets \] - \[ version 1\.0\.0 \]'
xdotool mousemove 74 274 click 1
poll 15 has_window "$secrets_title" || fail "no secrets page: $(seen)"
poll 10 drawn_as "$gallery/Secrets001.png" $(centred 612 460) ||
  fail "the secrets page is not drawn as headless: $(what_differs 612)"
read -r sx sy _ <<<"$(centred 612 460)"
xdotool mousemove $((sx + 600)) $((sy + 10)) click 1
secrets_gone() { ! has_window "$secrets_title"; }
poll 10 secrets_gone || fail "the close mark left the secrets page: $(seen)"
pass "the first secrets page, its rules in the scheme's colour, is drawn as headless"

# Minimize...: no window of the guide is left on screen.
# Wine names the windows' class after the program; the main menu is one.
class=$(basename "$guide"); class=${class,,}  # Wine lowercases it
on_screen() { search_windows --onlyvisible --classname "^${class//./\\.}\$"; }
# Polled, as the windows settle once the page has gone; matched without a
# pipe, whose reader stopping at the first match could cut the search short.
main_listed() { [[ $'\n'$(on_screen)$'\n' == *$'\n'"$main"$'\n'* ]]; }
poll 10 main_listed ||
  fail "the main menu $main is not among the windows of class $class: $(on_screen | tr '\n' ' ')$(xprop -id "$main" WM_CLASS) $(seen)"
xdotool mousemove 68 560 click 1
none_on_screen() { [[ -z $(on_screen) ]]; }
poll 10 none_on_screen ||
  fail "windows of the guide on screen after Minimize...: $(for w in $(on_screen); do xdotool getwindowname "$w"; done | tr '\n' ';') $(seen)"
pass "Minimize... leaves no window of the guide on screen"

# Restored from outside, as from its task-bar button: maximised again.
wmctrl -a "$main_title"
poll 10 has_window "$main_title" || fail "the main menu was not restored: $(seen)"
poll 10 covers "$main" "0 0 1024 728" || fail "restored: $(absolute "$main"), not the work area 0 0 1024 728: $(seen)"
pass "the main menu restored comes back maximised over the work area"

# Exit to System.
xdotool mousemove 68 583 click 1
ends_with_status_0 "$guide_pid"
pass "Exit to System ends the program with status 0"
stop_wine_server
