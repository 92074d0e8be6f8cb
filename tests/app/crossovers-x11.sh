#!/bin/sh
# Crossovers drawn everywhere a drawing is shown, by the real program: two crossing lines, the
# upper one with an Automatic "Jumper", are opened on the X11 platform; a grab of the screen shows
# background in the upper line's gap, the hump beside it and the lower line whole. The same
# drawing converted to PNG, to PDF (rasterised by pdftoppm) and to SVG (drawn by rsvg-convert)
# shows the same, and the drawing written to the stored form and back keeps every crossover
# dictionary. Run under xvfb-run with the program, the drawing, screen-probe and crossovers-check.
set -u
program="$1"
drawing="$2"
probe="$3"
check="$4"
. "$(dirname "$0")/x11-script.sh"

# On the canvas, at the opening zoom of one pixel a point from the page's corner.
source="$work/crossovers.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/screen.xwd"
    corner=$(python3 "$probe" "$work/screen.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    python3 "$check" "$work/screen.xwd" "$1" "$2" || fail "the canvas does not show the jumper"
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

"$program" -C -t png -o "$work/png" "$drawing" >"$work/png.log" 2>&1 || fail "no PNG: $(cat "$work/png.log")"
python3 "$check" "$work/png/crossovers.png" auto || fail "the PNG does not show the jumper"

"$program" -C -t pdf -o "$work/pdf" "$drawing" >"$work/pdf.log" 2>&1 || fail "no PDF: $(cat "$work/pdf.log")"
pdftoppm -r 72 -singlefile "$work/pdf/crossovers.pdf" "$work/pdf/page" || fail "pdftoppm does not read the PDF"
python3 "$check" "$work/pdf/page.ppm" auto || fail "the PDF does not show the jumper"

"$program" -C -t svg -p 72 -o "$work/svg" "$drawing" >"$work/svg.log" 2>&1 || fail "no SVG: $(cat "$work/svg.log")"
rsvg-convert -b white "$work/svg/crossovers.svg" -o "$work/svg/drawn.png" || fail "rsvg-convert does not draw the SVG"
python3 "$check" "$work/svg/drawn.png" auto || fail "the SVG does not show the jumper"

# Written to the stored form and read back, every crossover dictionary says the same.
json=$(converted_json "$drawing") || fail "the converter does not read the drawing back"
python3 - "$drawing" "${json:-/nonexistent}" <<'PY' || fail "a crossover dictionary changed on the way"
import json, sys

def crossovers(path):
    document = json.load(open(path))
    return [g.get("ClBezCrossOver") for layer in document["CLVLayersList"] for g in layer["GraphicsList"]]

before, after = crossovers(sys.argv[1]), crossovers(sys.argv[2])
if before != after:
    sys.exit(f"{before} became {after}")
PY

rm -rf "$work"
[ "$failures" -eq 0 ] && echo "crossovers: all shown" || echo "crossovers: $failures failed"
exit "$failures"
