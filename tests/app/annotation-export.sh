#!/bin/sh
# Text along a path in the converter's output: a drawing whose red curve carries contour text
# "Hello along the whole curve" converts to PNG and to PDF (rasterised by pdftoppm) that show
# glyphs along both halves of the curve, and to SVG that writes the text; a damaged annotation
# dictionary still converts, the path drawn. With a blue bitmap shadow 10 points to the right (kept
# in the text's own shadow attributes, as the program writes it), the PNG shows the shadow 10
# pixels beside the glyphs, and the PDF rasterised at 72 and at 144 dpi 10 and 20 pixels beside
# them: the shadow scales with the output once; blurred, its edge falls off in both. Run with the
# program, the drawing and annotation-check.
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

# A bitmap shadow on the annotation.
shadow='{"ShadowAngle": "0", "ShadowBlurRadius": "0", "ShadowColorString": {"BluePlus": "1", "ColorSpacePlus": "CLVsRgbColorSpace", "GreenPlus": "0", "OpacityPlus": "1", "RedPlus": "0"}, "ShadowHeight": "10", "ShadowMethod": "Bitmap", "ShadowOn": "YES"}'
sed "s/\"Text\": {\"String\": \"Hello along the whole curve\"}/\"Text\": {\"String\": \"Hello along the whole curve\", \"TextAttribute\": {\"Shadow\": $shadow}}, \"AnnotationShadow\": $shadow/" \
    "$drawing" >"$work/shadowed-path.vlojson"
# How many pixels the blue shadow's left edge lies right of the glyphs' in a picture.
shadow_offset() {
    python3 - "$check" "$1" <<'PY'
import importlib.machinery, os, sys
heads = importlib.machinery.SourceFileLoader(
    "arrow_heads_check", os.path.join(os.path.dirname(sys.argv[1]), "arrow-heads-check")).load_module()
width, height, pixel = heads.read_image(sys.argv[2])
blue = lambda p: p[2] > 180 and p[0] < 120 and p[1] < 120
dark = lambda p: sum(p[:3]) < 250 and not blue(p)
def left(test):
    xs = [x for y in range(height) for x in range(width) if test(pixel(x, y)[:3])]
    return min(xs) if xs else None
b, d = left(blue), left(dark)
print(b - d if b is not None and d is not None else "none")
PY
}
"$program" -C -t png -o "$work/shadow-png" "$work/shadowed-path.vlojson" >"$work/shadow-png.log" 2>&1 ||
    fail "no PNG of the shadowed text: $(cat "$work/shadow-png.log")"
offset=$(shadow_offset "$work/shadow-png/shadowed-path.png")
[ "$offset" != none ] && [ "$offset" -ge 8 ] && [ "$offset" -le 12 ] || fail "the PNG's shadow lies $offset pixels beside the text, not 10"
"$program" -C -t pdf -o "$work/shadow-pdf" "$work/shadowed-path.vlojson" >"$work/shadow-pdf.log" 2>&1 ||
    fail "no PDF of the shadowed text: $(cat "$work/shadow-pdf.log")"
for dpi in 72 144; do
    pdftoppm -r "$dpi" -singlefile "$work/shadow-pdf/shadowed-path.pdf" "$work/shadow-pdf/at$dpi" || fail "pdftoppm does not read the shadowed PDF"
    offset=$(shadow_offset "$work/shadow-pdf/at$dpi.ppm")
    low=$((8 * dpi / 72)) high=$((12 * dpi / 72))
    [ "$offset" != none ] && [ "$offset" -ge "$low" ] && [ "$offset" -le "$high" ] ||
        fail "the PDF at $dpi dpi shows the shadow $offset pixels beside the text, not $((10 * dpi / 72))"
done

# The same shadow blurred by 4 points: its edge falls off over several pixels in the PNG and in the
# PDF, where the hard shadow has almost none; the glyphs are drawn as before.
sed 's/"ShadowBlurRadius": "0"/"ShadowBlurRadius": "4"/g' "$work/shadowed-path.vlojson" >"$work/blurred-path.vlojson"
# The pixels of the shadow's full blue and those only partly blue (its edge).
shadow_pixels() {
    python3 - "$check" "$1" <<'PY'
import importlib.machinery, os, sys
heads = importlib.machinery.SourceFileLoader(
    "arrow_heads_check", os.path.join(os.path.dirname(sys.argv[1]), "arrow-heads-check")).load_module()
width, height, pixel = heads.read_image(sys.argv[2])
full = soft = 0
for y in range(height):
    for x in range(width):
        r, g, b = pixel(x, y)[:3]
        if b - r > 20 and b - g > 20:
            if r < 60 and g < 60:
                full += 1
            else:
                soft += 1
print(full, soft)
PY
}
"$program" -C -t png -o "$work/blur-png" "$work/blurred-path.vlojson" >"$work/blur-png.log" 2>&1 ||
    fail "no PNG of the blurred shadow: $(cat "$work/blur-png.log")"
python3 "$check" "$work/blur-png/blurred-path.png" auto || fail "the PNG with a blurred shadow does not show the text"
"$program" -C -t pdf -o "$work/blur-pdf" "$work/blurred-path.vlojson" >"$work/blur-pdf.log" 2>&1 ||
    fail "no PDF of the blurred shadow: $(cat "$work/blur-pdf.log")"
pdftoppm -r 72 -singlefile "$work/blur-pdf/blurred-path.pdf" "$work/blur-pdf/at72" || fail "pdftoppm does not read the blurred PDF"
for kind in PNG PDF; do
    if [ "$kind" = PNG ]; then
        hard="$work/shadow-png/shadowed-path.png" soft="$work/blur-png/blurred-path.png"
    else
        hard="$work/shadow-pdf/at72.ppm" soft="$work/blur-pdf/at72.ppm"
    fi
    python3 - "$kind" $(shadow_pixels "$hard") $(shadow_pixels "$soft") <<'PY' || fail "the $kind's blurred shadow does not fall off"
import sys
kind, hard_full, hard_soft, full, soft = sys.argv[1], *map(int, sys.argv[2:])
if hard_full < 100 or full * 10 > hard_full or soft < 2 * hard_soft:
    sys.exit(f"{kind}: hard shadow {hard_full} full and {hard_soft} edge pixels, blurred {full} and {soft}")
PY
done

# A damaged annotation: the path still converts.
sed 's/"Text": {"String": "Hello along the whole curve"}/"Text": 7, "AnnotateWidth": {"x": 1}/' "$drawing" >"$work/damaged-path.vlojson"
"$program" -C -t png -o "$work/damaged" "$work/damaged-path.vlojson" >"$work/damaged.log" 2>&1 ||
    fail "a damaged annotation stops the conversion: $(cat "$work/damaged.log")"
[ -f "$work/damaged/damaged-path.png" ] || fail "no PNG of the damaged drawing"

rm -rf "$work"
[ "$failures" -eq 0 ] && echo "annotation export: text shown" || echo "annotation export: $failures failed"
exit "$failures"
