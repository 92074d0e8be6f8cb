#!/bin/sh
# A DXF plan (tests/formats/data/dxf/plan.dxf: walls grouped on "Walls", a pattern and a gradient
# hatch on "Fills", a TEXT and a linear dimension on "Notes", a door mark inserted turned on
# "Walls") opened by the real program as a user would: named on its command line on the X11
# platform, the canvas shows each where the file's numbers put it (dxf-plan-check); the
# automation interface lists the file's layers and "Paper"; Save As (Ctrl+Shift+S) to a native
# drawing holds those layers, the room's group, the two hatches and the dimension's graphics.
# The converter's PNG shows the same, its PDF and JSON are written, and the thumbnailer previews
# it. A file whose block inserts itself and whose GROUP names itself, opened with File > Open,
# shows and saves what can be read. Run under xvfb-run with the program, the fixture and dxf-plan-check.
set -u
program="$1"
fixture="$2"
check="$3"
. "$(dirname "$0")/automation-rig.sh"
work="$home/work"
mkdir -p "$work"
cp "$fixture" "$work/plan.dxf"

# The layers, top first, of a saved or converted JSON drawing, with what each holds.
layers_check() {
    python3 - "$1" <<'PY'
import json, sys
drawing = json.load(open(sys.argv[1]))
layers = {layer["LayerName"]: layer.get("GraphicsList", []) for layer in drawing["CLVLayersList"]}
names = [layer["LayerName"] for layer in drawing["CLVLayersList"]]
assert names == ["Notes", "Fills", "Walls", "Defpoints", "0", "Paper"], names

def classes(graphics):
    out = []
    for g in graphics:
        out.append(g.get("Class"))
        out += classes(g.get("GroupGraphics", []))
    return out

walls = layers["Walls"]
assert walls and walls[0]["Class"] == "CLVGroup" and len(walls[0].get("GroupGraphics", [])) == 4, classes(walls)
fills = layers["Fills"]
assert len(fills) == 2, ("the two hatches", classes(fills))
# The hatch is stored whole, or by the name of a hatch the drawing shares.
hatch = fills[0].get("GraphicHatch")
assert hatch and (hatch.get("NameHatch") == "ANSI31" if isinstance(hatch, dict) else "ANSI31" in json.dumps(drawing)), hatch
assert "GradinetFill" in fills[1], fills[1].keys()
notes = layers["Notes"]
assert notes[0]["Class"] == "CLVTextArea", classes(notes)
# The dimension: its block's lines, arrows and measured text, or a dimension graphic.
dimension = classes(notes[1:])
assert dimension and (any("Dimension" in c for c in dimension) or
                      (dimension.count("CLVLine") >= 3 and "CLVTextArea" in dimension)), dimension
PY
}

# A hostile file, opened later with File > Open: a block inserting itself and a GROUP naming
# itself among its members.
python3 - "$work/hostile.dxf" <<'PY'
import sys
rows = [(0, "SECTION"), (2, "BLOCKS"), (0, "BLOCK"), (2, "SELF"), (10, "0"), (20, "0"),
        (0, "LINE"), (8, "A"), (10, "0"), (20, "0"), (11, "50"), (21, "50"),
        (0, "INSERT"), (8, "A"), (2, "SELF"), (10, "10"), (20, "0"), (0, "ENDBLK"), (0, "ENDSEC"),
        (0, "SECTION"), (2, "ENTITIES")]
for handle, x in (("10", 0), ("11", 20), ("12", 40)):
    rows += [(0, "LINE"), (5, handle), (8, "A"), (10, str(x)), (20, "0"), (11, str(x + 10)), (21, "80")]
rows += [(0, "INSERT"), (5, "13"), (8, "A"), (2, "SELF"), (10, "100"), (20, "0"), (0, "ENDSEC"),
         (0, "SECTION"), (2, "OBJECTS")]
for handle, members in (("B0", ["10", "11", "B0"]), ("B1", ["11", "10"]), ("B2", ["10", "11"]), ("B3", ["B3"])):
    rows += [(0, "GROUP"), (5, handle), (330, "D"), (100, "AcDbGroup"), (300, " "), (70, "1"), (71, "1")]
    rows += [(340, m) for m in members]
