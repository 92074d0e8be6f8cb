#!/bin/sh
# The export routes of the automation interface in the real program on the X11 platform (under
# xvfb-run): a drawing of two pages opened at launch is found in the list, its second page is
# downloaded as PNG at 300 dpi and its whole SVG, both read back by their tools; an unknown format,
# a bad page and a bad token are refused, and nothing of the drawing changes.
set -u
program="$1"
fixture="$2"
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

# Downloads into a file; prints the status.
download() {
    curl -s -o "$2" -D "$home/headers" -w '%{http_code}' -H "Authorization: Bearer ${3:-$token}" "$base$1"
}

"$program" "$fixture" >"$home/program.log" 2>&1 &
pid=$!
tries=0
until curl -s -o /dev/null "$base/"; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && { fail "nothing answers on $base: $(cat "$home/program.log")"; exit 1; }
    sleep 0.2
done
window_named "two-pages.vlojson" >/dev/null || fail "the fixture's window did not appear"

uuid=
tries=0
while [ -z "$uuid" ] && [ "$tries" -lt 50 ]; do
    answer=$(api GET /v1/drawings)
    uuid=$(python3 -c 'import json, sys; d = json.loads(sys.argv[1])["drawings"]; print(d[0]["uuid"] if d else "")' "$(body_of "$answer")" 2>/dev/null)
    tries=$((tries + 1))
    [ -z "$uuid" ] && sleep 0.2
done
[ -n "$uuid" ] || { fail "the list never named the fixture: $answer"; exit 1; }
pages=$(body_of "$(api GET "/v1/drawings/$uuid/pages")")
[ "$(json_field "$pages" '["pagesAcross"]')" = 2 ] || fail "the fixture has not two pages across: $pages"
width=$(json_field "$pages" '["pageSize"]["width"]')
height=$(json_field "$pages" '["pageSize"]["height"]')
expected=$(python3 -c 'import math, sys; print("%dx%d" % (math.ceil(300 * float(sys.argv[1]) / 72), math.ceil(300 * float(sys.argv[2]) / 72)))' "$width" "$height")

[ "$(download "/v1/drawings/$uuid/export/png?dpi=300&page=2" "$home/page2.png")" = 200 ] || fail "the page download failed"
grep -qi '^Content-Type: image/png' "$home/headers" || fail "the page is no PNG: $(cat "$home/headers")"
grep -qi '^Content-Disposition: attachment; filename="two-pages-page2.png"' "$home/headers" || fail "the page's name: $(cat "$home/headers")"
[ "$(identify -format '%wx%h' "$home/page2.png" 2>&1)" = "$expected" ] || fail "page 2 is $(identify -format '%wx%h' "$home/page2.png" 2>&1), not $expected"

[ "$(download "/v1/drawings/$uuid/export/svg" "$home/drawing.svg")" = 200 ] || fail "the SVG download failed"
xmllint --noout "$home/drawing.svg" || fail "xmllint refuses the SVG"

[ "$(download "/v1/drawings/$uuid/export/pdf" "$home/drawing.pdf")" = 200 ] || fail "the PDF download failed"
pdfinfo "$home/drawing.pdf" | grep -Eq '^Pages: +2$' || fail "the PDF has not two pages: $(pdfinfo "$home/drawing.pdf" 2>&1)"

status=$(download "/v1/drawings/$uuid/export/tiff" "$home/refused")
[ "$status" = 400 ] || fail "tiff answered $status"
grep -q "Unsupported export format; expected one of: native, svg, pdf, png, jpg" "$home/refused" || fail "tiff gave no plain page: $(cat "$home/refused")"
status=$(download "/v1/drawings/$uuid/export/png?page=3" "$home/refused")
[ "$status" = 422 ] || fail "a page past the end answered $status"
status=$(download "/v1/drawings/$uuid/export/png" "$home/refused" wrong-token)
[ "$status" = 401 ] || fail "a bad token answered $status"
status=$(download "/v1/drawings/00000000-0000-0000-0000-000000000000/export/png" "$home/refused")
[ "$status" = 404 ] || fail "an unknown drawing answered $status"

answer=$(api GET "/v1/drawings/$uuid/undo")
[ "$(json_field "$(body_of "$answer")" '["canUndo"]')" = False ] || fail "the exports left an undo step: $answer"

kill -TERM "$pid"
wait "$pid"
pid=
[ "$failures" -eq 0 ] && echo "automation exports: all checks passed"
exit "$failures"
