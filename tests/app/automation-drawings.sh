#!/bin/sh
# The drawing routes of the automation interface in the real program on the X11 platform (under
# xvfb-run), driven by curl with the token: status, a new drawing whose window appears, the list,
# two pages across, a save that the converter reads back, the named dash patterns, hatches, arrow
# forms and crossover styles a client picks from, an unknown drawing, and bad input that changes nothing.
set -u
program="$1"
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

"$program" >"$home/program.log" 2>&1 &
pid=$!
tries=0
until curl -s -o /dev/null "$base/"; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && { fail "nothing answers on $base: $(cat "$home/program.log")"; exit 1; }
    sleep 0.2
done

answer=$(api GET /status)
[ "$(status_of "$answer")" = 200 ] || fail "status answered $(status_of "$answer")"
[ "$(json_field "$(body_of "$answer")" '["transport"]')" = tcp ] || fail "status names no tcp transport: $answer"
[ "$(json_field "$(body_of "$answer")" '["port"]')" = "$port" ] || fail "status names another port: $answer"

answer=$(api POST /v1/drawings --data-binary '{"new": true, "name": "Automated Plan"}')
[ "$(status_of "$answer")" = 201 ] || fail "a new drawing answered $answer"
uuid=$(json_field "$(body_of "$answer")" '["uuid"]')
window=$(window_named "Automated Plan") || fail "no window of the new drawing appeared"
[ -n "${window:-}" ] && { xwininfo -id "$window" | grep -q "IsViewable" || fail "the new drawing's window is not viewable"; }

answer=$(api GET /v1/drawings)
body_of "$answer" | grep -q "$uuid" || fail "the list lacks the new drawing: $answer"

answer=$(api PATCH "/v1/drawings/$uuid/pages" --data-binary '{"pagesAcross": 2}')
[ "$(status_of "$answer")" = 200 ] || fail "two pages across answered $answer"
[ "$(json_field "$(body_of "$answer")" '["pagesAcross"]')" = 2 ] || fail "pages across are not 2: $answer"

# Bad input: clear errors, and the pages stay as they are.
for bad in '{"pagesAcross": "3"}' '{"pagesAcross": 3, "margins": {"left": -1}}' '{"pagesDown": 1e999}' '[' '{"paperSize": {"width": 5}}'; do
    answer=$(api PATCH "/v1/drawings/$uuid/pages" --data-binary "$bad")
    case "$(status_of "$answer")" in
    400 | 422) body_of "$answer" | grep -q '"error"' || fail "$bad answered no error text: $answer" ;;
    *) fail "$bad answered $answer" ;;
    esac
done
answer=$(api GET "/v1/drawings/$uuid/pages")
[ "$(json_field "$(body_of "$answer")" '["pagesAcross"]')" = 2 ] || fail "bad input changed the pages: $answer"
answer=$(api POST /v1/drawings --data-binary "{\"path\": \"$home\"}")
[ "$(status_of "$answer")" = 422 ] || fail "opening a folder answered $answer"

answer=$(api POST "/v1/drawings/$uuid/save" --data-binary "{\"path\": \"$home/plan.vlodoc\"}")
[ "$(status_of "$answer")" = 200 ] || fail "the save answered $answer"
[ -f "$home/plan.vlodoc" ] || fail "the save wrote no $home/plan.vlodoc"
window_named "plan.vlodoc" >/dev/null || fail "the saved drawing's window is not named after its file"
mkdir -p "$home/converted"
"$program" -C -t vlojson -o "$home/converted" "$home/plan.vlodoc" >"$home/convert.log" 2>&1 || fail "the converter refused the saved drawing: $(cat "$home/convert.log")"
ls "$home/converted"/*.vlojson >/dev/null 2>&1 || fail "the converter wrote nothing"

# The named dashes are those of the palettes: the factory set in a fresh home.
answer=$(api GET /v1/dash-patterns)
[ "$(status_of "$answer")" = 200 ] || fail "the dash patterns answered $answer"
[ "$(json_field "$(body_of "$answer")" '["dashPatterns"][0] == {"name": "Long Dash", "pattern": [16, 16]}')" = True ] || fail "the first named dash: $answer"
[ "$(json_field "$(body_of "$answer")" '["dashPatterns"][-1]["name"]')" = Dotted ] || fail "the last named dash: $answer"
# The named hatches are the factory drawing's.
answer=$(api GET /v1/hatch-patterns)
[ "$(json_field "$(body_of "$answer")" '["hatchPatterns"] != [] and all(isinstance(n, str) and n for n in v["hatchPatterns"])')" = True ] || fail "the named hatches: $answer"
answer=$(api GET /v1/arrow-forms)
[ "$(json_field "$(body_of "$answer")" '["arrowForms"][::17]')" = "['Solid', 'Swept', 'Open Diamond']" ] || fail "the arrow forms: $answer"
answer=$(api GET /v1/crossover-styles)
[ "$(json_field "$(body_of "$answer")" '["crossoverStyles"][3]["name"]')" = "Hop (Round)" ] || fail "the crossover styles: $answer"
answer=$(curl -s -w '\n%{http_code}' -H "Authorization: Bearer wrong" "$base/v1/dash-patterns")
[ "$(status_of "$answer")" = 401 ] || fail "the dash patterns with a bad token answered $answer"

answer=$(api GET /v1/drawings/00000000-0000-0000-0000-000000000000)
[ "$(status_of "$answer")" = 404 ] || fail "an unknown drawing answered $answer"
answer=$(api POST /v1/drawings/00000000-0000-0000-0000-000000000000/undo)
[ "$(status_of "$answer")" = 404 ] || fail "undo of an unknown drawing answered $answer"

answer=$(api POST "/v1/drawings/$uuid/undo")
[ "$(json_field "$(body_of "$answer")" '["actionName"]')" = "Change Page Setup" ] || fail "undo named another step: $answer"
answer=$(api DELETE "/v1/drawings/$uuid")
[ "$(status_of "$answer")" = 200 ] || fail "closing answered $answer"

kill -TERM "$pid"
wait "$pid"
pid=
[ "$failures" -eq 0 ] && echo "automation drawings: all checks passed"
exit "$failures"
