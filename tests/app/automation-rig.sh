# The shared start of the automation scripts, sourced after they set `program`: a settings folder
# of their own, x11-driving.sh, a token in the file store (no keyring is asked), and stored
# settings that turn the server on at a free TCP port; then `base` and the curl helpers.
failures=0
home=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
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

base="http://127.0.0.1:$port"
# curl with the token: prints the body, then the status on a line of its own.
api() {
    method="$1"
    path="$2"
    shift 2
    curl -s -w '\n%{http_code}' -X "$method" -H "Authorization: Bearer $token" "$@" "$base$path"
}
status_of() { printf '%s\n' "$1" | tail -n 1; }
body_of() { printf '%s\n' "$1" | sed '$d'; }
json_field() { python3 -c 'import json, sys; v = json.loads(sys.argv[1]); print(eval("v" + sys.argv[2]))' "$1" "$2"; }
# Whether the server answers.
server_answers() {
    curl -s -o /dev/null "$base/"
}
# Waits until the server answers (false after 20 s, with the program's log failed).
await_server() {
    wait_until 20 server_answers || { fail "nothing answers on $base: $(cat "$home/program.log")"; return 1; }
}
# The UUID of the first drawing the list names, or nothing.
listed_drawing_uuid() {
    python3 -c 'import json, sys; d = json.loads(sys.argv[1])["drawings"]; print(d[0]["uuid"] if d else "")' \
        "$(body_of "$(api GET /v1/drawings)")" 2>/dev/null
}
# The UUID of the first drawing the list names, once it names one (empty after 10 s).
first_drawing_uuid() {
    wait_until 10 drawing_listed
    listed_drawing_uuid
}
drawing_listed() {
    [ -n "$(listed_drawing_uuid)" ]
}