rows += [(0, "ENDSEC"), (0, "EOF")]
open(sys.argv[1], "w").write("".join("%d\n%s\n" % row for row in rows))
PY
"$program" -platform xcb "$work/plan.dxf" >"$home/program.log" 2>&1 &
pid=$!
if window=$(front_drawing_window "plan.dxf"); then
    # The import analysis sheet shows over the window first: the drawing is taken as opened.
    accept_dxf_analysis
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    xwd -root -silent >"$work/screen.xwd"
    corner=$(python3 "$(dirname "$0")/screen-probe" "$work/screen.xwd" page-origin $((wx + 15)) $((wy + 420))) \
        || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    python3 "$check" "$work/screen.xwd" "$1" "$2" || fail "the canvas does not show the plan as its file has it"
    [ -n "${VELLORAN_GRAB_DIR:-}" ] && mkdir -p "$VELLORAN_GRAB_DIR" && cp "$work/screen.xwd" "$VELLORAN_GRAB_DIR/dxf-plan.xwd"

    # The automation interface lists the file's layers and the paper layer.
    if await_server; then
        uuid=$(json_field "$(body_of "$(api GET /v1/drawings)")" '["drawings"][0]["uuid"]')
        listed=$(body_of "$(api GET "/v1/drawings/$uuid/layers")")
        names=$(python3 -c 'import json, sys; v = json.loads(sys.argv[1]); v = v["layers"] if isinstance(v, dict) else v
print(",".join(l.get("name") or l.get("layerName") or l.get("LayerName") for l in v))' "$listed" 2>/dev/null)
        [ "$names" = "Notes,Fills,Walls,Defpoints,0,Paper" ] || fail "the layers route lists '$names': $listed"
    fi

    # Save As a native drawing: the layers, the group, the hatches and the dimension are kept.
    if save_as "$work/saved.vlojson"; then
        [ -s "$work/saved.vlojson" ] || fail "nothing saved at $work/saved.vlojson"
        [ -s "$work/saved.vlojson" ] && { layers_check "$work/saved.vlojson" || fail "the saved drawing lost part of the plan"; }
    fi

    # File > Open (Ctrl+O) of the hostile file: its window opens with what can be read.
    front_drawing_window "saved.vlojson" >/dev/null || front_drawing_window "plan.dxf" >/dev/null
    xdotool key --clearmodifiers ctrl+o
    if dialog=$(window_named "Open"); then
        xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
        settle
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$work/hostile.dxf"
        xdotool key --clearmodifiers Return
        if front_drawing_window "hostile.dxf" >/dev/null; then
            accept_dxf_analysis
            front_drawing_window "hostile.dxf" >/dev/null
            xdotool key --clearmodifiers ctrl+shift+s
            if dialog=$(window_named "Save As"); then
                xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
                settle
                xdotool key --clearmodifiers ctrl+a
                xdotool type --delay 20 "$work/hostile.vlojson"
                xdotool key --clearmodifiers Return
                window_named "hostile.vlojson" >/dev/null || fail "the hostile drawing's window does not take the saved name"
                python3 - "$work/hostile.vlojson" <<'PY' || fail "the hostile drawing lost what could be read"
import json, sys
drawing = json.load(open(sys.argv[1]))
def lines(graphics):
    return sum(lines(g.get("GroupGraphics", [])) if "GroupGraphics" in g else int(g.get("Class") == "CLVLine")
               for g in graphics)
found = sum(lines(layer.get("GraphicsList", [])) for layer in drawing["CLVLayersList"])
# The three lines and at least the insert's first line.
assert found >= 4, found
PY
            else
                fail "Save As shows no dialog for the hostile drawing"
            fi
        else
            fail "File > Open gives no window for the hostile DXF file: $(cat "$home/program.log")"
        fi
    else
        fail "File > Open shows no dialog"
    fi
else
    fail "no window for the DXF file: $(cat "$home/program.log")"
fi
[ -n "$pid" ] && kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

# The converter: a PNG at one pixel a point from the drawing's corner, a PDF and the JSON drawing;
# the thumbnailer's preview.
mkdir -p "$work/png" "$work/pdf" "$work/json"
env -u DISPLAY "$program" -C -t png -o "$work/png" "$work/plan.dxf" >"$work/convert.log" 2>&1 \
    || fail "the converter refused the PNG: $(cat "$work/convert.log")"
[ -s "$work/png/plan.png" ] && { python3 "$check" "$work/png/plan.png" 0 0 || fail "the PNG does not show the plan"; }
env -u DISPLAY "$program" -C -t pdf -o "$work/pdf" "$work/plan.dxf" >"$work/convert.log" 2>&1 \
    || fail "the converter refused the PDF: $(cat "$work/convert.log")"
head -c 5 "$work/pdf/plan.pdf" 2>/dev/null | grep -q '%PDF-' || fail "no PDF written"
env -u DISPLAY "$program" -C -t vlojson -o "$work/json" "$work/plan.dxf" >"$work/convert.log" 2>&1 \
    || fail "the converter refused the JSON: $(cat "$work/convert.log")"
[ -s "$work/json/plan.vlojson" ] && { layers_check "$work/json/plan.vlojson" || fail "the converted drawing lost part of the plan"; }
env -u DISPLAY "$program" --thumbnail 128 "$work/plan.dxf" "$work/thumb.png" >"$work/convert.log" 2>&1 \
    || fail "the thumbnailer refused the plan: $(cat "$work/convert.log")"
python3 - "$work/thumb.png" "$(dirname "$0")/png-probe" <<'PY' || fail "the thumbnail shows nothing of the plan"
import sys
from importlib.machinery import SourceFileLoader
png = SourceFileLoader("png_probe", sys.argv[2]).load_module()
width, height, pixel = png.read_png(sys.argv[1])
# The walls, a blue outline thinned to a pixel or less: bluish pixels along it.
blue = sum(1 for y in range(height) for x in range(width) if pixel(x, y)[2] > 240 and pixel(x, y)[0] < 225)
assert blue > 60, blue
PY

[ "$failures" -eq 0 ] && echo "DXF plan under X11: all checks passed"
exit "$failures"
