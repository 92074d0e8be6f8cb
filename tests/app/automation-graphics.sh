#!/bin/sh
# The graphic routes of the automation interface in the real program on the X11 platform (under
# xvfb-run), as a client and a user share a drawing: the user makes a new drawing (Ctrl+N), curl
# adds a rectangle with a red fill and a green picture sent as Base64, reads the rectangle back,
# moves it and undoes the move; a two-page PDF is placed and undone; bad input is refused and changes nothing; the user saves the
# drawing (Save As), and the converter's PNG shows the red rectangle where it was put, beside the
# picture, checked by pixels; the saved rectangle carries no transfer rules, as a drawn one.
set -u
program="$1"
. "$(dirname "$0")/automation-rig.sh"

"$program" -platform xcb >"$home/program.log" 2>&1 &
pid=$!
await_server || exit 1

drawing_count() { json_field "$(body_of "$(api GET /v1/drawings)")" '["drawings"].__len__()'; }
before=$(drawing_count)
window=$(xdotool search --onlyvisible --name "Untitled" 2>/dev/null | head -n 1)
[ -n "$window" ] || window=$(xdotool search --onlyvisible --class "velloran" 2>/dev/null | head -n 1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
xdotool key --clearmodifiers ctrl+n
wait_until 20 differs_from "$before" drawing_count
[ "$(drawing_count)" != "$before" ] || { fail "Ctrl+N made no new drawing"; exit 1; }
uuid=$(json_field "$(body_of "$(api GET /v1/drawings)")" '["drawings"][0]["uuid"]')
layer=$(json_field "$(body_of "$(api GET "/v1/drawings/$uuid/layers")")" '[0]["uuid"]')
layers="/v1/drawings/$uuid/layers/$layer"
graphic_count() { json_field "$(body_of "$(api GET "$layers/graphics")")" '.__len__()'; }

answer=$(api POST "$layers/shapes" --data-binary \
    '{"shape": "rectangle", "name": "Red", "sizeMode": "path", "bounds": {"x": 100, "y": 100, "width": 200, "height": 150},
      "style": {"fill": {"color": "#FF0000"}, "stroke": {"color": "none"}}}')
[ "$(status_of "$answer")" = 201 ] || fail "the rectangle answered $answer"
rectangle=$(json_field "$(body_of "$answer")" '["graphicUUID"]')
[ "$(json_field "$(body_of "$answer")" '["style"]["fill"]["color"]')" = "#FF0000" ] || fail "the rectangle is not red: $answer"

png=$(python3 - <<'PY'
import base64, struct, zlib
width, height = 40, 30
rows = b"".join(b"\0" + bytes((0, 200, 0)) * width for _ in range(height))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
print(base64.b64encode(data).decode())
PY
)
answer=$(api POST "$layers/images" --data-binary "{\"imageBase64\": \"$png\", \"x\": 400, \"y\": 100, \"width\": 40}")
[ "$(status_of "$answer")" = 201 ] || fail "the picture answered $answer"

answer=$(api GET "$layers/graphics/$rectangle")
[ "$(status_of "$answer")" = 200 ] || fail "reading the rectangle answered $answer"
[ "$(json_field "$(body_of "$answer")" '["nameGraphic"]')" = Red ] || fail "the rectangle read back as $answer"

answer=$(api PATCH "$layers/graphics/name:Red" --data-binary '{"bounds": {"x": 600, "y": 400, "width": 200, "height": 150}}')
[ "$(status_of "$answer")" = 200 ] || fail "the move answered $answer"
answer=$(api POST "/v1/drawings/$uuid/undo")
[ "$(json_field "$(body_of "$answer")" '["actionName"]')" = Transform ] || fail "undo named another step: $answer"

# Bad input: clear errors, and the drawing keeps its two graphics.
for bad in '{"shape": "rectangle", "bounds": {"x": 0, "y": 0, "width": -1, "height": 5}}' '{"shape": "polygon", "sides": 1e12, "bounds": {"x": 0, "y": 0, "width": 5, "height": 5}}' '[' '{"shape": "rectangle", "name": "Red", "bounds": {"x": 0, "y": 0, "width": 5, "height": 5}}'; do
    answer=$(api POST "$layers/shapes" --data-binary "$bad")
    case "$(status_of "$answer")" in
    400 | 409 | 422) body_of "$answer" | grep -q '"error"' || fail "$bad answered no error text: $answer" ;;
    *) fail "$bad answered $answer" ;;
    esac
done
mkfifo "$home/pipe"
answer=$(api POST "$layers/images" --data-binary "{\"path\": \"$home/pipe\"}")
[ "$(status_of "$answer")" = 422 ] || fail "a FIFO path answered $answer"
answer=$(api PATCH "$layers/graphics/name:Red" --data-binary '{"rotation": "ninety"}')
[ "$(status_of "$answer")" = 400 ] || fail "a text rotation answered $answer"
[ "$(graphic_count)" = 2 ] || fail "bad input changed the drawing: $(graphic_count) graphics"

# A two-page PDF sent as Base64 becomes two placed pages in one step; a damaged one is refused.
pdf=$(python3 - <<'PY'
import base64
pages = [b"1 0 0 rg 0 0 120 80 re f", b"0 0 1 rg 0 0 120 80 re f"]
objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>"]
for number, stream in enumerate(pages):
    objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 120 80] /Contents %d 0 R >>" % (4 + 2 * number))
    objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(stream), stream))
data, offsets = b"%PDF-1.4\n", []
for index, body in enumerate(objects):
    offsets.append(len(data))
    data += b"%d 0 obj\n%s\nendobj\n" % (index + 1, body)
