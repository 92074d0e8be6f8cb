#!/bin/sh
# Crossovers through the automation interface in the real program on the X11 platform (under
# xvfb-run): a drawing of two rectangles opened at launch; curl turns a crossover on, reads it back,
# has a bad one refused without change, saves the drawing and finds the crossover in the converter's
# native JSON; undo takes the crossover away again. A crossover through the rectangle's sides,
# saved and converted to PNG, breaks the line there.
set -u
program="$1"
fixture="$2"
. "$(dirname "$0")/automation-rig.sh"

py() { python3 -c "$1" "$2"; }

"$program" "$fixture" >"$home/program.log" 2>&1 &
pid=$!
await_server || exit 1

uuid=$(first_drawing_uuid)
[ -n "$uuid" ] || { fail "the list never named the fixture: $(api GET /v1/drawings)"; exit 1; }
drawing="/v1/drawings/$uuid"
layers=$(body_of "$(api GET "$drawing/layers")")
layer=$(py 'import json, sys; v = json.loads(sys.argv[1]); v = v["layers"] if isinstance(v, dict) else v; print(v[0]["uuid"])' "$layers")
first=$(py 'import json, sys; print(json.loads(sys.argv[1])[0]["graphicUUID"])' "$(body_of "$(api GET "$drawing/layers/$layer/graphics")")")
route="$drawing/layers/$layer/graphics/$first/crossover"

answer=$(api GET "$route")
[ "$(json_field "$(body_of "$answer")" '["crossover"]')" = none ] || fail "the rectangle starts with a crossover: $answer"
[ "$(json_field "$(body_of "$answer")" '["crossoverable"]')" = True ] || fail "the rectangle takes no crossover: $answer"

answer=$(api PATCH "$route" --data-binary '{"crossover": {"style": "jumper", "position": "Down", "down": 40, "size": {"width": 6, "height": 3}}}')
[ "$(status_of "$answer")" = 200 ] || fail "the crossover answered $answer"
answer=$(api GET "$route")
[ "$(json_field "$(body_of "$answer")" '["crossover"]["style"]')" = "Hop (Round)" ] || fail "the crossover read back as $answer"
[ "$(json_field "$(body_of "$answer")" '["crossover"]["position"]')" = Down ] || fail "the position read back as $answer"

answer=$(api PATCH "$route" --data-binary '{"crossover": {"style": "Hop", "position": "across"}}')
[ "$(status_of "$answer")" = 422 ] || fail "a lower-case Across answered $answer"
[ "$(json_field "$(body_of "$answer")" '["error"]')" = 'unknown "position" — use Percent, Across, Down, or Automatic' ] || fail "the refusal said $answer"
answer=$(api GET "$drawing/undo")
[ "$(json_field "$(body_of "$answer")" '["undoActionName"]')" = Crossover ] || fail "the last step is not the crossover: $answer"

answer=$(api POST "$drawing/save" --data-binary "{\"path\": \"$home/crossed.vlodoc\"}")
[ "$(status_of "$answer")" = 200 ] || fail "the save answered $answer"
mkdir -p "$home/converted"
"$program" -C -t vlojson -o "$home/converted" "$home/crossed.vlodoc" >"$home/convert.log" 2>&1 || fail "the converter refused the saved drawing: $(cat "$home/convert.log")"
converted=$(ls "$home/converted"/*.vlojson 2>/dev/null | head -n 1)
[ -n "$converted" ] || fail "the converter wrote nothing"
if [ -n "$converted" ]; then
    python3 - "$converted" <<'PY' || fail "the saved drawing does not hold the crossover"
import json, sys
def crossovers(value):
    if isinstance(value, dict):
        for key, item in value.items():
            if key == "ClBezCrossOver":
                yield item
            else:
                yield from crossovers(item)
    elif isinstance(value, list):
        for item in value:
            yield from crossovers(item)
found = list(crossovers(json.load(open(sys.argv[1]))))
assert len(found) == 1, found
stored = found[0]
# Written inline or through the drawing's archive store.
assert isinstance(stored, dict) or isinstance(stored, str), stored
text = json.dumps(json.load(open(sys.argv[1])))
for fragment in ('"ActiveCrossOver": "YES"', '"StyleCrossOver": "Bridge"', '"PositionCrossOver": "Down"', '"YCrossOver": "40"', '"WidthCrossOver": "6"', '"HeightCrossOver": "3"'):
    assert fragment in text, fragment
PY
fi

answer=$(api POST "$drawing/undo")
[ "$(json_field "$(body_of "$answer")" '["actionName"]')" = Crossover ] || fail "undo named another step: $answer"
answer=$(api GET "$route")
[ "$(json_field "$(body_of "$answer")" '["crossover"]')" = none ] || fail "undo left the crossover: $answer"

# An open break where the horizontal line y = 160 passes the first rectangle's sides.
answer=$(api PATCH "$route" --data-binary '{"crossover": {"style": "Open", "position": "Down", "down": 160, "size": {"width": 16, "height": 8}}}')
[ "$(status_of "$answer")" = 200 ] || fail "the crossing crossover answered $answer"
answer=$(api POST "$drawing/save" --data-binary "{\"path\": \"$home/broken.vlodoc\"}")
[ "$(status_of "$answer")" = 200 ] || fail "the second save answered $answer"
"$program" -C -t png -o "$home/whole" "$fixture" >/dev/null 2>&1 || fail "no PNG of the fixture"
"$program" -C -t png -o "$home/broken" "$home/broken.vlodoc" >/dev/null 2>&1 || fail "no PNG of the broken drawing"
python3 - "$(dirname "$0")/arrow-heads-check" "$(ls "$home"/whole/*.png | head -n 1)" "$(ls "$home"/broken/*.png | head -n 1)" <<'PY' || fail "the line is not broken where the crossover passes"
import importlib.machinery, sys
heads = importlib.machinery.SourceFileLoader("arrow_heads_check", sys.argv[1]).load_module()
def picture(path):
    width, height, pixel = heads.read_image(path)
    inked = [(x, y) for y in range(height) for x in range(width) if heads.inked(pixel(x, y))]
    return min(x for x, _ in inked), min(y for _, y in inked), lambda x, y: heads.inked(pixel(x, y))
left, top, whole = picture(sys.argv[2])
bleft, btop, broken = picture(sys.argv[3])
# The left side at y = 160, 60 below the top: whole in the fixture, broken in the drawing saved.
assert any(whole(left + dx, top + 60) for dx in (0, 1)), "the fixture has no left side"
assert not any(broken(bleft + dx, btop + 60) for dx in (-1, 0, 1)), "the left side is not broken"
assert any(broken(bleft + dx, btop + 45) for dx in (0, 1)), "the left side is gone"
PY

[ "$failures" -eq 0 ] && echo "automation crossovers: passed"
exit "$failures"
