#!/bin/sh
# The automation server in the real program on the X11 platform (under xvfb-run), in a settings
# folder of its own whose stored settings turn the server on and whose token file has mode 0600.
# On the Unix socket: an unknown path answers 501, the socket has mode 0600, and SIGTERM removes
# it. Over TCP: 127.0.0.1 answers, and nothing listens on the port but the loopback addresses.
set -u
program="$1"
failures=0
home=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
# The token comes from the file store: no keyring is asked.
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS CLV_API_TRANSPORT VELLORAN_API_WIRELOG
mkdir -p "$XDG_CONFIG_HOME/velloran" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
. "$(dirname "$0")/x11-driving.sh"

token=0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef
(umask 077 && printf '%s' "$token" > "$XDG_CONFIG_HOME/velloran/api-token")
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

cat > "$XDG_CONFIG_HOME/velloran/Velloran.plist" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>ApplicationStates.Calvorn</key>
	<dict>
		<key>API_Settings.Calvorn</key>
		<dict>
			<key>API_HTTPServerOn</key>
			<string>YES</string>
			<key>API_Port</key>
			<string>$port</string>
		</dict>
	</dict>
</dict>
</plist>
PLIST

# Waits up to 20 s for the command to succeed.
wait_until() {
    tries=0
    while [ "$tries" -lt 100 ]; do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.2
        tries=$((tries + 1))
    done
    return 1
}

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
wait_until test -S "$socket" || fail "no socket at $socket: $(cat "$home/unix.log")"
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
wait_until curl -s -o /dev/null "http://127.0.0.1:$port/" || fail "nothing answers on 127.0.0.1:$port: $(cat "$home/tcp.log")"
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