xref = len(data)
data += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
data += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
data += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
print(base64.b64encode(data).decode())
PY
)
answer=$(api POST "$layers/images" --data-binary "{\"imageBase64\": \"$pdf\", \"name\": \"Plan\"}")
[ "$(status_of "$answer")" = 201 ] || fail "the PDF answered $answer"
[ "$(json_field "$(body_of "$answer")" '["pageCount"]')" = 2 ] || fail "the PDF's page count: $answer"
[ "$(json_field "$(body_of "$answer")" '["graphics"][1]["nameGraphic"]')" = Plan-2 ] || fail "the second page's name: $answer"
[ "$(graphic_count)" = 4 ] || fail "the PDF did not add its two pages: $(graphic_count) graphics"
damaged=$(printf '%%PDF-1.7\nnot really a PDF' | base64 | tr -d '\n')
answer=$(api POST "$layers/images" --data-binary "{\"imageBase64\": \"$damaged\"}")
[ "$(status_of "$answer")" = 422 ] || fail "a damaged PDF answered $answer"
body_of "$answer" | grep -q 'PDF data' || fail "a damaged PDF gave no clear reason: $answer"
answer=$(api POST "/v1/drawings/$uuid/undo")
[ "$(json_field "$(body_of "$answer")" '["actionName"]')" = "Insert PDF" ] || fail "undo named another step than the PDF's: $answer"
[ "$(graphic_count)" = 2 ] || fail "undoing the PDF left $(graphic_count) graphics"

# The same PDF fills a placeholder with its first page, fitted inside it, in one step.
answer=$(api POST "$layers/shapes" --data-binary \
    '{"shape": "rectangle", "name": "Slot", "sizeMode": "path", "bounds": {"x": 400, "y": 100, "width": 60, "height": 60}}')
[ "$(status_of "$answer")" = 201 ] || fail "the placeholder answered $answer"
answer=$(api PUT "$layers/graphics/name:Slot/image" --data-binary "{\"imageBase64\": \"$pdf\"}")
[ "$(status_of "$answer")" = 200 ] || fail "filling the placeholder with the PDF answered $answer"
[ "$(json_field "$(body_of "$answer")" '["nameGraphic"], round(v["hiddenBounds"]["width"]), round(v["hiddenBounds"]["height"])')" = "('Slot', 60, 40)" ] \
    || fail "the PDF page does not fill the placeholder: $answer"
answer=$(api POST "/v1/drawings/$uuid/undo")
[ "$(json_field "$(body_of "$answer")" '["actionName"]')" = "Fill Image" ] || fail "undo named another step than the fill's: $answer"
api POST "/v1/drawings/$uuid/undo" >/dev/null
[ "$(graphic_count)" = 2 ] || fail "undoing the placeholder left $(graphic_count) graphics"

# The user saves the drawing.
window=$(xdotool search --onlyvisible --name "Untitled" 2>/dev/null | tail -n 1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
xdotool key --clearmodifiers ctrl+shift+s
dialog=$(window_named "Save As") || { fail "Save As shows no dialog"; exit 1; }
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
settle
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$home/placed.vlodoc"
xdotool key --clearmodifiers Return
window_named "placed.vlodoc" >/dev/null || fail "the window does not take the saved name"
[ -s "$home/placed.vlodoc" ] || { fail "nothing saved at $home/placed.vlodoc"; exit 1; }
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

# The rectangle the client made carries no transfer rules in the saved drawing: pasted, it keeps its
# size as a drawn one does.
mkdir -p "$home/json"
env -u DISPLAY "$program" -C -t vlojson -o "$home/json" "$home/placed.vlodoc" >"$home/convert.log" 2>&1 || fail "the converter refused the drawing as JSON: $(cat "$home/convert.log")"
python3 - "$home/json/placed.vlojson" <<'PY' || fail "the saved rectangle carries transfer rules"
import json, sys
drawing = json.load(open(sys.argv[1]))
graphics = [g for layer in drawing["CLVLayersList"] for g in layer.get("GraphicsList", [])]
red = [g for g in graphics if g.get("NameGraphic") == "Red"]
assert len(red) == 1, [g.get("NameGraphic") for g in graphics]
assert "CLVTransfer" not in red[0], red[0].get("CLVTransfer")
PY

mkdir -p "$home/png"
env -u DISPLAY "$program" -C -t png -o "$home/png" "$home/placed.vlodoc" >"$home/convert.log" 2>&1 || fail "the converter refused the drawing: $(cat "$home/convert.log")"
RIG_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$home/png/placed.png" <<'PY' || fail "the PNG does not show the rectangle where it was put"
import importlib.machinery, os, sys
probe = importlib.machinery.SourceFileLoader("png_probe", os.path.join(os.environ["RIG_DIR"], "png-probe")).load_module()
width, height, pixels = probe.read_png(sys.argv[1])
def extent(test):
    xs, ys = [], []
    for y in range(height):
        for x in range(width):
            if test(pixels(x, y)):
                xs.append(x); ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None
red = extent(lambda p: p[0] > 200 and p[1] < 60 and p[2] < 60)
green = extent(lambda p: p[1] > 150 and p[0] < 60 and p[2] < 60)
print("red", red, "green", green)
assert red and green, "red or green missing"
scale = (red[2] - red[0]) / 200
# The rectangle, 200 by 150 at (100, 100), lies 300 points left of the picture at (400, 100).
assert abs((red[3] - red[1]) - 150 * scale) <= 2, "the red rectangle's proportions"
assert abs((green[0] - red[0]) - 300 * scale) <= 2, "the rectangle is not where it was put (was the move undone?)"
assert abs(green[1] - red[1]) <= 2, "the rectangle and the picture do not share their top"
PY

[ "$failures" -eq 0 ] && echo "automation graphics: passed"
exit "$failures"
