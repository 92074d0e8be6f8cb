#!/bin/sh
# The arranging routes of the automation interface in the real program on the X11 platform (under
# xvfb-run): a drawing of two rectangles opened at launch; curl groups them, flips the group
# (its UUID stays), names it, adds a layer, moves the group there and saves; the converter then
# finds one group on the new layer. Bad bodies are refused and leave the undo history as it was.
# Last, the developer export of the named dashes writes the seven patterns.
set -u
program="$1"
fixture="$2"
. "$(dirname "$0")/automation-rig.sh"

py() { python3 -c "$1" "$2"; }

"$program" "$fixture" >"$home/program.log" 2>&1 &
pid=$!
await_server || exit 1
window_named "overlapping-rectangles.vlojson" >/dev/null || fail "the fixture's window did not appear"

uuid=$(first_drawing_uuid)
[ -n "$uuid" ] || { fail "the list never named the fixture: $(api GET /v1/drawings)"; exit 1; }
drawing="/v1/drawings/$uuid"
layers=$(body_of "$(api GET "$drawing/layers")")
layer=$(py 'import json, sys; v = json.loads(sys.argv[1]); v = v["layers"] if isinstance(v, dict) else v; print(v[0]["uuid"])' "$layers")
graphics=$(body_of "$(api GET "$drawing/layers/$layer/graphics")")
first=$(py 'import json, sys; print(json.loads(sys.argv[1])[0]["graphicUUID"])' "$graphics")
second=$(py 'import json, sys; print(json.loads(sys.argv[1])[1]["graphicUUID"])' "$graphics")

# Bad bodies first: each a 4xx with an error, and no undo step.
for bad in "POST|$drawing/layers/$layer/groups|{\"graphics\": [\"$first\", \"$first\"]}" \
           "POST|$drawing/layers/$layer/groups|{\"graphics\": \"$first\"}" \
           "POST|$drawing/layers/$layer/combine|{\"operation\": \"merge\", \"graphics\": [\"$first\", \"$second\"]}" \
           "POST|$drawing/layers/$layer/graphics/$first/flip|{\"axis\": 2}" \
           "POST|$drawing/layers/$layer/graphics/$first/ungroup|" \
           "PATCH|$drawing/layers/$layer|{\"layerState\": \"off\"}" \
           "PATCH|$drawing/layers/$layer/graphics/$first/lock|{\"moveLock\": \"yes\"}" \
           "DELETE|$drawing/layers/$layer|" \
           "PATCH|$drawing|{\"layerSelect\": \"everything\"}"; do
    method=${bad%%|*}
    rest=${bad#*|}
    path=${rest%%|*}
    body=${rest#*|}
    if [ -n "$body" ]; then answer=$(api "$method" "$path" --data-binary "$body"); else answer=$(api "$method" "$path"); fi
    case "$(status_of "$answer")" in
    4??) body_of "$answer" | grep -q '"error"' || fail "$method $path $body answered no error text: $answer" ;;
    *) fail "$method $path $body answered $answer" ;;
    esac
done
answer=$(api GET "$drawing/undo")
[ "$(json_field "$(body_of "$answer")" '["canUndo"]')" = False ] || fail "bad input left an undo step: $answer"

answer=$(api POST "$drawing/layers/$layer/groups" --data-binary "{\"graphics\": [\"$first\", \"$second\", \"$first\"]}")
[ "$(status_of "$answer")" = 201 ] || fail "grouping answered $answer"
group=$(json_field "$(body_of "$answer")" '["graphicUUID"]')
[ "$(json_field "$(body_of "$answer")" '["graphicsCount"]')" = 2 ] || fail "the group does not hold two graphics: $answer"

answer=$(api POST "$drawing/layers/$layer/graphics/$group/flip" --data-binary '{"axis": "Horizontal"}')
[ "$(status_of "$answer")" = 200 ] || fail "flipping answered $answer"
[ "$(json_field "$(body_of "$answer")" '["graphicUUID"]')" = "$group" ] || fail "the flip changed the UUID: $answer"

