#!/bin/sh
# Text along a path in the converter's output: a drawing whose red curve carries contour text
# "Hello along the whole curve" converts to PNG and to PDF (rasterised by pdftoppm) that show
# glyphs along both halves of the curve, and to SVG that writes the text; a damaged annotation
# dictionary still converts, the path drawn. Run with the program, the drawing and annotation-check.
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
python3 "$check" "$work/png/annotated-path.png" auto || fail "the PNG does not show the text"

"$program" -C -t pdf -o "$work/pdf" "$drawing" >"$work/pdf.log" 2>&1 || fail "no PDF: $(cat "$work/pdf.log")"
pdftoppm -r 72 -singlefile "$work/pdf/annotated-path.pdf" "$work/pdf/page" || fail "pdftoppm does not read the PDF"
python3 "$check" "$work/pdf/page.ppm" auto || fail "the PDF does not show the text"

"$program" -C -t svg -p 72 -o "$work/svg" "$drawing" >"$work/svg.log" 2>&1 || fail "no SVG: $(cat "$work/svg.log")"
python3 - "$work/svg/annotated-path.svg" <<'PY' || fail "the SVG does not write the text"
import html, re, sys
svg = open(sys.argv[1], encoding="utf-8").read()
texts = re.sub(r"\s+", "", html.unescape(re.sub(r"<[^>]+>", "", svg)))
if "Helloalongthewholecurve" not in texts:
    sys.exit(f"no text along the path in the SVG: {texts!r}")
PY

# A damaged annotation: the path still converts.
sed 's/"Text": {"String": "Hello along the whole curve"}/"Text": 7, "AnnotateWidth": {"x": 1}/' "$drawing" >"$work/damaged-path.vlojson"
"$program" -C -t png -o "$work/damaged" "$work/damaged-path.vlojson" >"$work/damaged.log" 2>&1 ||
    fail "a damaged annotation stops the conversion: $(cat "$work/damaged.log")"
[ -f "$work/damaged/damaged-path.png" ] || fail "no PNG of the damaged drawing"

rm -rf "$work"
[ "$failures" -eq 0 ] && echo "annotation export: text shown" || echo "annotation export: $failures failed"
exit "$failures"
