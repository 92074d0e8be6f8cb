#!/bin/sh
# A path's dimension in the converter's output: a drawing whose red line carries the dimension
# text "12.5 cm" in a blue box converts to PNG and to PDF (rasterised by pdftoppm) that show the
# text centred on the line inside its box, and to SVG that writes the box under the text; a
# damaged dimension dictionary still converts, the path drawn. Run with the program, the drawing
# and dimension-check.
set -u
program="$1"
drawing="$2"
check="$3"
failures=0
work=$(mktemp -d)
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

"$program" -C -t png -o "$work/png" "$drawing" >"$work/png.log" 2>&1 || fail "no PNG: $(cat "$work/png.log")"
python3 "$check" "$work/png/dimension-path.png" auto || fail "the PNG does not show the boxed dimension"

"$program" -C -t pdf -o "$work/pdf" "$drawing" >"$work/pdf.log" 2>&1 || fail "no PDF: $(cat "$work/pdf.log")"
pdftoppm -r 72 -singlefile "$work/pdf/dimension-path.pdf" "$work/pdf/page" || fail "pdftoppm does not read the PDF"
python3 "$check" "$work/pdf/page.ppm" auto || fail "the PDF does not show the boxed dimension"

"$program" -C -t svg -p 72 -o "$work/svg" "$drawing" >"$work/svg.log" 2>&1 || fail "no SVG: $(cat "$work/svg.log")"
python3 - "$work/svg/dimension-path.svg" <<'PY' || fail "the SVG does not write the box under the text"
import html, re, sys
svg = open(sys.argv[1], encoding="utf-8").read()
box = re.search(r'<rect[^>]*id="[^"]*_dimension_box"[^>]*>', svg)
if not box:
    sys.exit("no dimension box in the SVG")
text = svg.find("<text", box.end())
if text < 0:
    sys.exit("no text after the box")
texts = re.sub(r"\s+", "", html.unescape(re.sub(r"<[^>]+>", "", svg[text:])))
if "12.5cm" not in texts:
    sys.exit(f"no dimension text: {texts!r}")
if "stroke:#0000ff" not in box.group(0).replace(" ", "").lower():
    sys.exit(f"the box is not stroked blue: {box.group(0)}")
PY

# A damaged dimension: the path still converts.
sed 's/"DimensionStyle": {/"DimensionStyle": 7, "Broken": {/; s/"DimensionVoid": "6.000000"/"DimensionVoid": {"x": 1}/' "$drawing" >"$work/damaged-dimension.vlojson"
"$program" -C -t png -o "$work/damaged" "$work/damaged-dimension.vlojson" >"$work/damaged.log" 2>&1 ||
    fail "a damaged dimension stops the conversion: $(cat "$work/damaged.log")"
[ -f "$work/damaged/damaged-dimension.png" ] || fail "no PNG of the damaged drawing"

rm -rf "$work"
[ "$failures" -eq 0 ] && echo "dimension export: boxed text shown" || echo "dimension export: $failures failed"
exit "$failures"