answer=$(api PATCH "$drawing/layers/$layer/graphics/$group/name" --data-binary '{"name": "Pair"}')
[ "$(status_of "$answer")" = 200 ] || fail "naming answered $answer"

answer=$(api POST "$drawing/layers" --data-binary '{"name": "Annex"}')
[ "$(status_of "$answer")" = 201 ] || fail "a new layer answered $answer"
annex=$(json_field "$(body_of "$answer")" '["uuid"]')

answer=$(api POST "$drawing/layers/$layer/graphics/name:Pair/move-to-layer" --data-binary '{"layer": "Annex"}')
[ "$(status_of "$answer")" = 200 ] || fail "moving to the new layer answered $answer"
[ "$(json_field "$(body_of "$answer")" '["graphicUUID"]')" = "$group" ] || fail "the move changed the UUID: $answer"

answer=$(api GET "$drawing/layers/$annex/graphics/$group/graphics")
[ "$(status_of "$answer")" = 200 ] || fail "the group's members answered $answer"
[ "$(py 'import json, sys; print(len(json.loads(sys.argv[1])))' "$(body_of "$answer")")" = 2 ] || fail "the members are not two: $answer"

answer=$(api GET "$drawing/undo")
[ "$(json_field "$(body_of "$answer")" '["undoActionName"]')" = "Move to Layer" ] || fail "the last step is not the move: $answer"

