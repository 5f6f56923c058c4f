#!/usr/bin/env bash
# The window-system contract's table against the X layer, on a private Xvfb:
# bare, then under a window manager, which answers maps and maximising.
#   contract_x.sh <contract-x binary>
set -euo pipefail
contract=$1
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb
"$contract" || fail "the contract on a bare X server"
pass "the contract on a bare X server"
start_openbox
"$contract" || fail "the contract under openbox"
pass "the contract under openbox"
