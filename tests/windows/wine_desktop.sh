# Shared by the Win32 layer's desktop tests: a private Xvfb (xvfb.sh), and a
# Wine prefix of the test's own, quiet, whose services start before the
# program so that they hold none of its pipes.
# shellcheck source=../real_window/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../real_window/xvfb.sh"
export WINEDEBUG=-all

# start_wine [prefix]: the prefix given, kept, or one made in the test's
# folder (about 20 s the first time).
start_wine() {
  export WINEPREFIX=${1:-$work/prefix}
  wine cmd /c exit >/dev/null 2>&1 || fail "Wine does not start in $WINEPREFIX"
}

# keep_wine_server: the server stays between the test's programs, which then
# start in a fraction of a second; stopped by stop_wine_server or the clean-up.
keep_wine_server() {
  wineserver -p 60 >/dev/null 2>&1 &
  pids+=($!)
}
stop_wine_server() { wineserver -k >/dev/null 2>&1 || true; }
