#!/bin/sh
# Chart shapes through the automation interface in the real program on the X11 platform (under
# xvfb-run): an empty drawing opened at launch; curl posts a "diagram-box" triangle pointing down,
# answered with a new graphic of that kind, a fat arrow pointing up and a left brace; the saved
# drawing's native JSON holds one CLVTriangleDown in the box asked for, the CLVUpFatArrow and the
# CLVLeftBrace.
set -u
program="$1"
fixture="$2"
. "$(dirname "$0")/automation-rig.sh"

"$program" "$fixture" >"$home/program.log" 2>&1 &
pid=$!
await_server || exit 1
uuid=$(first_drawing_uuid)
[ -n "$uuid" ] || { fail "the list never named the fixture"; exit 1; }
drawing="/v1/drawings/$uuid"
layers=$(body_of "$(api GET "$drawing/layers")")
layer=$(python3 -c 'import json, sys; v = json.loads(sys.argv[1]); v = v["layers"] if isinstance(v, dict) else v; print(v[0]["uuid"])' "$layers")

answer=$(api POST "$drawing/layers/$layer/shapes" --data-binary \
    '{"shape": "diagram-box", "figure": "triangle", "direction": "down", "bounds": {"x": 100, "y": 100, "width": 120, "height": 80}}')
[ "$(status_of "$answer")" = 201 ] || fail "the triangle answered $answer"
[ "$(json_field "$(body_of "$answer")" '["type"]')" = triangle-down ] || fail "the new graphic is no down triangle: $answer"
[ "$(json_field "$(body_of "$answer")" '["typeName"]')" = "Down Triangle" ] || fail "the new graphic's kind reads $answer"

answer=$(api POST "$drawing/layers/$layer/shapes" --data-binary \
    '{"shape": "diagram-box", "figure": "brace", "direction": "left", "bounds": {"x": 300, "y": 100, "width": 40, "height": 120}}')
[ "$(status_of "$answer")" = 201 ] || fail "the brace answered $answer"
[ "$(json_field "$(body_of "$answer")" '["typeName"]')" = "Left Brace" ] || fail "the new graphic is no left brace: $answer"

answer=$(api POST "$drawing/layers/$layer/shapes" --data-binary \
    '{"shape": "diagram-box", "figure": "fat-arrow", "direction": "up", "bounds": {"x": 0, "y": 0, "width": 20, "height": 20}}')
[ "$(status_of "$answer")" = 201 ] || fail "a fat arrow answered $answer"
[ "$(json_field "$(body_of "$answer")" '["typeName"]')" = "Up Fat Arrow" ] || fail "the new arrow's kind reads $answer"

answer=$(api POST "$drawing/save" --data-binary "{\"path\": \"$home/charts.vlodoc\"}")
[ "$(status_of "$answer")" = 200 ] || fail "the save answered $answer"
mkdir -p "$home/converted"
"$program" -C -t vlojson -o "$home/converted" "$home/charts.vlodoc" >"$home/convert.log" 2>&1 ||
    fail "the converter refused the saved drawing: $(cat "$home/convert.log")"
converted=$(ls "$home/converted"/*.vlojson 2>/dev/null | head -n 1)
[ -n "$converted" ] || fail "the converter wrote nothing"
if [ -n "$converted" ]; then
    python3 - "$converted" <<'PY' || fail "the saved drawing does not hold the triangle"
import json, re, sys
def graphics(value):
    if isinstance(value, dict):
        if "Class" in value and value["Class"] != "CLVLayer":
            yield value
        for item in value.values():
            yield from graphics(item)
    elif isinstance(value, list):
        for item in value:
            yield from graphics(item)
found = list(graphics(json.load(open(sys.argv[1]))))
assert sorted(g["Class"] for g in found) == ["CLVLeftBrace", "CLVTriangleDown", "CLVUpFatArrow"], [g["Class"] for g in found]
found.sort(key=lambda g: ["CLVTriangleDown", "CLVUpFatArrow", "CLVLeftBrace"].index(g["Class"]))
assert found[1]["CLVTipWidthFraction"] == "0.3" and found[1]["CLVBaseHeightFraction"] == "0.4", found[1]
assert found[0]["TriangleTipFraction"] == "0.5", found[0]
x, y, w, h = (float(n) for n in re.findall(r"-?[0-9.]+", found[0]["Bounds"]))
assert abs(x - 100) <= 1 and abs(y - 100) <= 1 and abs(w - 120) <= 2 and abs(h - 80) <= 2, found[0]["Bounds"]
PY
fi
kill -TERM "$pid"
wait "$pid"
pid=
[ "$failures" -eq 0 ] && echo "automation chart shapes: all checks passed"
[ "$failures" -eq 0 ]
