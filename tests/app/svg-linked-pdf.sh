#!/bin/sh
# An SVG drawing that links a PDF, converted to PNG as a user would: the PDF's first page shows,
# upright and where the image element put it; a damaged or missing PDF beside it is skipped and
# the conversion still succeeds.
set -u
program="$1"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

mkdir "$work/sub"
# Two pages of 200 x 100 points, written object by object: page 1 a red band 20 points in from
# the left and 10 from the top (PDF y runs up), page 2 blue all over.
python3 - "$work/sub/pages.pdf" <<'PY'
import sys
contents = [b"1 0 0 rg 20 50 100 40 re f", b"0 0 1 rg 0 0 200 100 re f"]
objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>"]
for index, stream in enumerate(contents):
    objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents %d 0 R >>" % (4 + 2 * index))
    objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(stream), stream))
pdf = b"%PDF-1.4\n"
offsets = []
for number, body in enumerate(objects, 1):
    offsets.append(len(pdf))
    pdf += b"%d 0 obj\n%s\nendobj\n" % (number, body)
xref = len(pdf)
pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
pdf += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
pdf += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
open(sys.argv[1], "wb").write(pdf)
PY
printf '%%PDF-1.4\n1 0 obj <<' >"$work/sub/damaged.pdf"
cat >"$work/linked.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="300" height="200">
  <rect x="0" y="0" width="300" height="200" fill="#00ff00"/>
  <image x="50" y="50" width="200" height="100" xlink:href="./sub/pages.pdf"/>
  <image x="0" y="0" width="40" height="40" xlink:href="sub/damaged.pdf"/>
  <image x="0" y="0" width="40" height="40" xlink:href="sub/missing.pdf"/>
</svg>
SVG

env -u DISPLAY -u WAYLAND_DISPLAY "$program" -C -t png -o "$work/out" "$work/linked.svg" >"$work/log" 2>&1 \
    || fail "the PNG conversion exited $? ($(cat "$work/log"))"
png="$work/out/linked.png"
[ -f "$png" ] || { fail "no PNG written ($(cat "$work/log"))"; exit "$failures"; }
RIG_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$png" <<'PY' || fail "the PNG does not show the PDF's first page"
import importlib.machinery, os, sys
probe = importlib.machinery.SourceFileLoader("png_probe", os.path.join(os.environ["RIG_DIR"], "png-probe")).load_module()
width, height, pixel = probe.read_png(sys.argv[1])
# The green background spans the 300 x 200 drawing.
greens = [(x, y) for y in range(height) for x in range(width) if pixel(x, y)[:3] == (0, 255, 0)]
left, top = min(x for x, _ in greens), min(y for _, y in greens)
scale = (max(x for x, _ in greens) + 1 - left) / 300.0

def at(px, py):
    return pixel(int(left + px * scale), int(top + py * scale))[:3]

def near(seen, wanted, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(seen, wanted))

failures = []
# The band lies at x 70-170 and y 60-100 of the drawing; below it, and right of it, the page is
# clear (green shows through), never the second page's blue; upside down it would lie at y 100-140.
for point, wanted, what in [((120, 80), (255, 0, 0), "the red band"), ((120, 120), (0, 255, 0), "below the band"),
                            ((210, 100), (0, 255, 0), "beside the band"), ((20, 20), (0, 255, 0), "the skipped PDFs' place")]:
    seen = at(*point)
    if not near(seen, wanted):
        failures.append(f"{what}: {seen} at {point}, wanted {wanted}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
PY
[ "$failures" -eq 0 ] && echo "linked PDF converted: PNG checked"
exit "$failures"
