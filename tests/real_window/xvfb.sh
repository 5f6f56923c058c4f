# Shared by the real-window scripts: a private Xvfb, helpers to wait and
# report, and one clean-up that stops by PID whatever the script started.
# Sourcing scripts set `pids+=(...)` for what they start themselves.
work=$(mktemp -d)
pids=()

# Only a process that is still this script's own child: a number already
# waited for may have been given to another test's process since. A
# subshell started with & compares with its own number, not the script's.
cleanup() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    [[ -n $pid && $(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ') == "$BASHPID" ]] && kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

# poll <seconds> <command...>: retries until the command succeeds.
poll() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# Starts Xvfb on a free display, 1024 x 768 unless told, and exports DISPLAY.
# It keeps what clients set on the root window (resources) when the last
# of them goes. Further arguments go to Xvfb.
start_xvfb() {
  # A file of its own each time: a second server must not be read off the first's.
  local number
  number=$(mktemp -p "$work" display.XXXXXX)
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset "${@:2}" 3>"$number" 2>"$work/xvfb.log" &
  pids+=($!)
  poll 20 test -s "$number" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$number")"
}

# search_windows <xdotool search arguments>: the ids found. A window that
# goes while xdotool walks the tree makes it end at an X error (BadWindow)
# with part of the answer, or none: that search is no answer, and is made
# again. Status 1 when nothing matches.
search_windows() {
  local out status _
  for _ in 1 2 3 4 5 6 7 8; do
    status=0
    out=$(xdotool search "$@" 2>"$work/search.err") || status=$?
    if ! grep -q "X Error" "$work/search.err"; then
      [[ -z $out ]] || echo "$out"
      return "$status"
    fi
  done
  fail "xdotool search $* failed: $(cat "$work/search.err")"
}
# The id of the visible window whose title matches a regular expression;
# nothing, and status 0, when there is none: under pipefail the search's 1
# would end a script at `w=$(window_named ...)` before it could say why.
window_named() { { search_windows --onlyvisible --name "^$1\$" || true; } | head -n1; }
has_window() { [[ -n $(window_named "$1") ]]; }
# "x y w h" of a window id.
geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# await_end <pid> <seconds>: waits for a process to end; fails unless it did.
await_end() {
  local pid=$1 _
  for _ in $(seq 1 $(($2 * 20))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  ! kill -0 "$pid" 2>/dev/null
}

# Waits up to 10 s for a process to end and fails unless its status is 0.
ends_with_status_0() {
  local pid=$1 status=0
  await_end "$pid" 10 || fail "still running"
  wait "$pid" || status=$?
  ((status == 0)) || fail "exit status $status: $(cat "$work/guide.err" 2>/dev/null)"
}

# What the program was doing when a window it should have shown is missing.
program_report() {
  local pid=$1
  echo "running: $(kill -0 "$pid" 2>/dev/null && echo yes || echo no)"
  echo "stderr: $(cat "$work/guide.err" 2>/dev/null)"
  echo "windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' ,)"
  if command -v gdb >/dev/null && kill -0 "$pid" 2>/dev/null; then
    gdb -p "$pid" -batch -ex "thread apply all bt" 2>/dev/null | grep -E '^#' | head -n 25
  fi
}

# Starts openbox and returns the moment it answers as a window manager
# (wmctrl -m), before it has settled: sets wm_pid.
start_openbox_unsettled() {
  HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  pids+=("$wm_pid")
  local deadline=$((SECONDS + 10))
  until wmctrl -m >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "the window manager did not start: $(cat "$work/wm.log")"
    kill -0 "$wm_pid" 2>/dev/null || fail "the window manager ended: $(cat "$work/wm.log")"
    sleep 0.01
  done
}
# openbox 3.6 reads the events that come while it starts into a queue of its
# own, then sleeps until the next event reaches its connection: a map request
# among them waits for any later event. On a desktop something always comes;
# here a change of a root property is that event.
wake_openbox() { xprop -root -f _GRIMVEIL_TEST_POKE 8s -set _GRIMVEIL_TEST_POKE x; }
# Starts openbox and returns once it manages windows from its event loop: a
# probe window (xev's) is managed, then closed and unmanaged. Sets wm_pid.
start_openbox() {
  start_openbox_unsettled
  xev -name grimveil-probe >/dev/null 2>&1 &
  local probe=$!
  pids+=("$probe")
  poll 10 probe_managed || fail "openbox did not manage a probe window: $(wmctrl -l 2>&1) $(cat "$work/wm.log")"
  kill "$probe"
  wait "$probe" 2>/dev/null || true
  poll 10 probe_unmanaged || fail "openbox kept a closed probe window: $(wmctrl -l 2>&1)"
}
probe_managed() { wake_openbox && wmctrl -l | grep -q " grimveil-probe\$"; }
probe_unmanaged() { ! wmctrl -l | grep -q " grimveil-probe\$"; }
# Stops the openbox started by either function above and waits for its end.
stop_openbox() {
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
}

# now_ms: the wall clock in milliseconds, for deadlines and timings under a second.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# poll_ms <milliseconds> <command...>: poll, for deadlines under a second.
poll_ms() {
  local deadline=$(($(now_ms) + $1)); shift
  until "$@" >/dev/null 2>&1; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.02
  done
}
