#!/bin/sh
# The attribute, text, library and clear-layer routes of the automation interface in the real
# program on the X11 platform (under xvfb-run), driven by curl: a new drawing gets a rectangle
# from a library file the script writes, a red fill through the style route, a shadow that undo
# takes back, a text put into it, given a shadow, measured and freed; bad input is refused and
# changes nothing; the drawing saved and converted by `velloran -C -t png` shows red where the
# rectangle stands.
set -u
program="$1"
. "$(dirname "$0")/automation-rig.sh"

"$program" >"$home/program.log" 2>&1 &
pid=$!
await_server || exit 1

answer=$(api POST /v1/drawings --data-binary '{"new": true, "name": "Content Plan"}')
[ "$(status_of "$answer")" = 201 ] || { fail "a new drawing answered $answer"; exit 1; }
uuid=$(json_field "$(body_of "$answer")" '["uuid"]')
window_named "Content Plan" >/dev/null || fail "no window of the new drawing appeared"
layer=$(json_field "$(body_of "$(api GET "/v1/drawings/$uuid/layers")")" '[0]["uuid"]')
graphics="/v1/drawings/$uuid/layers/$layer/graphics"

# A library of a rectangle and an attribute action that carries only a shadow, in the stored XML
# form.
library_uuid=0B5E55ED-0000-4000-8000-000000000001
element_uuid=0B5E55ED-0000-4000-8000-000000000002
action_uuid=0B5E55ED-0000-4000-8000-000000000003
cat > "$home/Parts.vlodoclib" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>LibCollection</key>
	<dict>
		<key>ClassElement</key><string>CLVLibCollectionElement</string>
		<key>uuid</key><string>$library_uuid</string>
		<key>LibElements</key>
		<array>
			<dict>
				<key>ClassElement</key><string>CLVLibGraphicElement</string>
				<key>uuid</key><string>$element_uuid</string>
				<key>NameElement</key><string>Crate</string>
				<key>GraphicElement</key>
				<dict>
					<key>Class</key><string>CLVRectangle</string>
					<key>Bounds</key><string>{{100, 120}, {200, 80}}</string>
				</dict>
			</dict>
			<dict>
				<key>ClassElement</key><string>CLVLibGraphicElement</string>
				<key>uuid</key><string>$action_uuid</string>
				<key>NameElement</key><string>Shade</string>
				<key>GraphicElement</key>
				<dict>
					<key>Class</key><string>CLVRectangle</string>
					<key>Bounds</key><string>{{0, 0}, {10, 10}}</string>
					<key>GraphicShadow</key><dict><key>ShadowOn</key><string>YES</string></dict>
					<key>CLVTransfer</key>
					<dict>
						<key>UseInstructionsTransfer</key><string>YES</string>
$(for key in FillColorScope LineStyleScope GraphicScope ColorAndStyleScope GradientScopt PatternScope HatchScope \
    DashesScope CrossOverScope ArrowsScope BrushScope AnnotationScope DimensionScope; do
    printf '\t\t\t\t\t\t<key>%sTransfer</key><string>NO</string>\n' "$key"
done)
						<key>ShadowScopeTransfer</key><string>YES</string>
					</dict>
				</dict>
			</dict>
		</array>
	</dict>
</dict>
</plist>
PLIST

answer=$(api POST /v1/libraries --data-binary "{\"path\": \"$home/Parts.vlodoclib\"}")
[ "$(status_of "$answer")" = 201 ] || fail "opening the library answered $answer"
answer=$(api POST /v1/libraries --data-binary "{\"path\": \"$home/Parts.vlodoclib\"}")
[ "$(status_of "$answer")" = 200 ] || fail "opening the library again answered $answer"
answer=$(api GET "/v1/libraries/$library_uuid/elements")
[ "$(json_field "$(body_of "$answer")" '[0]["nameElement"]')" = Crate ] || fail "the library's elements: $answer"

answer=$(api POST "$graphics" --data-binary "{\"libraryUUID\": \"$library_uuid\", \"elementUUID\": \"$element_uuid\"}")
[ "$(status_of "$answer")" = 201 ] || { fail "placing the element answered $answer"; exit 1; }
crate="$graphics/name:Crate"

answer=$(api PATCH "$crate/style" --data-binary '{"fill": {"color": "#FF0000"}, "stroke": {"color": "none"}}')
[ "$(status_of "$answer")" = 200 ] || fail "the red fill answered $answer"
answer=$(api GET "$crate/style")
[ "$(json_field "$(body_of "$answer")" '["fill"]["color"][:7].upper()')" = "#FF0000" ] || fail "the style reads back $answer"

answer=$(api PATCH "$crate/shadow" --data-binary '{"shadow": {"color": "#000000", "drop": 5, "angle": 45, "blur": 2}}')
[ "$(status_of "$answer")" = 200 ] || fail "the shadow answered $answer"
answer=$(api POST "/v1/drawings/$uuid/undo")
[ "$(json_field "$(body_of "$answer")" '["actionName"]')" = Shadow ] || fail "undo took back another step: $answer"
[ "$(json_field "$(body_of "$(api GET "$crate/shadow")")" '["shadow"]')" = none ] || fail "the shadow stayed after undo"