answer=$(api POST "$drawing/save" --data-binary "{\"path\": \"$home/arranged.vlodoc\"}")
[ "$(status_of "$answer")" = 200 ] || fail "the save answered $answer"
mkdir -p "$home/converted"
"$program" -C -t vlojson -o "$home/converted" "$home/arranged.vlodoc" >"$home/convert.log" 2>&1 || fail "the converter refused the saved drawing: $(cat "$home/convert.log")"
converted=$(ls "$home/converted"/*.vlojson 2>/dev/null | head -n 1)
[ -n "$converted" ] || fail "the converter wrote nothing"
if [ -n "$converted" ]; then
    python3 - "$converted" <<'PY' || fail "the saved drawing does not hold one group on Annex"
import json, sys
drawing = json.load(open(sys.argv[1]))
layers = {layer["LayerName"]: layer.get("GraphicsList", []) for layer in drawing["CLVLayersList"]}
annex = layers.get("Annex", [])
assert len(annex) == 1 and annex[0]["Class"] == "CLVGroup", annex
assert all(len(graphics) == 0 for name, graphics in layers.items() if name != "Annex"), layers
PY
fi

# On the new layer: the group taken apart, copies, a group of three taken apart, a union of the
# two rectangles, the union's parallel paths, and a difference that cannot be made.
annexPath="$drawing/layers/$annex"
answer=$(api POST "$annexPath/graphics/$group/ungroup")
[ "$(json_field "$(body_of "$answer")" '["count"]')" = 2 ] || fail "ungrouping the pair answered $answer"
answer=$(api POST "$annexPath/graphics/$first/duplicate" --data-binary '{"count": 2}')
[ "$(status_of "$answer")" = 201 ] || fail "duplicating answered $answer"
copies=$(py 'import json, sys; print(" ".join(g["graphicUUID"] for g in json.loads(sys.argv[1])["graphics"]))' "$(body_of "$answer")")
set -- $copies
[ $# = 2 ] || fail "two copies were asked for: $answer"
answer=$(api POST "$annexPath/groups" --data-binary "{\"graphics\": [\"$first\", \"$1\", \"$2\"]}")
three=$(json_field "$(body_of "$answer")" '["graphicUUID"]')
answer=$(api POST "$annexPath/graphics/$three/ungroup")
[ "$(json_field "$(body_of "$answer")" '["count"]')" = 3 ] || fail "ungrouping three answered $answer"
[ "$(json_field "$(body_of "$answer")" '["graphics"][2]["index"]')" = 2 ] || fail "the released members are not indexed 0 to 2: $answer"

answer=$(api POST "$annexPath/combine" --data-binary "{\"operation\": \"union\", \"graphics\": [\"$first\", \"$second\"], \"name\": \"Both\"}")
[ "$(status_of "$answer")" = 201 ] || fail "the union answered $answer"
union=$(json_field "$(body_of "$answer")" '["graphicUUID"]')
answer=$(api GET "$drawing/undo")
[ "$(json_field "$(body_of "$answer")" '["undoActionName"]')" = Union ] || fail "the union is not one step named Union: $answer"
# A copy far away: the difference of two shapes that do not meet is refused and the selection stays.
answer=$(api POST "$annexPath/graphics/$2/duplicate" --data-binary '{"offset": {"x": 2000, "y": 0}}')
far=$(json_field "$(body_of "$answer")" '["graphics"][0]["graphicUUID"]')
selection=$(body_of "$(api GET "$drawing/selection")")
answer=$(api POST "$annexPath/combine" --data-binary "{\"operation\": \"Difference\", \"graphics\": [\"$2\", \"$far\"]}")
[ "$(status_of "$answer")" = 422 ] || fail "a difference of shapes apart answered $answer"
[ "$(body_of "$(api GET "$drawing/selection")")" = "$selection" ] || fail "a refused difference changed the selection"
answer=$(api GET "$drawing/undo")
[ "$(json_field "$(body_of "$answer")" '["undoActionName"]')" = Duplicate ] || fail "the refused difference left a step: $answer"
# A difference takes B from A whichever lies above: the second copy, above the first and 20 points
# further right and down, keeps its own far corner, so the result starts where it starts.
ax=$(python3 -c 'import json, sys; print(next(g["hiddenBounds"]["x"] for g in json.loads(sys.argv[1]) if g["graphicUUID"] == sys.argv[2]))' "$(body_of "$(api GET "$annexPath/graphics")")" "$2")
answer=$(api POST "$annexPath/combine" --data-binary "{\"operation\": \"difference\", \"graphics\": [\"$2\", \"$1\"]}")
[ "$(status_of "$answer")" = 201 ] || fail "the difference answered $answer"
x=$(json_field "$(body_of "$answer")" '["hiddenBounds"]["x"]')
python3 -c 'import sys; sys.exit(0 if abs(float(sys.argv[1]) - float(sys.argv[2])) < 1 else 1)' "$x" "$ax" || fail "the difference took A from B (A starts at $ax): $answer"
answer=$(api POST "$annexPath/graphics/$union/offset" --data-binary '{"side": "BOTH", "distance": 5, "name": "rail"}')
[ "$(status_of "$answer")" = 201 ] || fail "the parallel paths answered $answer"
[ "$(py 'import json, sys; print(",".join(g.get("nameGraphic", "") for g in json.loads(sys.argv[1])["graphics"]))' "$(body_of "$answer")")" = "rail-left,rail-right" ] || fail "the parallel paths are not named rail-left and rail-right: $answer"
answer=$(api POST "$annexPath/graphics/$union/offset" --data-binary '{"side": "left", "distance": "5"}')
[ "$(status_of "$answer")" = 400 ] || fail "a distance as text answered $answer"

kill -TERM "$pid"
wait "$pid"
pid=

# The named dashes, written without a window.
"$program" --developer-export dashes --out "$home/dev" >"$home/dev.log" 2>&1 || fail "the dash export failed: $(cat "$home/dev.log")"
python3 - "$home/dev/json44_NamedDashes.bin" <<'PY' || fail "the named-dash file is not the seven patterns"
import json, sys
patterns = json.load(open(sys.argv[1]))
assert len(patterns) == 7, patterns
assert patterns[0]["DashName"] == "Long Dash", patterns[0]
assert all(p["DashOn"] in ("YES", True) for p in patterns), patterns
PY
"$program" --developer-export nothing --out "$home/dev" >/dev/null 2>&1
[ $? = 2 ] || fail "an unknown export word was not refused"

[ "$failures" -eq 0 ] && echo "automation arrange: all checks passed"
exit "$failures"
