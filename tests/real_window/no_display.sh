#!/usr/bin/env bash
# Displays the program cannot serve: none named, none at the name, a server
# that refuses us, one that never answers, one with no 24-bit visual, and a
# Wayland compositor without Xwayland. Each time the program says what is
# wrong in one line on stderr, writes nothing on stdout and ends with
# status 1, neither by a signal nor late. SIGTERM or SIGINT while it waits
# on a silent server end it at once, with status 0 and nothing said.
#   no_display.sh <grimveil-guide>
set -euo pipefail
guide=$1
here=$(dirname "$0")
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"

# xvfb_number <variable> <Xvfb options...>: starts an Xvfb on a free display
# and sets the variable to its number.
xvfb_number() {
  local variable=$1 number
  shift
  number=$(mktemp -p "$work" display.XXXXXX)
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$number" 2>>"$work/xvfb.log" &
  pids+=($!)
  poll 20 test -s "$number" || fail "Xvfb $* did not start: $(cat "$work/xvfb.log")"
  printf -v "$variable" '%s' "$(head -n1 "$number")"
}
cookie() { od -An -tx1 -N16 /dev/urandom | tr -d ' \n'; }

# A server that refuses us: it knows one cookie, the program offers another
# or none.
: >"$work/server.auth"
: >"$work/other.auth"
: >"$work/no.auth"
xauth -q -f "$work/server.auth" add :0 . "$(cookie)" || fail "xauth could not write a cookie"
xvfb_number refusing -auth "$work/server.auth"
xauth -q -f "$work/other.auth" add ":$refusing" . "$(cookie)" || fail "xauth could not write a cookie"

xvfb_number eight_bit -screen 0 800x600x8

# Three display numbers held by lock files, as X servers hold theirs, so
# that no Xvfb takes them meanwhile: one with a listener that accepts
# connections and never answers, on both the abstract and the file socket a
# client may try; one that refuses every client with a reason full of
# terminal escapes; one with nothing at all. A line in asked for each client
# that has sent its greeting to the silent one, and so waits for the answer
# that never comes.
python3 - "$work/displays" "$work/asked" <<'EOF' 2>"$work/listener.err" &
import os, signal, socket, sys

held = []

def release(*_):
    for path in held:
        try:
            os.unlink(path)
        except OSError:
            pass
    os._exit(0)

signal.signal(signal.SIGTERM, release)

def hold(n, listen):
    lock = f"/tmp/.X{n}-lock"
    try:
        fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
    except FileExistsError:
        return None
    os.write(fd, b"%10d\n" % os.getpid())
    os.close(fd)
    held.append(lock)
    path = f"/tmp/.X11-unix/X{n}"
    sockets = []
    try:
        if os.path.exists(path):
            raise OSError("in use")
        for address in ("\0" + path, path) if listen else ("\0" + path,):
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.bind(address)
            sockets.append(s)
        if listen:
            held.append(path)
        else:
            sockets[0].close()  # bound only to check that no server has it
            sockets = []
    except OSError:
        for s in sockets:
            s.close()
        if listen and path in held:
            held.remove(path)
        os.unlink(lock)
        held.remove(lock)
        return None
    for s in sockets:
        s.listen(8)
    return n, sockets

os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
silent = nothing = hostile = None
for n in range(90, 400):
    if silent is None:
        silent = hold(n, True)
    elif hostile is None:
        hostile = hold(n, True)
    elif nothing is None:
        nothing = hold(n, False)
    else:
        break
