# Shared by the Win32 layer's desktop tests: a private Xvfb (xvfb.sh), and a
# Wine prefix of the test's own, quiet, whose services start before the
# program so that they hold none of its pipes.
# shellcheck source=../real_window/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../real_window/xvfb.sh"
export WINEDEBUG=-all

# start_openbox_with_panel: openbox on a 1024 x 768 Xvfb, keeping the 40
# pixels along the bottom as a panel would, so that the work area is not
# the display.
start_openbox_with_panel() {
  start_xvfb 1024x768
  mkdir -p "$work/.config/openbox"
  cat >"$work/.config/openbox/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
</openbox_config>
XML
  start_openbox
}

# start_wine [prefix]: the prefix given, kept, or one made in the test's
# folder (about 20 s the first time), in the standard colour scheme: Wine's
# own differs (its button face is 245 245 245), and the windows' pixels are
# compared with what the headless desktop draws in the standard one.
start_wine() {
  export WINEPREFIX=${1:-$work/prefix}
  wine cmd /c exit >/dev/null 2>&1 || fail "Wine does not start in $WINEPREFIX"
  set_colors Window "255 255 255" WindowText "0 0 0" ActiveBorder "192 192 192" \
    ButtonFace "192 192 192" ButtonText "0 0 0"
}

# set_colors <name> "<r g b>" ...: entries of the user's colour scheme. A
# running Wine server keeps the scheme its programs read first, so it is
# stopped, and its services started again before any program of the test.
set_colors() {
  local file=$work/colors.reg
  { printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n'
    while (($# >= 2)); do
      printf '"%s"="%s"\r\n' "$1" "$2"
      shift 2
    done; } >"$file"
  wine reg import "$(winepath_of "$file")" >/dev/null 2>&1 || fail "could not set the colours: $(cat "$file")"
  stop_wine_server
  wineserver -w
  wine cmd /c exit >/dev/null 2>&1 || fail "Wine does not start again in $WINEPREFIX"
}

# The Windows path of a file, through the drive Z: a prefix maps to /.
winepath_of() { local p=${1//\//\\}; echo "Z:$p"; }

# keep_wine_server: the server stays between the test's programs, which then
# start in a fraction of a second; stopped by stop_wine_server or the clean-up.
keep_wine_server() {
  wineserver -p 60 >/dev/null 2>&1 &
  pids+=($!)
}
stop_wine_server() { wineserver -k >/dev/null 2>&1 || true; }
