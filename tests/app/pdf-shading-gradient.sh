#!/bin/sh
# A drawing whose rectangle has a gradient that came from a PDF shading: a Shade fill whose
# colours are red and blue at its ends but whose stored function runs red, green, blue. Written
# here as a native drawing, converted as a user would with the program's converter to PNG and
# to PDF and SVG: the middle of the rectangle is green in both (the two end colours alone would blend
# to purple there), and the ends are red and blue.
set -u
program="$1"
here="$(dirname "$0")"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

python3 - "$work/shading.vlodoc" <<'EOF'
import plistlib, sys

def colour(r, g, b):
    return {"ColorSpacePlus": "CLVsRgbColorSpace", "RedPlus": str(r), "GreenPlus": str(g),
            "BluePlus": str(b), "OpacityPlus": "1"}

function = {
    "PDFFunctionClass": "CLVPDFSampledFunction",
    "NumberInputValues": "1", "NumberOutputValues": "3",
    "DomainValues": ["0", "1"], "RangeValues": ["0", "1", "0", "1", "0", "1"],
    "BitsPerSample": "8", "Size": ["3"],
    "TableHexInts": "FF 00 00 00 FF 00 00 00 FF",
}
rectangle = {
    "Class": "CLVRectangle",
    "Bounds": "{{20, 20}, {300, 60}}",
    "GradinetFill": {"GradientFillClass": "CLVShadeGradientFill", "StartGradientColor": colour(1, 0, 0),
                     "EndGradientColor": colour(0, 0, 1), "LevelsOfGradient": "200",
                     "FunctionPDFShade": function},
    "GraphicStyle": {"DrawsFill": "YES", "DrawsLine": "NO", "FillRGB": colour(1, 1, 1)},
}
drawing = {"CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": [rectangle]}]}
with open(sys.argv[1], "wb") as f:
    plistlib.dump(drawing, f, fmt=plistlib.FMT_XML)
EOF

for type in png pdf svg; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" -C -t "$type" -o "$work" "$work/shading.vlodoc" >"$work/$type.log" 2>&1 \
        || fail "the $type conversion exited $? ($(cat "$work/$type.log"))"
done
[ -f "$work/shading.png" ] || fail "no PNG written"
[ -f "$work/shading.pdf" ] || fail "no PDF written"
[ -f "$work/shading.svg" ] || fail "no SVG written"
if [ -f "$work/shading.svg" ]; then
    if command -v rsvg-convert >/dev/null 2>&1; then
        rsvg-convert -o "$work/svg.png" "$work/shading.svg" || fail "rsvg-convert does not render the SVG"
    else
        echo "rsvg-convert is not installed: the SVG is not checked"
    fi
fi
if [ -f "$work/shading.pdf" ]; then
    if command -v pdftoppm >/dev/null 2>&1; then
        pdftoppm -png -r 72 -singlefile "$work/shading.pdf" "$work/page" || fail "pdftoppm does not render the PDF"
    else
        echo "pdftoppm is not installed: the PDF is not checked"
    fi
fi

# Along the middle row of the rectangle (found as the pixels that are not the white page):
# red near the left end, green in the middle, blue near the right end.
check() {
    python3 - "$here/png-compare" "$1" "$2" <<'EOF' || fail "$2: the function's colours are not drawn"
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("png_compare", sys.argv[1])
spec = importlib.util.spec_from_loader("png_compare", loader)
compare = importlib.util.module_from_spec(spec)
loader.exec_module(compare)
width, height, pixels = compare.read_png(sys.argv[2])
coloured = [(x, y) for y in range(height) for x in range(width) if min(pixels[y][x]) < 200]
if not coloured:
    sys.exit(f"{sys.argv[3]}: nothing drawn")
left, right = min(x for x, _ in coloured), max(x for x, _ in coloured)
top, bottom = min(y for _, y in coloured), max(y for _, y in coloured)
row = (top + bottom) // 2
def at(fraction):
    return pixels[row][left + int((right - left) * fraction)]
samples = {"left": at(0.04), "middle": at(0.5), "right": at(0.96)}
print(sys.argv[3], samples)
expected = {"left": (255, 0, 0), "middle": (0, 255, 0), "right": (0, 0, 255)}
for name, want in expected.items():
    if any(abs(a - b) > 40 for a, b in zip(samples[name], want)):
        sys.exit(f"{sys.argv[3]}: {name} is {samples[name]}, not {want}")
EOF
}
[ -f "$work/shading.png" ] && check "$work/shading.png" PNG
[ -f "$work/page.png" ] && check "$work/page.png" PDF
[ -f "$work/svg.png" ] && check "$work/svg.png" SVG

[ "$failures" -eq 0 ] && echo "a stored shading gradient draws its function in PNG, PDF and SVG"
exit "$failures"
