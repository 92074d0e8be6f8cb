#!/bin/sh
# Text runs, brushes, patterns and offsets through the automation interface in the real program
# on the X11 platform (under xvfb-run): curl adds a text box and a path to a new drawing, restyles
# the second "an" of the text, reads the runs back and writes them back unchanged, gives the path
# a profile brush that reads back as sent, draws wide at its middle in the exported page and
# turns it off, fills the rectangle with a pattern
# named in another letter case, and offsets the path on its left. Bad bodies get their exact
# errors and leave the undo history as it was; the changes undo one step each.
set -u
program="$1"
fixture="$2"
. "$(dirname "$0")/automation-rig.sh"

py() { python3 -c "$1" "$2"; }

"$program" "$fixture" >"$home/program.log" 2>&1 &
pid=$!
await_server || exit 1
uuid=$(first_drawing_uuid)
[ -n "$uuid" ] || { fail "the list never named the fixture"; exit 1; }
drawing="/v1/drawings/$uuid"
layers=$(body_of "$(api GET "$drawing/layers")")
layer=$(py 'import json, sys; v = json.loads(sys.argv[1]); v = v["layers"] if isinstance(v, dict) else v; print(v[0]["uuid"])' "$layers")
graphics="$drawing/layers/$layer/graphics"
rectangle=$(py 'import json, sys; print(json.loads(sys.argv[1])[0]["graphicUUID"])' "$(body_of "$(api GET "$graphics")")")

answer=$(api POST "$drawing/layers/$layer/shapes" --data-binary \
    '{"shape": "text-box", "name": "Fruit", "string": "banana", "bounds": {"x": 20, "y": 300, "width": 200, "height": 40}}')
[ "$(status_of "$answer")" = 201 ] || fail "the text box answered $answer"
answer=$(api POST "$drawing/layers/$layer/shapes" --data-binary \
    '{"shape": "path", "name": "Rail", "nodes": [{"point": [20, 400]}, {"point": [220, 400]}]}')
[ "$(status_of "$answer")" = 201 ] || fail "the path answered $answer"
api POST "$drawing/undo" >/dev/null
api POST "$drawing/redo" >/dev/null
steps_before=$(json_field "$(body_of "$(api GET "$drawing/undo")")" '["undoActionName"]')

# Refusals, each with its exact error and no step.
check_refusal() {
    method="$1" path="$2" body="$3" status="$4" message="$5"
    answer=$(api "$method" "$path" --data-binary "$body")
    [ "$(status_of "$answer")" = "$status" ] || fail "$path $body answered $answer"
    [ "$(json_field "$(body_of "$answer")" '["error"]')" = "$message" ] || fail "$path $body gave another error: $answer"
}
check_refusal PATCH "$graphics/name:Fruit/text/attributes" '{"operations": [{"match": "an", "occurrence": 3, "set": {"bold": true}}]}' \
    422 "Match not found in the current text"
check_refusal PATCH "$graphics/name:Fruit/text/attributes" '{"operations": [{"all": true, "clear": ["fontSize"]}]}' \
    400 'Unknown attribute key in "clear"'
check_refusal PUT "$graphics/name:Fruit/text/runs" '{"runs": [{"range": {"location": 0, "length": 6}, "attributes": {}}]}' \
    400 '"set" must be a non-empty JSON object'
check_refusal PATCH "$graphics/name:Rail/brush" '{"brush": {"type": "profile", "strokeWidthBase": 0, "widthProfile": [{"t": 0}, {"t": 1}]}}' \
    422 'profile brush needs a positive "strokeWidthBase"'
check_refusal PATCH "$graphics/name:Rail/brush" '{"brush": {"type": "profile", "strokeWidthBase": 2, "density": 1e9, "widthProfile": [{"t": 0}, {"t": 1}]}}' \
    422 'profile brush "density" must be a sample count from 0 to 10000'
check_refusal PATCH "$graphics/$rectangle/pattern" '{"pattern": {"set": "Wallpaper", "name": "x"}}' \
    422 "unknown pattern set; GET /v1/pattern-sets for the set names"
[ "$(json_field "$(body_of "$(api GET "$drawing/undo")")" '["undoActionName"]')" = "$steps_before" ] || fail "a refusal left an undo step"

# The second "an" of banana underlined and red; the runs written back as read change nothing.
answer=$(api PATCH "$graphics/name:Fruit/text/attributes" --data-binary \
    '{"operations": [{"match": "an", "occurrence": 2, "set": {"underline": "double", "color": "ff0000", "backgroundColor": "#00FF00"}}]}')
[ "$(status_of "$answer")" = 200 ] || fail "restyling the runs answered $answer"
runs=$(body_of "$answer")
py 'import json, sys
runs = json.loads(sys.argv[1])["runs"]
assert [(r["range"]["location"], r["range"]["length"]) for r in runs] == [(0, 3), (3, 2), (5, 1)], runs
middle = runs[1]["attributes"]
assert middle["underline"] == "double" and middle["color"] == "#FF0000" and middle["highlightColor"] == "#00FF00", middle
assert runs[0]["attributes"]["color"] == "#000000", runs[0]' "$runs" || fail "the runs read back as $runs"
written=$(py 'import json, sys; print(json.dumps({"runs": json.loads(sys.argv[1])["runs"]}))' "$runs")
answer=$(api PUT "$graphics/name:Fruit/text/runs" --data-binary "$written")
[ "$(status_of "$answer")" = 200 ] || fail "writing the runs back answered $answer"
python3 -c 'import json, sys; a, b = json.loads(sys.argv[1])["runs"], json.loads(sys.argv[2])["runs"]; assert a == b, (a, b)' \
    "$(body_of "$answer")" "$runs" || fail "the runs written back changed: $answer"

