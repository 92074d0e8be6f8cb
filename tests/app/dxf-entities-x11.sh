#!/bin/sh
# A DXF file of one of each geometric kind (tests/formats/data/dxf/entities.dxf: a line, a circle,
# an arc, a turned ellipse, a bulged polyline, a spline, a turned and a mirrored insert of a
# block) opened by the real program as a user would: named on its command line on the X11
# platform, a grab of the canvas matches a reference painted from the file's own coordinates;
# Save As (Ctrl+Shift+S) to a native drawing keeps each entity as its graphic class. The
# converter's PNG and JSON of the same file show and hold the same. Run under xvfb-run with the
# program, the fixture and dxf-entities-check.
set -u
program="$1"
fixture="$2"
check="$3"
. "$(dirname "$0")/x11-driving.sh"
failures=0
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fresh_home "$work/home"
unset QT_QPA_PLATFORM
cp "$fixture" "$work/entities.dxf"

# The classes every geometric entity of the fixture becomes, in file order.
classes_check() {
    python3 - "$1" <<'PY'
import json, sys
drawing = json.load(open(sys.argv[1]))
graphics = [g for layer in drawing["CLVLayersList"] for g in layer.get("GraphicsList", [])]
classes = [g.get("Class") for g in graphics]
# Two extent points, line, circle, arc, ellipse, bulged polyline, spline, two inserts; the text
# entities may follow.
expected = ["CLVCircle", "CLVCircle", "CLVLine", "CLVCircle", "CLVArc", "CLVRotatedOval", "CLVBezier",
            "CLVBezier", "CLVFreeTransformInteractive", "CLVFreeTransformInteractive"]
assert classes[:len(expected)] == expected, classes
inserts = [g for g in graphics if g.get("Class") == "CLVFreeTransformInteractive"]
assert all(len(g.get("GroupGraphics", [])) == 1 for g in inserts), [g.keys() for g in inserts]
PY
}

"$program" -platform xcb "$work/entities.dxf" >"$work/run.log" 2>&1 &
pid=$!
if window=$(window_named "entities.dxf"); then
    # The import analysis sheet shows over the window first: the drawing is taken as opened.
    accept_dxf_analysis
    if palette=$(window_named "Tools"); then
        set -- $(window_geometry "$palette")
        xdotool windowmove "$window" $(($1 + $3 + 40)) 0
        settle
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    xwd -root -silent >"$work/screen.xwd"
    corner=$(python3 "$(dirname "$0")/screen-probe" "$work/screen.xwd" page-origin $((wx + 15)) $((wy + 420))) \
        || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    python3 "$check" "$work/screen.xwd" "$1" "$2" || fail "the canvas does not match the reference"
    [ -n "${VELLORAN_GRAB_DIR:-}" ] && mkdir -p "$VELLORAN_GRAB_DIR" && cp "$work/screen.xwd" "$VELLORAN_GRAB_DIR/dxf-entities.xwd"

    # Save As a native drawing: each entity is kept as its graphic.
    if save_as "$work/saved.vlojson"; then
        [ -s "$work/saved.vlojson" ] || fail "nothing saved at $work/saved.vlojson"
        [ -s "$work/saved.vlojson" ] && { classes_check "$work/saved.vlojson" || fail "the saved drawing lost an entity's class"; }
    fi
else
    fail "no window for the DXF file: $(cat "$work/run.log")"
fi
[ -n "$pid" ] && kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

# The converter: a PNG at one pixel a point from the drawing's corner, and the JSON drawing.
mkdir -p "$work/png" "$work/json"
env -u DISPLAY "$program" -C -t png -o "$work/png" "$work/entities.dxf" >"$work/convert.log" 2>&1 \
    || fail "the converter refused the PNG: $(cat "$work/convert.log")"
[ -s "$work/png/entities.png" ] && { python3 "$check" "$work/png/entities.png" 0 0 || fail "the PNG does not match the reference"; }
env -u DISPLAY "$program" -C -t vlojson -o "$work/json" "$work/entities.dxf" >"$work/convert.log" 2>&1 \
    || fail "the converter refused the JSON: $(cat "$work/convert.log")"
[ -s "$work/json/entities.vlojson" ] && { classes_check "$work/json/entities.vlojson" || fail "the converted drawing lost an entity's class"; }

[ "$failures" -eq 0 ] && echo "DXF entities under X11: all checks passed"
exit "$failures"
