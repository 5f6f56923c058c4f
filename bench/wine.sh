#!/usr/bin/env bash
# The Windows program under Wine on a private Xvfb: start to first frame
# against the bare Win32 program, alternately, and idle CPU with the main
# menu shown. One Wine server is kept running through the runs (wineserver
# -p), its services started once, so that Wine's own start-up is paid before
# the first run and not in any of them; the prefix is the bench's own,
# beside the Windows build, made at its first run.
#   wine.sh <build-dir> <windows-build-dir>
set -euo pipefail
build=$1
windows=$(cd "$2" && pwd)
# shellcheck source=../tests/real_window/xvfb.sh
source "$(dirname "$0")/../tests/real_window/xvfb.sh"
start_xvfb
export WINEPREFIX=$windows/bench-wineprefix WINEDEBUG=-all
# No Mono or Gecko prompts; no menu entries written into the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$WINEPREFIX"
# In the foreground: the script execs the server, so this is its process.
wineserver -f -p >/dev/null 2>&1 &
server_pid=$!
pids+=("$server_pid")
trap 'wineserver -k >/dev/null 2>&1 || true; cleanup' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1 || fail "Wine does not start in $WINEPREFIX"
# The first window of the session starts Wine's desktop process (explorer):
# paid here, by an untimed run of the bare program, not by the first timed one.
"$build/first_frame" wine "$windows/bare_win32.exe" </dev/null >/dev/null || fail "the bare program showed no frame"

# As bench/run.sh times the X programs, alternately. Without a terminal on
# their input: Wine gives a console program started from one a console host
# of its own, which the guide, a window program, would not pay.
for _ in $(seq 1 9); do
  sleep 1; "$build/first_frame" wine "$windows/grimveil-guide.exe" </dev/null | sed 's/^/guide /'
  sleep 1; "$build/first_frame" wine "$windows/bare_win32.exe" </dev/null | sed 's/^/floor /'
done | tee "$work/starts"
(($(grep -c ' ms$' "$work/starts") == 18)) || fail "not every run showed a frame: $(cat "$work/starts")"
times() { grep "^$1 " "$work/starts" | awk '{ print $(NF - 1) }' | sort -n; }
median() { times "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The fastest too, and the median of each guide run's ratio to the floor
# run beside it: on a busy machine the runs wait for a core, and the wait
# drifts less between neighbours than across the whole bench.
pairs=$(awk '{ v[NR] = $(NF - 1) } END { for (i = 1; i < NR; i += 2) print v[i] / v[i + 1] }' "$work/starts" |
  sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
awk -v g="$(median guide)" -v f="$(median floor)" -v gf="$(times guide | head -n1)" -v ff="$(times floor | head -n1)" -v p="$pairs" \
  'BEGIN { printf "under Wine, start to first frame, median of 9: guide %.1f ms, bare Win32 %.1f ms, ratio %.2f x (aim: within 1.5 x); fastest %.1f ms and %.1f ms, %.2f x; median ratio of neighbouring runs %.2f x\n", g, f, g / f, gf, ff, gf / ff, p }'

# The program's own process (wine execs into it) and the server, which
# answers every call the program makes to the window system: the server's
# time first with no program running, what Wine's own services cost.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
server_before=$(ticks "$server_pid")
sleep 5
server_alone=$(($(ticks "$server_pid") - server_before))
wine "$windows/grimveil-guide.exe" </dev/null >/dev/null 2>"$work/guide.err" &
app_pid=$!
pids+=("$app_pid")
# Past the hand-over: the main menu shown, the splash gone, a second to settle.
poll 20 has_window "Interactive Grimveil v2" || fail "no main menu: $(program_report "$app_pid")"
splash_gone() { ! has_window "Orvelle Created"; }
poll 20 splash_gone || fail "the splash stayed: $(program_report "$app_pid")"
sleep 1
kill -0 "$server_pid" 2>/dev/null || fail "the Wine server kept for the runs ended"
app_before=$(ticks "$app_pid")
server_before=$(ticks "$server_pid")
sleep 5
app_after=$(ticks "$app_pid")
awk -v t=$((app_after - app_before)) -v hz="$hz" \
  'BEGIN { printf "under Wine, idle CPU with the main menu shown: %.1f %% over 5 s (aim: 0.0 %%)\n", 100 * t / hz / 5 }'
awk -v t=$(($(ticks "$server_pid") - server_before)) -v alone="$server_alone" -v hz="$hz" \
  'BEGIN { printf "  and the Wine server meanwhile: %.1f %% (%.1f %% with no program running)\n", 100 * t / hz / 5, 100 * alone / hz / 5 }'
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