if silent is None or nothing is None or hostile is None:
    sys.exit("no free display numbers")
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(f"{silent[0]} {nothing[0]} {hostile[0]}\n")
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
import select
# A failed set-up: status 0, the reason's length, protocol 11.0, the
# reason's length in words, the reason padded to a word.
reason = b"\x1b]0;owned\x07no \x1b[31mentry\x9b2J"
padded = reason + b"\0" * (-len(reason) % 4)
refusal = bytes([0, len(reason)]) + (11).to_bytes(2, "little") + (0).to_bytes(2, "little") \
    + (len(padded) // 4).to_bytes(2, "little") + padded
listening, accepted, greeted = silent[1] + hostile[1], [], set()
refusing = set()
while True:
    ready, _, _ = select.select(listening + accepted, [], [])
    for s in ready:
        if s in listening:
            accepted.append(s.accept()[0])
            if s in hostile[1]:
                refusing.add(accepted[-1])
        elif s in refusing:
            s.recv(4096)
            s.sendall(refusal)
            accepted.remove(s)
            refusing.discard(s)
            s.close()
        elif not s.recv(4096):
            accepted.remove(s)
            s.close()
        elif s not in greeted:
            greeted.add(s)
            with open(sys.argv[2], "a") as f:
                f.write("greeted\n")
EOF
pids+=($!)
poll 10 test -s "$work/displays" || fail "no silent listener: $(cat "$work/listener.err")"
read -r silent nothing hostile <"$work/displays"

# A Wayland compositor with no X server beside it.
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime weston --backend=headless-backend.so --socket=grimveil-test --no-config \
  >"$work/weston.log" 2>&1 &
pids+=($!)
poll 20 test -S "$work/runtime/grimveil-test" || fail "weston did not start: $(tail -n 5 "$work/weston.log")"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# How many clients have greeted the silent server so far.
greetings() { if [[ -f $work/asked ]]; then wc -l <"$work/asked"; else echo 0; fi; }
greeted_since() { (($(greetings) > $1)); }

# check <what> <signal sent once the program waits on the silent server, or ->
#       <least>-<most ms>
#       <the line expected, or nothing> <environment...>
# Says what went wrong and counts it, so that one run shows every case.
failures=0
check() {
  local what=$1 signal=$2 least=${3%-*} most=${3#*-} expected=$4
  shift 4
  local start status=0 took greeted
  wrong() { echo "FAIL: $what: $*" >&2; failures=$((failures + 1)); }
  greeted=$(greetings)
  start=$(now_ms)
  # A background job of a script starts with SIGINT ignored: undo that.
  env --default-signal=INT "$@" "$guide" </dev/null >"$work/out" 2>"$work/err" &
  local pid=$!
  pids+=("$pid")
  if [[ $signal != - ]]; then
    # The signal comes once the program waits on the silent server.
    if ! poll 5 greeted_since "$greeted"; then
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      wrong "never greeted the silent server"
      return
    fi
    kill -0 "$pid" 2>/dev/null || { wrong "ended before the signal: $(cat "$work/err")"; return; }
    start=$(now_ms)
    kill "-$signal" "$pid"
  fi
  while kill -0 "$pid" 2>/dev/null && (($(now_ms) - start <= most)); do sleep 0.02; done
  took=$(($(now_ms) - start))
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    wrong "still running after $most ms"
    return
  fi
  wait "$pid" || status=$?
  ((took >= least)) || { wrong "ended after $took ms, before $least ms: $(cat "$work/err")"; return; }
  ((status < 128)) || { wrong "ended by signal $((status - 128))"; return; }
  [[ ! -s $work/out ]] || { wrong "wrote to stdout: $(head -c 300 "$work/out")"; return; }
  if [[ -z $expected ]]; then
    ((status == 0)) || { wrong "status $status: $(cat "$work/err")"; return; }
    [[ ! -s $work/err ]] || { wrong "said: $(cat "$work/err")"; return; }
    pass "$what: status 0 after $took ms, nothing said"
  else
    ((status == 1)) || { wrong "status $status: $(cat "$work/err")"; return; }
    [[ $(cat "$work/err") == "$expected" && $(wc -l <"$work/err") == 1 ]] \
      || { wrong "said: $(cat -A "$work/err"), not: $expected"; return; }
    pass "$what: status 1 after $took ms: $expected"
  fi
}

name=grimveil-guide
# What a user of the installed program can do about it: no Makefile there.
what_to_do="start it from a graphical desktop session, or set DISPLAY to a running X server's display"
silent_env="-u WAYLAND_DISPLAY DISPLAY=:$silent"
while IFS='|' read -r what signal window expected environment; do
  read -r -a environment <<<"$environment"
  check "$what" "$signal" "$window" "$expected" "${environment[@]}"
done <<EOF
DISPLAY unset|-|0-3000|$name: no display to open windows on (DISPLAY is not set); $what_to_do|-u DISPLAY -u WAYLAND_DISPLAY
DISPLAY naming no server|-|0-3000|$name: no display to open windows on (no X server at DISPLAY=:$nothing); $what_to_do|-u WAYLAND_DISPLAY DISPLAY=:$nothing
a refusal full of terminal escapes|-|0-3000|$name: the X server at DISPLAY=:$hostile refused the connection: \\x1b]0;owned\\x07no \\x1b[31mentry\\x9b2J|-u WAYLAND_DISPLAY DISPLAY=:$hostile
a cookie the server does not know|-|0-3000|$name: the X server at DISPLAY=:$refusing refused the connection: Invalid MIT-MAGIC-COOKIE-1 key|-u WAYLAND_DISPLAY DISPLAY=:$refusing XAUTHORITY=$work/other.auth
no cookie for a server that wants one|-|0-3000|$name: the X server at DISPLAY=:$refusing refused the connection: Authorization required, but no authorization protocol specified|-u WAYLAND_DISPLAY DISPLAY=:$refusing XAUTHORITY=$work/no.auth
SIGTERM while a server says nothing|TERM|0-1000||$silent_env
SIGINT while a server says nothing|INT|0-1000||$silent_env
a server that says nothing|-|9500-12000|$name: the X server at DISPLAY=:$silent did not answer within 10 s|$silent_env
an 8-bit display|-|0-3000|$name: the display at DISPLAY=:$eight_bit has no 24-bit true-colour visual|-u WAYLAND_DISPLAY DISPLAY=:$eight_bit
Wayland without Xwayland|-|0-3000|$name: no X display to open windows on (DISPLAY is not set): on a Wayland desktop the guide needs Xwayland|-u DISPLAY WAYLAND_DISPLAY=grimveil-test XDG_RUNTIME_DIR=$work/runtime
EOF
((failures == 0)) || fail "$failures of the cases above"
