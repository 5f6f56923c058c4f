#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix WINEPREFIX names, making
# the prefix on the first run: wine-run.sh <program.exe> [arguments]
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix to run in}"
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# Neither Mono nor Gecko is wanted: without this, making the prefix asks to
# download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
mkdir -p "$WINEPREFIX"
{
  # One caller at a time makes the prefix and starts the server; what is
  # started here must not inherit the lock, or the server would hold it.
  flock 9
  # A server that stays a minute after the last program, so that the next
  # one starts at once; one already running answers 2.
  wineserver -p60 9>&- </dev/null >/dev/null 2>&1 || true
  # The first program of a server starts Wine's services, which keep that
  # program's output open for as long as they run: a caller reading it
  # through a pipe (ctest) would wait for them. Started here, they hold
  # nothing of the caller's. This also makes the prefix, once.
  wine cmd /c exit 9>&- </dev/null >/dev/null 2>&1
} 9>"$WINEPREFIX.lock"
exec wine "$@"
