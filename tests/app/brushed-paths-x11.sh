#!/bin/sh
# Brushed paths in the real program: a drawing of nine S-curves, one for each brush type, whose
# brushes lay red outlines (made with the model by tests/brushes' fixture test) is opened on the
# X11 platform; a grab of the screen shows red where each brush lays its outlines and background
# on the curve between the copies of the rigid brushes. A click on the curve between two copies
# of the interval brush selects nothing, a click on a copy selects that path (Delete then takes
# it out of the saved drawing alone). The same drawing converted to PNG and to PDF (rasterised by
# pdftoppm) shows the brushes too.
# Run under xvfb-run with a window manager, with the program, the drawing, screen-probe and
# brushed-paths-check.
set -u
program="$1"
drawing="$2"
probe="$3"
check="$4"
. "$(dirname "$0")/x11-script.sh"

# The brush types of the saved drawing's graphics, in order, read back through the converter.
saved_brush_types() {
    json=$(converted_json "$1") || return 1
    python3 - "$json" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
for layer in document["CLVLayersList"]:
    for graphic in layer.get("GraphicsList", []):
        print(graphic.get("ClBezBrush", {}).get("BrushType", "None"))
PY
}

source="$work/brushed-paths.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xwd -root -silent >"$work/screen.xwd"
    # The page's left margin is empty beside the rows.
    corner=$(python3 "$probe" "$work/screen.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    python3 "$check" "$work/screen.xwd" "$ox" "$oy" "$wx" "$wy" $((wx + ww)) $((wy + wh)) ||
        fail "the canvas does not show every brush"

    # Row 4 is the interval brush: copies every 40 points along its curve.
    set -- $(python3 "$check" point 4 20)
    click_at $((ox + $1)) $((oy + $2))
    xdotool key --clearmodifiers Delete
    settle
    set -- $(python3 "$check" point 4 80)
    click_at $((ox + $1)) $((oy + $2))
    xdotool key --clearmodifiers Delete
    settle
    save_drawing
    kill "$pid"
    wait "$pid" 2>/dev/null
    got=$(saved_brush_types "$source" | tr '\n' ' ') || fail "the converter does not read the saved drawing"
    want="Artistic Stretch Stretch Between Proportional Sequence Repeat Sequence Reflect Sequence Cycle "
    [ "$got" = "$want" ] || fail "a click on the interval brush's copy and one beside it left [$got]"
fi

"$program" -C -t png -o "$work/png" "$drawing" >"$work/png.log" 2>&1 || fail "no PNG: $(cat "$work/png.log")"
python3 "$check" "$work/png/brushed-paths.png" auto || fail "the PNG does not show every brush"

"$program" -C -t pdf -o "$work/pdf" "$drawing" >"$work/pdf.log" 2>&1 || fail "no PDF: $(cat "$work/pdf.log")"
pdftoppm -r 72 -singlefile "$work/pdf/brushed-paths.pdf" "$work/pdf/page" || fail "pdftoppm does not read the PDF"
python3 "$check" "$work/pdf/page.ppm" auto || fail "the PDF does not show every brush"

script_end "brushed paths: all shown"
