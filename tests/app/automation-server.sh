#!/bin/sh
# The automation server in the real program on the X11 platform (under xvfb-run), in a settings
# folder of its own whose stored settings turn the server on and whose token file has mode 0600.
# On the Unix socket: an unknown path answers 501, the socket has mode 0600, and SIGTERM removes
# it. Over TCP: 127.0.0.1 answers, and nothing listens on the port but the loopback addresses.
set -u
program="$1"
. "$(dirname "$0")/automation-rig.sh"

stop_program() {
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status after SIGTERM"
}

# --- the Unix socket ---
socket="$XDG_RUNTIME_DIR/velloran/api.sock"
CLV_API_TRANSPORT=unix "$program" >"$home/unix.log" 2>&1 &
pid=$!
wait_until 20 test -S "$socket" || fail "no socket at $socket: $(cat "$home/unix.log")"
if [ -S "$socket" ]; then
    mode=$(stat -c %a "$socket")
    [ "$mode" = 600 ] || fail "the socket has mode $mode"
    code=$(curl -s -o /dev/null -w '%{http_code}' --unix-socket "$socket" http://localhost/v1/no-such-path)
    [ "$code" = 501 ] || fail "an unknown path answered $code on the socket"
    code=$(curl -s -o /dev/null -w '%{http_code}' --unix-socket "$socket" -H "Authorization: Bearer $token" \
           -X POST --data-binary '{"broken' http://localhost/v1/drawings/x/nothing)
    [ "$code" = 501 ] || fail "an unknown path with a body answered $code"
fi
stop_program
[ -e "$socket" ] && fail "the socket is still there after SIGTERM"

# --- TCP on the loopback addresses ---
"$program" >"$home/tcp.log" 2>&1 &
pid=$!
wait_until 20 curl -s -o /dev/null "http://127.0.0.1:$port/" || fail "nothing answers on 127.0.0.1:$port: $(cat "$home/tcp.log")"
code=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/")
[ "$code" = 501 ] || fail "127.0.0.1:$port answered $code"
listeners=$(ss -ltnH "sport = :$port" | awk '{print $4}')
[ -n "$listeners" ] || fail "ss shows no listener on port $port"
for address in $listeners; do
    case "$address" in
    "127.0.0.1:$port" | "[::1]:$port") ;;
    *) fail "the server listens on $address" ;;
    esac
done
stop_program
curl -s -o /dev/null "http://127.0.0.1:$port/" && fail "the port still answers after SIGTERM"

[ "$failures" -eq 0 ] && echo "automation server: all checks passed"
exit "$failures"
