#!/bin/sh
# Arabic text in an SVG font, converted as a user runs it: each letter is drawn with the font's
# glyph of its positional form (isolated, initial, medial, terminal), from the end of the text. The
# fixture's glyphs are bars whose widths name the form, so the JSON's glyph outlines and the
# PNG's dark runs, read left to right, must show the widths of the expected forms.
set -u
program="$1"
data="$2"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Left to right, in points, per text of the fixture.
expected='{"beh-beh-beh": [40, 30, 20], "beh-alef": [25, 20], "alef-beh": [10, 15], "teh-mark-beh": [40, 50], "latin": [60, 70]}'

env -u DISPLAY -u WAYLAND_DISPLAY "$program" -C -t vlojson -o "$work/json" "$data/arabic-forms.svg" >"$work/log" 2>&1 \
    || fail "the JSON conversion exited $? ($(cat "$work/log"))"
EXPECTED="$expected" python3 - "$work/json/arabic-forms.vlojson" <<'PY' || fail "the JSON glyph outlines are not the expected forms"
import json, os, re, sys
expected = json.loads(os.environ["EXPECTED"])
groups = {}
def walk(node):
    if isinstance(node, dict):
        if node.get("NameGraphic") in expected:
            groups[node["NameGraphic"]] = node
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(json.load(open(sys.argv[1])))
bad = 0
for name, widths in expected.items():
    members = groups.get(name, {}).get("GroupGraphics", [])
    boxes = []
    for member in members:
        xs = [float(x) for x in re.findall(r"(-?[0-9.]+),", member.get("SVGPath", ""))]
        boxes.append((min(xs), max(xs) - min(xs)) if xs else (0, 0))
    seen = [round(width, 3) for _, width in sorted(boxes)]
    if seen != [float(w) for w in widths]:
        print(name, "widths", seen, "wanted", widths); bad += 1
sys.exit(1 if bad else 0)
PY

env -u DISPLAY -u WAYLAND_DISPLAY "$program" -C -t png -o "$work/png" "$data/arabic-forms.svg" >"$work/log" 2>&1 \
    || fail "the PNG conversion exited $? ($(cat "$work/log"))"
png="$work/png/arabic-forms.png"
[ -f "$png" ] || { fail "no PNG written ($(cat "$work/log"))"; exit "$failures"; }
RIG_DIR="$(cd "$(dirname "$0")" && pwd)" EXPECTED="$expected" python3 - "$png" <<'PY' || fail "the PNG does not show the expected forms"
import importlib.machinery, json, os, sys
probe = importlib.machinery.SourceFileLoader("png_probe", os.path.join(os.environ["RIG_DIR"], "png-probe")).load_module()
expected = json.loads(os.environ["EXPECTED"])
width, height, pixel = probe.read_png(sys.argv[1])
# The yellow background spans the 400 x 520 drawing.
yellows = [(x, y) for y in range(0, height, 2) for x in range(0, width, 2) if pixel(x, y)[:3] == (255, 255, 0)]
left, top = min(x for x, _ in yellows), min(y for _, y in yellows)
scale = (max(x for x, _ in yellows) + 2 - left) / 400.0
bad = 0
# Each text's bars stand from 70 points above its baseline to the baseline (90, 190, ... 490).
for row, (name, widths) in enumerate(expected.items()):
    y = int(top + (55 + 100 * row) * scale)
    runs, run = [], 0
    for x in range(width):
        if sum(pixel(x, y)[:3]) < 150:
            run += 1
        elif run:
            runs.append(run / scale); run = 0
    if run:
        runs.append(run / scale)
    if len(runs) != len(widths) or any(abs(seen - wanted) > 1.5 for seen, wanted in zip(runs, widths)):
        print(name, "dark runs", [round(r, 1) for r in runs], "wanted", widths); bad += 1
sys.exit(1 if bad else 0)
PY

[ "$failures" -eq 0 ] && echo "svg arabic forms: JSON and PNG checked"
exit "$failures"