# The attribute action applies through the window's canvas: one step named after the shadow it
# brought, and the selection as it was.
selection=$(body_of "$(api GET "/v1/drawings/$uuid/selection")")
answer=$(api POST "$crate/attributes" --data-binary "{\"libraryUUID\": \"$library_uuid\", \"elementUUID\": \"$action_uuid\"}")
[ "$(status_of "$answer")" = 200 ] || fail "the attribute action answered $answer"
[ "$(json_field "$(body_of "$(api GET "$crate/shadow")")" '["shadow"]')" != none ] || fail "the attribute action brought no shadow"
[ "$(body_of "$(api GET "/v1/drawings/$uuid/selection")")" = "$selection" ] || fail "the attribute action changed the selection"
answer=$(api POST "/v1/drawings/$uuid/undo")
[ "$(json_field "$(body_of "$answer")" '["actionName"]')" = "Transfer, Shadow" ] || fail "undo of the attribute action: $answer"
[ "$(json_field "$(body_of "$(api GET "$crate/shadow")")" '["shadow"]')" = none ] || fail "the action's shadow stayed after undo"

answer=$(api POST "$crate/text" --data-binary '{"text": "Crate 7", "fontSize": 18}')
[ "$(status_of "$answer")" = 201 ] || fail "inserting text answered $answer"
label=$(json_field "$(body_of "$answer")" '["containedTextUUID"]')
answer=$(api POST "$crate/text" --data-binary '{"text": "Again"}')
[ "$(status_of "$answer")" = 409 ] || fail "a second text answered $answer"
answer=$(api GET "$crate/text")
[ "$(json_field "$(body_of "$answer")" '["textTarget"], v["text"]')" = "('contained-text', 'Crate 7')" ] || fail "the contained text reads $answer"
answer=$(api PATCH "$crate/text/attributes" \
    --data-binary '{"operations": [{"all": true, "set": {"shadow": {"offset": {"x": 3, "y": -3}, "blur": 1, "color": "#0000FF"}}}]}')
[ "$(status_of "$answer")" = 200 ] || fail "the text shadow answered $answer"
answer=$(api GET "$crate/text/runs")
[ "$(json_field "$(body_of "$answer")" '["runs"][0]["attributes"]["shadow"]["color"]')" = "#0000FF" ] || fail "the text shadow reads back $answer"
answer=$(api POST /v1/measure-text --data-binary '{"text": "one two three four", "width": 40}')
[ "$(json_field "$(body_of "$answer")" '["lineCount"] > 1')" = True ] || fail "measuring at 40 points wraps nothing: $answer"

# Bad input: clear errors, and the undo state stays as it was.
before=$(body_of "$(api GET "/v1/drawings/$uuid/undo")")
for bad in "PATCH $crate/style [" \
           "PATCH $crate/dash {\"dash\":{\"pattern\":[0,0]}}" \
           "PATCH $crate/gradient {\"gradient\":{\"type\":\"linear\",\"stops\":[{\"color\":\"#zz\",\"location\":0},{\"color\":\"#000000\",\"location\":1}]}}" \
           "PATCH $crate/conduit {\"conduit\":{\"thickness\":1e999}}" \
           "PATCH $graphics/00000000-0000-4000-8000-000000000000/text {\"text\":\"x\"}" \
           "POST $graphics {\"libraryUUID\":\"$library_uuid\",\"elementUUID\":\"nope\"}" \
           "PATCH $crate/text/attributes {\"operations\":[{\"all\":true,\"set\":{\"shadow\":{\"offset\":5}}}]}" \
           "POST /v1/measure-text {\"text\":\"x\",\"width\":\"wide\"}"; do
    set -- $bad
    answer=$(api "$1" "$2" --data-binary "$3")
    case "$(status_of "$answer")" in
    400 | 404 | 422) body_of "$answer" | grep -q '"error"' || fail "$bad answered no error text: $answer" ;;
    *) fail "$bad answered $answer" ;;
    esac
done
items=$(python3 -c 'import json; print(json.dumps({"items": [{"name": "Crate", "text": "x"}] * 1001}))')
answer=$(api PATCH "/v1/drawings/$uuid/layers/$layer/texts" --data-binary "$items")
[ "$(status_of "$answer")" = 400 ] || fail "1001 texts answered $answer"
[ "$(body_of "$(api GET "/v1/drawings/$uuid/undo")")" = "$before" ] || fail "bad input changed the undo state"
[ "$(json_field "$(body_of "$(api GET "$crate/text")")" '["text"]')" = "Crate 7" ] || fail "bad input changed the text"

