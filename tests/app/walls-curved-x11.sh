#!/bin/sh
# Curved walls drawn through the real program on the X11 platform, as a user works: on an empty
# drawing the Technical palette (the toolbar's Tech item) drags a straight wall with its Wall cell
# from (100, 200) to (200, 200); its Smooth Wall cell draws a smooth wall node by node from the
# straight wall's end, over (300, 120) to (400, 200), Return ending it; its Bezier Wall cell a
# Bezier wall from there, its middle node at (500, 260) dragged out into handles, to (600, 200).
# The saved drawing holds the three walls joined end to end (each joined end flagged), the curved
# ones stored with their curves. A screen grab shows the smooth wall's band over its top node (two
# faces either side of (300, 120)) and the Bezier wall's band over its middle node; clicked, the
# smooth wall shows its top node in the smooth handle colour. The converter's
# SVG writes each of the three walls as its band, the curved ones with curves.
# Run under xvfb-run and a window manager with the program, an empty drawing and the screen probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved walls, one line each: "Class x0 y0 x1 y1 startMated endMated curves".
saved_walls() {
    python3 - "$1" <<'PY'
import json, re, sys
drawing = json.load(open(sys.argv[1]))
stored = {}
for store in drawing.get("ArchiveMatchStore", {}).get("Archive_Stores", []):
    if store.get("Class_Store") != "CLVWallSpec":
        continue
    shift = max(int(store.get("NHashBins", "1")).bit_length() - 1, 0)
    for bin in store.get("Match_Hashes", []):
        for place, entry in enumerate(bin.get("BinMatches", [])):
            stored[(place << shift) | int(bin.get("BinIndex", "0"))] = entry
for layer in drawing.get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        if "WallSpecification" not in graphic:
            continue
        spec = graphic["WallSpecification"]
        if "index" in spec:
            spec = dict(stored[int(spec["index"].split("_")[-1])], **spec)
        text = graphic.get("SVGPath", "")
        path = [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", text)]
        print(graphic.get("Class"), *("%g" % round(v) for v in path[:2] + path[-2:]), spec.get("StartMatedWalls", "-"),
              spec.get("EndMatedWalls", "-"), len(re.findall(r"[Cc]", text)))
PY
}

drawing="$work/curved.vlojson"
cp "$empty_drawing" "$drawing"
chmod u+w "$drawing"
"$program" -platform xcb "$drawing" >>"$work/run.log" 2>&1 &
pid=$!
if window=$(front_drawing_window "$(basename "$drawing")"); then
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    xwd -root -silent >"$work/grab.xwd"
    if origin=$("$probe" "$work/grab.xwd" page-origin $((wx + 60)) $((wy + 150))); then
        set -- $origin
        ox=$1 oy=$2
        xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
        if technical=$(window_named "Technical"); then
            xdotool windowmove "$technical" 1000 300
            settle
            set -- $(window_geometry "$technical")
            tx=$1 ty=$2 tw=$3 th=$4
            # Four columns of 42-point cells 8 apart inside a 12-point border.
            tech_cell() {
                xdotool mousemove $((tx + (12 + $2 * 50 + 21) * tw / 216)) $((ty + (12 + $1 * 50 + 21) * th / 516)) click 1
                settle
                xdotool windowactivate --sync "$window" 2>/dev/null
                settle
            }
            node_at() {
                xdotool mousemove $((ox + $1)) $((oy + $2))
                settle
                xdotool click 1
                settle
            }
            tech_cell 6 0
            drag $((ox + 100)) $((oy + 200)) $((ox + 200)) $((oy + 200))
            settle
            # Smooth Wall, row 7, column 3: three nodes, Return ends it.
            tech_cell 7 3
            node_at 200 200
            node_at 300 120
            node_at 400 200
            xdotool key Return
            settle
            # Bezier Wall, row 7, column 2: the middle node's handles dragged out along x.
            tech_cell 7 2
            node_at 400 200
            drag $((ox + 500)) $((oy + 260)) $((ox + 540)) $((oy + 260))
            settle
            node_at 600 200
            xdotool key Return
            settle
            xdotool mousemove $((ox + 500)) $((oy + 450)) click 1
            settle
            xdotool windowactivate --sync "$window" 2>/dev/null
            before=$(md5sum <"$drawing")
            xdotool key --clearmodifiers ctrl+s
            wait_until 20 differs_from "$before" md5sum_of "$drawing"
            saved_walls "$drawing" >"$work/walls"
            echo "saved: $(tr '\n' ';' <"$work/walls")"
            grep -q '^CLVWallLine 100 200 200 200 [A-Z-]* YES ' "$work/walls" || fail "no straight wall joined at its end"
            grep -Eq '^CLVSmoothWall 200 200 400 200 YES YES [1-9]' "$work/walls" ||
                fail "no smooth wall of curves from (200, 200) to (400, 200) joined at both ends"
            grep -Eq '^CLVBezWall 400 200 600 200 YES [A-Z-]+ [1-9]' "$work/walls" ||
                fail "no Bezier wall of curves from (400, 200) to (600, 200) joined at its start"
            xwd -root -silent >"$work/curved.xwd"
            # Across each curved wall's middle node, downwards: two faces, one either side of the
            # node, a wall's thickness apart.
            python3 - "$work/curved.xwd" "$ox" "$oy" <<'PY' || fail "the screen does not show both curved walls' bands over their middle nodes"
import sys
import screenprobe
_, _, pixel = screenprobe.read_xwd(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
def runs(x, y0, y1):
    marks = [screenprobe.dark(pixel(ox + x, oy + y)) for y in range(y0, y1)]
    found, start = [], None
    for i, ink in enumerate(marks + [False]):
        if ink and start is None:
            start = i
        elif not ink and start is not None:
            found.append(y0 + (start + i - 1) / 2)
            start = None
    return found
smooth = runs(300, 100, 141)
bezier = runs(500, 240, 281)
print("smooth", smooth, "bezier", bezier)
def band(found, node):
    return len(found) == 2 and found[0] < node < found[1] and 2 <= found[1] - found[0] <= 20
sys.exit(0 if band(smooth, 120) and band(bezier, 260) else 1)
PY
            # Selected, the smooth wall shows its nodes in the smooth path's handle colour (the
            # named "CLV_Orthogonal_Vertex" blue of the factory theme), its top node among them.
            xdotool mousemove $((ox + 300)) $((oy + 120)) click 1
            settle
            xwd -root -silent >"$work/selected.xwd"
            python3 - "$work/selected.xwd" "$ox" "$oy" <<'PY' || fail "the selected smooth wall's top node is not drawn in the smooth handle colour"
import sys
import screenprobe
_, _, pixel = screenprobe.read_xwd(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
def node_blue(rgb):
    r, g, b = rgb[:3]
    return r < 60 and 110 < g < 190 and b > 180
found = sum(node_blue(pixel(ox + x, oy + y)) for x in range(294, 307) for y in range(114, 127))
print("smooth node pixels", found)
sys.exit(0 if found >= 6 else 1)
PY
        else
            fail "the toolbar's Tech item opens no Technical palette"
        fi
    else
        fail "no page on the screen"
    fi
else
    fail "the drawing window does not come"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
mkdir -p "$work/out"
"$program" -C -t svg -o "$work/out" "$drawing" >>"$work/run.log" 2>&1 || fail "the converter wrote no SVG"
[ "$(grep -c "id=\"[0-9A-Za-z]*_s\"" "$work/out/curved.svg" 2>/dev/null)" -eq 3 ] || fail "the SVG does not hold three walls' outlines"
python3 - "$work/out/curved.svg" <<'PY' || fail "the SVG's curved walls are not drawn with curves"
import re, sys
text = open(sys.argv[1]).read()
# Each stroke outline's path data; the straight wall's has no curve, the two curved walls' have.
strokes = re.findall(r'<path[^>]*id="[0-9A-Za-z]*_s"[^>]*>', text, re.S)
curved = [s for s in strokes if re.search(r'\sd="[^"]*C', s)]
print(len(strokes), "outlines,", len(curved), "curved")
sys.exit(0 if len(curved) == 2 else 1)
PY
script_end "a smooth and a Bezier wall drawn from a straight wall join end to end and draw their bands: ok"
