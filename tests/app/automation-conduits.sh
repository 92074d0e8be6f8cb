#!/bin/sh
# Conduits through the automation interface in the real program on the X11 platform (under
# xvfb-run): a drawing of two rectangles opened at launch; curl makes a conduit from nodes through
# the shapes route, reads its settings, changes its end cap, has a bad cap refused without
# change, saves the drawing and finds the settings in the converter's native JSON; undo takes
# the change away again. A rectangle is no conduit.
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

answer=$(api GET "$graphics/$rectangle/conduit")
[ "$(json_field "$(body_of "$answer")" '["conduit"]')" = none ] || fail "the rectangle reads as a conduit: $answer"
answer=$(api PATCH "$graphics/$rectangle/conduit" --data-binary '{"conduit": {"thickness": 3}}')
[ "$(status_of "$answer")" = 422 ] || fail "a rectangle took conduit settings: $answer"

answer=$(api POST "$drawing/layers/$layer/shapes" --data-binary \
    '{"shape": "conduit", "thickness": 12, "nodes": [{"point": [50, 300]}, {"point": [250, 300]}, {"point": [250, 400]}]}')
[ "$(status_of "$answer")" = 201 ] || fail "the conduit answered $answer"
conduit=$(json_field "$(body_of "$answer")" '["graphicUUID"]')
[ "$(json_field "$(body_of "$answer")" '["type"]')" = conduit ] || fail "the new graphic is no conduit: $answer"
route="$graphics/$conduit/conduit"

answer=$(api GET "$route")
[ "$(json_field "$(body_of "$answer")" '["conduit"]["startCap"]')" = butt ] || fail "a new conduit's start reads $answer"
[ "$(json_field "$(body_of "$answer")" '["conduit"]["join"]')" = miter ] || fail "a new conduit's join reads $answer"

answer=$(api PATCH "$route" --data-binary '{"conduit": {"endCap": "ROUND"}}')
[ "$(status_of "$answer")" = 200 ] || fail "the end cap answered $answer"
answer=$(api GET "$route")
[ "$(json_field "$(body_of "$answer")" '["conduit"]["endCap"]')" = round ] || fail "the end cap read back as $answer"
[ "$(json_field "$(body_of "$answer")" '["conduit"]["thickness"] == 12')" = True ] || fail "the thickness changed: $answer"

answer=$(api PATCH "$route" --data-binary '{"conduit": {"startCap": "square"}}')
[ "$(status_of "$answer")" = 422 ] || fail "a square cap answered $answer"
[ "$(json_field "$(body_of "$answer")" '["error"]')" = '"startCap" must be open, butt, relief, extend, miter, or round' ] ||
    fail "the refusal said $answer"
answer=$(api GET "$drawing/undo")
[ "$(json_field "$(body_of "$answer")" '["undoActionName"]')" = Conduit ] || fail "the last step is not the conduit's: $answer"

answer=$(api POST "$drawing/save" --data-binary "{\"path\": \"$home/conduit.vlodoc\"}")
[ "$(status_of "$answer")" = 200 ] || fail "the save answered $answer"
mkdir -p "$home/converted"
"$program" -C -t vlojson -o "$home/converted" "$home/conduit.vlodoc" >"$home/convert.log" 2>&1 || fail "the converter refused the saved drawing: $(cat "$home/convert.log")"
converted=$(ls "$home/converted"/*.vlojson 2>/dev/null | head -n 1)
[ -n "$converted" ] || fail "the converter wrote nothing"
if [ -n "$converted" ]; then
    python3 - "$converted" <<'PY' || fail "the saved drawing does not hold the conduit"
import json, sys
def walls(value):
    if isinstance(value, dict):
        if value.get("Class") == "CLVPathPath":
            yield value
        for item in value.values():
            yield from walls(item)
    elif isinstance(value, list):
        for item in value:
            yield from walls(item)
found = list(walls(json.load(open(sys.argv[1]))))
assert len(found) == 1, found
spec = found[0]["WallSpecification"]
assert spec["WallThickesss"] == "12", spec
assert spec["EndLeftWallEndStyle"] == "Round" and spec["EndRightWallEndStyle"] == "Round", spec
assert spec["StartLeftWallEndStyle"] == "Closed" and spec["AutoMateWalls"] == "NO", spec
PY
fi

answer=$(api POST "$drawing/undo")
[ "$(json_field "$(body_of "$answer")" '["actionName"]')" = Conduit ] || fail "undo named another step: $answer"
answer=$(api GET "$route")
[ "$(json_field "$(body_of "$answer")" '["conduit"]["endCap"]')" = butt ] || fail "undo left the round end: $answer"

[ "$failures" -eq 0 ] && echo "automation conduits: passed"
exit "$failures"