# Freed through the text's own address, as through the rectangle's.
answer=$(api DELETE "$graphics/$label/text")
[ "$(status_of "$answer")" = 200 ] || fail "freeing the text answered $answer"
# The centred text gives way to a plain text box of its own.
[ "$(json_field "$(body_of "$answer")" '["type"]')" = text ] || fail "no text box stands free: $answer"
answer=$(api GET "$crate/text")
[ "$(status_of "$answer")" = 422 ] || fail "the rectangle still holds a text: $answer"

answer=$(api POST "/v1/drawings/$uuid/save" --data-binary "{\"path\": \"$home/content.vlodoc\"}")
[ "$(status_of "$answer")" = 200 ] || fail "the save answered $answer"
mkdir -p "$home/converted"
env -u DISPLAY "$program" -C -t png -o "$home/converted" "$home/content.vlodoc" >"$home/convert.log" 2>&1 \
    || fail "the converter refused the saved drawing: $(cat "$home/convert.log")"
# The red pixels' extent has the rectangle's proportions (200 by 80 points).
python3 - "$home/converted/content.png" <<'PY' || fail "the converted drawing shows no red rectangle"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
at, idat = 8, b""
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", data[at + 8:at + 18])
    elif kind == b"IDAT":
        idat += data[at + 8:at + 8 + length]
    at += 12 + length
n = 4 if colour == 6 else 3
raw, stride, rows, prev, at = zlib.decompress(idat), width * n, [], bytearray(width * n), 0
for _ in range(height):
    kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
    at += 1 + stride
    for i in range(stride):
        a, b, c = (line[i - n] if i >= n else 0), prev[i], (prev[i - n] if i >= n else 0)
        p = a + b - c
        line[i] = (line[i] + [0, a, b, (a + b) // 2, a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c][kind]) & 255
    rows.append(line)
    prev = line
red = [(x, y) for y in range(height) for x in range(width)
       if rows[y][x * n] > 200 and rows[y][x * n + 1] < 60 and rows[y][x * n + 2] < 60 and (n == 3 or rows[y][x * n + 3] > 200)]
if not red:
    sys.exit(1)
w = max(x for x, _ in red) - min(x for x, _ in red) + 1
h = max(y for _, y in red) - min(y for _, y in red) + 1
sys.exit(0 if abs(w / h - 2.5) < 0.2 else 1)
PY

# A layer cleared as one step; undo brings the rectangle back.
answer=$(api DELETE "$graphics")
[ "$(json_field "$(body_of "$answer")" '["deleted"]')" = 2 ] || fail "clearing the layer answered $answer"
answer=$(api POST "/v1/drawings/$uuid/undo")
[ "$(json_field "$(body_of "$answer")" '["actionName"]')" = "Clear Layer" ] || fail "undo took back another step: $answer"
[ "$(status_of "$(api GET "$crate/style")")" = 200 ] || fail "undo did not bring the rectangle back"

# Placed twice more on the visible centre, the second lands one cascade step further.
first=$(api POST "$graphics" --data-binary "{\"libraryUUID\": \"$library_uuid\", \"elementUUID\": \"$element_uuid\"}")
second=$(api POST "$graphics" --data-binary "{\"libraryUUID\": \"$library_uuid\", \"elementUUID\": \"$element_uuid\"}")
x1=$(json_field "$(body_of "$first")" '["hiddenBounds"]["x"]')
x2=$(json_field "$(body_of "$second")" '["hiddenBounds"]["x"]')
python3 -c "import sys; sys.exit(0 if float('$x2') > float('$x1') else 1)" || fail "repeated placements do not cascade: $x1 then $x2"
api POST "/v1/drawings/$uuid/undo" >/dev/null
api POST "/v1/drawings/$uuid/undo" >/dev/null

# The open library is listed after the Library menu's own, in no menu and shown in its palette;
# a drawing file given as a library opens as a drawing all the same.
answer=$(api GET /v1/libraries)
[ "$(json_field "$(body_of "$answer")" '["libraries"][-1]["uuid"], v["libraries"][-1]["inMenu"], v["libraries"][-1]["paletteOpen"], all(l["inMenu"] for l in v["libraries"][:-1])')" = "('$library_uuid', False, True, True)" ] \
    || fail "the library list reads $answer"
cp "$home/content.vlodoc" "$home/other.vlodoc"
answer=$(api POST /v1/libraries --data-binary "{\"path\": \"$home/other.vlodoc\"}")
[ "$(status_of "$answer")" = 422 ] || fail "a drawing file as a library answered $answer"
body_of "$answer" | grep -q 'is not a library document' || fail "a drawing file as a library gave no clear reason: $answer"
api GET /v1/drawings | grep -q "other.vlodoc" || fail "the drawing file given as a library did not open"

answer=$(api DELETE "/v1/libraries/$library_uuid")
[ "$(status_of "$answer")" = 200 ] || fail "closing the library answered $answer"

kill -TERM "$pid"
wait "$pid"
pid=
[ "$failures" -eq 0 ] && echo "automation graphic content: all checks passed"
exit "$failures"
