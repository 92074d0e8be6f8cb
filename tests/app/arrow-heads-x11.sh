#!/bin/sh
# Arrow heads drawn everywhere a drawing is shown, by the real program: a drawing of the 35
# standard head forms at the back ends of short lines, a custom head at the start of a line, a
# shape repeated along a line and a plain line is opened on the X11 platform; a grab of the screen
# shows ink beside every line at its head and none beside the plain line. The same drawing
# converted to PNG, to PDF (rasterised by pdftoppm) and to SVG (drawn by rsvg-convert) shows the
# same; an SVG whose line ends in a marker converted to PNG shows the head at the end; and the
# drawing written to the stored form and back keeps every arrow dictionary. Run under xvfb-run
# with the program, the drawing, the marker SVG, screen-probe and arrow-heads-check.
set -u
program="$1"
drawing="$2"
marker="$3"
probe="$4"
check="$5"
. "$(dirname "$0")/x11-script.sh"

# On the canvas, at the opening zoom of one pixel a point from the page's corner.
source="$work/arrow-heads.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xwd -root -silent >"$work/screen.xwd"
    # The page's left margin is empty above and beside the first column of lines.
    corner=$(python3 "$probe" "$work/screen.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    python3 "$check" "$work/screen.xwd" "$1" "$2" "$wx" "$wy" $((wx + ww)) $((wy + wh)) ||
        fail "the canvas does not show every head"
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

# The converter's pictures.
"$program" -C -t png -o "$work/png" "$drawing" >"$work/png.log" 2>&1 || fail "no PNG: $(cat "$work/png.log")"
python3 "$check" "$work/png/arrow-heads.png" auto || fail "the PNG does not show every head"

"$program" -C -t pdf -o "$work/pdf" "$drawing" >"$work/pdf.log" 2>&1 || fail "no PDF: $(cat "$work/pdf.log")"
pdftoppm -r 72 -singlefile "$work/pdf/arrow-heads.pdf" "$work/pdf/page" || fail "pdftoppm does not read the PDF"
python3 "$check" "$work/pdf/page.ppm" auto || fail "the PDF does not show every head"

"$program" -C -t svg -p 72 -o "$work/svg" "$drawing" >"$work/svg.log" 2>&1 || fail "no SVG: $(cat "$work/svg.log")"
rsvg-convert -b white "$work/svg/arrow-heads.svg" -o "$work/svg/drawn.png" || fail "rsvg-convert does not draw the SVG"
python3 "$check" "$work/svg/drawn.png" auto || fail "the SVG does not show every head"

"$program" -C -t png -o "$work/marker" "$marker" >"$work/marker.log" 2>&1 || fail "no PNG of the marker SVG"
python3 "$check" "$work/marker/$(basename "$marker" .svg).png" marker || fail "the marker's head is not drawn at the end"

# Written to the stored form and read back, every arrow dictionary says the same.
json=$(converted_json "$drawing") || fail "the converter does not read the drawing back"
python3 - "$drawing" "${json:-/nonexistent}" <<'PY' || fail "an arrow dictionary changed on the way"
import json, sys

def arrows(path):
    document = json.load(open(path))
    return [g.get("ClBezArrow") for layer in document["CLVLayersList"] for g in layer["GraphicsList"]]

def normal(value):
    # Path data is compared as the same path: the letter case of the close command may differ.
    if isinstance(value, dict):
        return {k: normal(v) for k, v in value.items()}
    return value.replace("Z", "z") if isinstance(value, str) and value.startswith("M") else value

before, after = arrows(sys.argv[1]), arrows(sys.argv[2])
changed = [i for i, (a, b) in enumerate(zip(before, after)) if normal(a) != normal(b)]
if len(before) != len(after) or changed:
    print("changed:", changed, len(before), len(after))
    sys.exit(1)
PY

rm -rf "$work"
[ "$failures" -eq 0 ] && echo "arrow heads: all shown" || echo "arrow heads: $failures failed"
exit "$failures"
