#!/usr/bin/env bash
# A GoogleTest program of the Win32 layer (the contract's table, the waits
# where the system takes over the thread) under Wine with openbox on a
# private Xvfb: without a window manager Wine neither iconifies nor maximises.
#   gtest_wine.sh <test .exe> [wine prefix]
set -euo pipefail
program=$1
# shellcheck source=wine_desktop.sh
source "$(dirname "$0")/wine_desktop.sh"
start_xvfb
start_openbox
start_wine "${2:-}"
keep_wine_server
wine "$program" || fail "$(basename "$program") under Wine and openbox"
pass "$(basename "$program") under Wine and openbox"
stop_wine_server
