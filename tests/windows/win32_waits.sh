#!/usr/bin/env bash
# The Win32 layer's waits where the system takes over the thread (a modal
# loop, the session's end), under Wine with openbox on a private Xvfb.
#   win32_waits.sh <win32_waits .exe> [wine prefix]
set -euo pipefail
waits=$1
here=$(dirname "$0")
# shellcheck source=../real_window/xvfb.sh
source "$here/../real_window/xvfb.sh"
export WINEDEBUG=-all
export WINEPREFIX=${2:-$work/prefix}
start_xvfb
start_openbox
wine cmd /c exit >/dev/null 2>&1 || fail "Wine does not start in $WINEPREFIX"
wineserver -p 60 >/dev/null 2>&1 &
pids+=($!)
wine "$waits" || fail "the waits under Wine and openbox"
pass "the waits under Wine and openbox"
wineserver -k >/dev/null 2>&1 || true
