#!/usr/bin/env bash
# The X server stops (SIGSTOP) under the program: at start-up, just after it
# connected; while the splash letters are drawn; just before the splash hands
# over to the main menu. Whatever it then waits on, the program says in one
# line that the server did not answer within 10 s and ends with status 1;
# SIGTERM or SIGINT during the stall end it at once with status 0, silently.
# A stall shorter than that is waited out.
# Each case waits the real 10 s: the deadline cannot be set from outside.
# With no-shm the server offers no shared memory, and the hand-over's
# picture goes in requests larger than the socket holds: the program then
# waits on a write, not a reply.
#   stalled_server.sh <grimveil-guide> startup|splash|handover [no-shm]
set -euo pipefail
guide=$1 when=$2 shm=${3:-}
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
name=grimveil-guide
stopped=()
# A stopped server ignores SIGTERM until it is let go on.
let_go_and_clean_up() {
  local s
  for s in "${stopped[@]}"; do kill -CONT "$s" 2>/dev/null || true; done
  cleanup
}
trap let_go_and_clean_up EXIT

# What the program is doing, without asking the stopped server.
state_of() {
  echo "running: $(kill -0 "$1" 2>/dev/null && echo yes || echo no);" \
    "syscall: $(cut -d' ' -f1 "/proc/$1/syscall" 2>/dev/null);" \
    "stderr: $(cat "$work/guide.err" 2>/dev/null)"
}
# In poll(2) (7 on x86-64): a wait for the server. The loop's own sleep is
# a ppoll, and the program is not waiting on the server there.
waits_on_server() { [[ $(cut -d' ' -f1 "/proc/$1/syscall" 2>/dev/null) == 7 ]]; }

# At start-up the moment is caught by a relay between the program and
# Xvfb: it passes the connection's set-up, and stops Xvfb as the program's
# first request comes. The program reaches it by TCP on a free display.
start_relay() {
  python3 - "$xvfb_pid" "/tmp/.X11-unix/X${DISPLAY#:}" "$work/relay" <<'EOF' 2>"$work/relay.err" &
import os, select, signal, socket, sys
xvfb, path, out = int(sys.argv[1]), sys.argv[2], sys.argv[3]
listener = None
for n in range(100, 400):
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", 6000 + n))
    except OSError:
        s.close()
        continue
    listener = s
    break
if listener is None:
    sys.exit("no free display number")
listener.listen(1)
with open(out + ".tmp", "w") as f:
    f.write(f"{n}\n")
os.rename(out + ".tmp", out)
client = listener.accept()[0]
server = socket.socket(socket.AF_UNIX)
server.connect(path)
answered = stopped = False
while True:
    ready = select.select([client, server], [], [])[0]
    if server in ready:
        data = server.recv(65536)
        if not data:
            break
        client.sendall(data)
        answered = True
    if client in ready:
        data = client.recv(65536)
        if not data:
            break
        if answered and not stopped:
            os.kill(xvfb, signal.SIGSTOP)
            stopped = True
        server.sendall(data)
EOF
  pids+=($!)
  poll 10 test -s "$work/relay" || fail "the relay did not start: $(cat "$work/relay.err")"
  local number
  number=$(cat "$work/relay")
  export DISPLAY="127.0.0.1:$number"
}

server_stopped() { [[ $(ps -o stat= -p "$xvfb_pid") == T* ]]; }

# stall <signal to send once the program waits on the stopped server, or ->
stall() {
  local signal=$1 started status=0 took
  rm -f "$work/relay"
  if [[ $shm == no-shm ]]; then start_xvfb 1024x768 -extension MIT-SHM; else start_xvfb; fi
  xvfb_pid=${pids[-1]}
  stopped+=("$xvfb_pid")
  [[ $when != startup ]] || start_relay
  # A background job of a script starts with SIGINT ignored: undo that.
  env --default-signal=INT "$guide" </dev/null 2>"$work/guide.err" &
  local pid=$!
  pids+=("$pid")
  case $when in
    startup) poll 10 server_stopped || fail "the relay never stopped the server: $(state_of "$pid")" ;;
    splash | handover)
      poll 20 has_window "Orvelle Created" || fail "no splash: $(program_report "$pid")"
      # Letters come every 500 ms from the splash's load, the last at
      # 3500 ms; the main menu 5500 ms after it. The splash is seen a little
      # after its load: the hand-over's stop leaves it room.
      if [[ $when == splash ]]; then sleep 1.2; else sleep 4.5; fi
      kill -STOP "$xvfb_pid"
      ;;
  esac
  poll 10 waits_on_server "$pid" || fail "$when: never waited on the stopped server: $(state_of "$pid")"
  started=$(now_ms)
  if [[ $signal != - ]]; then
    kill "-$signal" "$pid"
    await_end "$pid" 1 || fail "$when: still running 1 s after SIG$signal: $(state_of "$pid")"
    wait "$pid" || status=$?
    took=$(($(now_ms) - started))
    ((status == 0)) || fail "$when: status $status after SIG$signal: $(cat "$work/guide.err")"
    [[ ! -s $work/guide.err ]] || fail "$when: said after SIG$signal: $(cat "$work/guide.err")"
    pass "$when: SIG$signal in the stall ends the program with status 0 after $took ms"
  else
    await_end "$pid" 13 || fail "$when: still running 13 s into the stall: $(state_of "$pid")"
    wait "$pid" || status=$?
    took=$(($(now_ms) - started))
    ((took >= 9000)) || fail "$when: ended $took ms into the stall, before the deadline: $(cat "$work/guide.err")"
    ((status == 1)) || fail "$when: status $status after the deadline: $(cat "$work/guide.err")"
    local expected="$name: the X server at DISPLAY=$DISPLAY did not answer within 10 s"
    [[ $(cat "$work/guide.err") == "$expected" ]] || fail "$when: said $(cat -A "$work/guide.err"), not: $expected"
    pass "$when: one line and status 1, $took ms into the stall"
  fi
  kill -CONT "$xvfb_pid"
}

# A stall shorter than the deadline is waited out: the program goes on to
# the main menu, silently.
brief_stall() {
  start_xvfb
  xvfb_pid=${pids[-1]}
  stopped+=("$xvfb_pid")
  "$guide" </dev/null 2>"$work/guide.err" &
  local pid=$!
  pids+=("$pid")
  poll 20 has_window "Orvelle Created" || fail "no splash: $(program_report "$pid")"
  sleep 1.2
  kill -STOP "$xvfb_pid"
  poll 10 waits_on_server "$pid" || fail "brief stall: never waited on the stopped server: $(state_of "$pid")"
  sleep 2
  kill -CONT "$xvfb_pid"
  poll 20 has_window "Interactive Grimveil v2" || fail "no main menu after a 2 s stall: $(program_report "$pid")"
  [[ ! -s $work/guide.err ]] || fail "said after a 2 s stall: $(cat "$work/guide.err")"
  pass "a 2 s stall in the splash is waited out: the main menu came"
}

case $when in
  startup) stall TERM ;;
  splash)
    brief_stall
    stall INT
    ;;
  handover) stall TERM ;;
  *) fail "no such moment: $when" ;;
esac
stall -
