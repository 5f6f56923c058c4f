#!/usr/bin/env bash
# The window-system contract's table against the Win32 layer, under Wine
# with openbox on a private Xvfb: without a window manager Wine neither
# iconifies nor maximises.
#   contract_wine.sh <contract .exe> [wine prefix]
# A missing prefix is made once, quietly (about 20 s); a given one is kept.
set -euo pipefail
contract=$1
here=$(dirname "$0")
# shellcheck source=../real_window/xvfb.sh
source "$here/../real_window/xvfb.sh"
export WINEDEBUG=-all
export WINEPREFIX=${2:-$work/prefix}
start_xvfb
start_openbox
# Wine's services keep the first process's standard error open: started
# here, with their output elsewhere, they hold no pipe of the test's.
wine cmd /c exit >/dev/null 2>&1 || fail "Wine does not start in $WINEPREFIX"
wineserver -p 60 >/dev/null 2>&1 &
pids+=($!)
wine "$contract" || fail "the contract under Wine and openbox"
pass "the contract under Wine and openbox"
wineserver -k >/dev/null 2>&1 || true
