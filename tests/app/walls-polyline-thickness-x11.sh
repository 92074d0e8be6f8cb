#!/bin/sh
# A polyline wall's thickness handle in the real program, driven by xdotool as a user drives it:
# a drawing of one polyline wall 10 thick, (100, 100) to (300, 100) to (300, 250), is opened and
# the wall clicked on its first segment. The handle shows in the graphic handle colour below that
# segment's lower face; dragged 3 points further down it thickens the wall by twice the drag, and
# the saved drawing holds the same polyline wall, thicker. Edit > Undo and a save give it its 10
# back in one step.
# Run under a display with a window manager: the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved drawing's graphics, one line each: "Class SVGPath thickness", the settings looked up
# in the archive store when the wall names them by an index.
saved_graphics() {
    python3 - "$source" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
stores = document.get("ArchiveMatchStore", {}).get("Archive_Stores", [])
stored = [entry for store in stores if store.get("Class_Store") == "CLVWallSpec"
          for bin in store.get("Match_Hashes", []) for entry in bin.get("BinMatches", [])]
for graphic in document["CLVLayersList"][0]["GraphicsList"]:
    spec = graphic.get("WallSpecification", {})
    if isinstance(spec, dict) and "index" in spec:
        spec = dict(stored[int(str(spec["index"]).split("_")[-1])], **spec)
    thickness = spec.get("WallThickesss", "-") if isinstance(spec, dict) else "-"
    print(graphic.get("Class"), graphic.get("SVGPath", "-").replace(" ", "_"), thickness)
PY
}

source="$work/polyline-wall.vlojson"
cp "$drawing" "$source"
chmod u+w "$source"
open_beside_palette "$source" || script_end ""
xwd -root -silent >"$work/open.xwd"
corner=$(python3 "$probe" "$work/open.xwd" page-origin $((wx + 60)) $((wy + 500))) || fail "no page in the window"
set -- ${corner:-$wx $wy}
ox=$1
oy=$2
# At the opening zoom a pixel is a point from the page's corner: the wall's first segment.
click_at $((ox + 200)) $((oy + 100))
xwd -root -silent >"$work/selected.xwd"
if handle=$(python3 - "$work/selected.xwd" "$ox" "$oy" <<'PY'
import sys
import screenprobe
_, _, pixel = screenprobe.read_xwd(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
# The theme's graphic handle colour ("CLV_Graphic_Handle", a clear blue), below the lower face
# (y 105) of the first segment.
def handle_blue(x, y):
    rgb = pixel(ox + x, oy + y)
    return rgb is not None and abs(rgb[0] - 41) < 30 and abs(rgb[1] - 112) < 30 and abs(rgb[2] - 235) < 30
points = [(x, y) for x in range(110, 290) for y in range(105, 130) if handle_blue(x, y)]
if len(points) < 30:
    sys.exit(1)
xs = [p[0] for p in points]
ys = [p[1] for p in points]
print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
PY
); then
    set -- $handle
    drag $((ox + $1)) $((oy + $2)) $((ox + $1)) $((oy + $2 + 3))
    save_drawing
    set -- $(saved_graphics)
    [ "${1:-}" = CLVPathPath ] && [ "${2:-}" = "M100,100_L300,100_L300,250" ] ||
        fail "the dragged handle left '${1:-nothing} ${2:-}', not the polyline wall in its place"
    python3 -c "import sys; sys.exit(0 if 12 <= float(sys.argv[1]) <= 24 else 1)" "${3:-0}" ||
        fail "the dragged handle made the wall ${3:-no} thick, not thicker by about twice the drag"
    echo "dragged: ${3:-none} thick"
    xdotool key --clearmodifiers ctrl+z
    save_drawing
    undone=$(saved_graphics)
    [ "$undone" = "CLVPathPath M100,100_L300,100_L300,250 10" ] ||
        fail "Edit > Undo saved '$undone', not the polyline wall 10 thick"
else
    fail "the selected polyline wall shows no thickness handle below its first segment"
fi

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
script_end "polyline wall thickness handle: passed"