# A profile brush reads back as sent, 64 samples by default; "none" turns it off.
answer=$(api PATCH "$graphics/name:Rail/brush" --data-binary \
    '{"brush": {"type": "profile", "strokeWidthBase": 6, "widthProfile": [{"t": 0, "widthScale": 0.2}, {"t": 1, "widthScale": 1}]}}')
[ "$(status_of "$answer")" = 200 ] || fail "the brush answered $answer"
py 'import json, sys
brush = json.loads(sys.argv[1])["brush"]
assert brush["type"] == "profile" and brush["density"] == 64 and brush["strokeWidthBase"] == 6, brush
assert brush["widthProfile"][0] == {"t": 0, "widthScale": 0.2}, brush' "$(body_of "$answer")" || fail "the brush read back as $answer"
# A profile wide at its middle and narrow at its ends draws so in the exported page: the rail's
# outline is more than twice as wide at its middle as near either end.
answer=$(api PATCH "$graphics/name:Rail/brush" --data-binary \
    '{"brush": {"type": "profile", "strokeWidthBase": 20, "widthProfile": [{"t": 0, "widthScale": 0.1}, {"t": 0.5, "widthScale": 1}, {"t": 1, "widthScale": 0.1}]}}')
[ "$(status_of "$answer")" = 200 ] || fail "the middle-wide brush answered $answer"
[ "$(curl -s -o "$home/brushed.png" -w "%{http_code}" -H "Authorization: Bearer $token" "$base$drawing/export/png?dpi=72&page=1")" = 200 ] || fail "the brushed page's PNG failed"
convert "$home/brushed.png" -background white -flatten "$home/brushed.ppm"
python3 - "$home/brushed.ppm" <<'PY' || fail "the exported rail is not wide at its middle and narrow at its ends"
import sys
data = open(sys.argv[1], "rb").read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
# The outline takes the path's own style, a line without a fill: how far apart its two edges lie.
def ink(x):
    rows = [y for y in range(370, min(430, height)) if sum(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) < 384]
    return rows[-1] - rows[0] + 1 if rows else 0
ends, middle = (ink(40), ink(200)), ink(120)
print("rail's width: ends", ends, "middle", middle)
sys.exit(0 if middle >= 15 and all(0 < e and 2 * e < middle for e in ends) else 1)
PY
answer=$(api PATCH "$graphics/name:Rail/brush" --data-binary '{"brush": "none"}')
[ "$(json_field "$(body_of "$answer")" '["brush"]')" = none ] || fail "turning the brush off answered $answer"

# A pattern named in another letter case reads back in the set's own.
sets=$(body_of "$(api GET /v1/pattern-sets)")
set_name=$(py 'import json, sys; v = json.loads(sys.argv[1]); v = v["sets"]; print(v[0]["name"])' "$sets")
pattern_name=$(py 'import json, sys; v = json.loads(sys.argv[1]); v = v["sets"]; print(v[0]["patterns"][0])' "$sets")
upper_set=$(printf '%s' "$set_name" | tr '[:lower:]' '[:upper:]')
answer=$(api PATCH "$graphics/$rectangle/pattern" --data-binary "{\"pattern\": {\"set\": \"$upper_set\", \"name\": \"$pattern_name\"}}")
[ "$(status_of "$answer")" = 200 ] || fail "the pattern answered $answer"
[ "$(json_field "$(body_of "$answer")" '["pattern"]["set"]')" = "$set_name" ] || fail "the pattern's set read back as $answer"

# The path's left offset at 5 points: one new path that steps 5 points off the rail at its start,
# runs 200 points beside it and steps back at its end.
answer=$(api POST "$graphics/name:Rail/offset" --data-binary '{"side": "left", "distance": 5}')
[ "$(status_of "$answer")" = 201 ] || fail "the offset answered $answer"
offset=$(py 'import json, sys; print(json.loads(sys.argv[1])["graphics"][0]["graphicUUID"])' "$(body_of "$answer")")
answer=$(api GET "$graphics/$offset/path")
py 'import json, sys
v = json.loads(sys.argv[1]); v = v.get("path", v)
points = [n["point"] for n in v["nodes"]]
assert len(points) == 4 and points[0] == [20, 400] and points[3] == [220, 400], points
assert abs(abs(points[1][1] - 400) - 5) < 1e-6 and points[2][1] == points[1][1] and abs(points[2][0] - points[1][0]) == 200, points' \
    "$(body_of "$answer")" || fail "the offset path read back as $answer"

answer=$(api POST "$drawing/undo")
[ "$(json_field "$(body_of "$answer")" '["actionName"]')" = "Offset Path" ] || fail "undo named another step: $answer"

kill -TERM "$pid"
wait "$pid"
pid=
[ "$failures" -eq 0 ] && echo "automation wire forms: all checks passed"
exit "$failures"
