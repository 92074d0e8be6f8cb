#!/bin/sh
# SVG text through the converter, as a user runs it: a hand-written SVG of text converts to the
# program's JSON with every text area's string (words in spans kept apart by the space between
# the spans), font family, size and first glyph where the file put it; centred rows keep their
# place whichever row is widest; SVG font glyphs keep their names and advances; an Intaglio file
# keeps its ruler scale and grid; an unknown text anchor is not given and named with -v; a file
# that is not well-formed gets a clear error, exit status 1 and no output. When the program's own SVG export writes text, a drawing written to SVG and read
# back keeps its text.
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

# named(path, names): the graphics of a converted JSON document that bear those names, by name.
cat >"$work/named.py" <<'PY'
import json

def named(path, names):
    found = {}
    def walk(node):
        if isinstance(node, dict):
            if node.get("NameGraphic") in names:
                found[node["NameGraphic"]] = node
            node = list(node.values())
        if isinstance(node, list):
            for value in node:
                walk(value)
    walk(json.load(open(path)))
    return found
PY

"$program" -C -t vlojson -o "$work/json" "$data/text.svg" >"$work/out" 2>"$work/err" || fail "text.svg did not convert: $(cat "$work/err")"
PYTHONPATH="$work" python3 - "$work/json/text.vlojson" <<'PY' || fail "the converted text areas differ"
import re, sys
from named import named
expected = {"title": ("Velloran drawing", "DejaVu Sans", "18"), "label": ("Width 20 mm", "DejaVu Sans", "10"),
            "list": ("first\nsecond", "DejaVu Sans", "10"), "spans": ("two spans", "DejaVu Sans", "10"),
            "kept": ("kept  apart", "DejaVu Sans", "10")}
areas = named(sys.argv[1], expected)
bad = 0
for name, (string, family, size) in expected.items():
    area = areas.get(name)
    if area is None:
        print("no text area", name); bad += 1; continue
    text = area["AttributedText"]
    attributes = text.get("TextAttribute") or text["TextAttributes"][1]
    if text["String"] != string or attributes["Font"]["Family"] != family or attributes["Font"]["Size"] != size:
        print("wrong text area", name, text); bad += 1
    x, y, w, h = map(float, re.findall(r"-?[0-9.]+", area["Bounds"]))
    # The label starts at x 20 (the frame begins a padding to its left); the title is centred on 150.
    if name == "label" and not (10 <= x <= 20 and 60 <= y <= 80):
        print("label frame", area["Bounds"]); bad += 1
    if name == "title" and abs(x + w / 2 - 150) > 3:
        print("title not centred", area["Bounds"]); bad += 1
sys.exit(1 if bad else 0)
PY

# An Intaglio file converts with its ruler scale on its layers.
"$program" -C -t vlojson -o "$work/intaglio" "$data/intaglio-rulers.svg" >/dev/null 2>"$work/err" || fail "the Intaglio file did not convert: $(cat "$work/err")"
python3 - "$work/intaglio/intaglio-rulers.vlojson" <<'PY' || fail "the Intaglio scale was not kept"
import json, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
scales = [layer.get("FullLayerScale", {}) for layer in layers]
sys.exit(0 if scales and all(s.get("ScaleScale") == "120" and s.get("ScaleUnits") == "Feet" for s in scales) else 1)
PY
# ... and with its grid as the drawing's grid pair: 72-point major, 18-point minor, shown.
python3 - "$work/intaglio/intaglio-rulers.vlojson" <<'PY' || fail "the Intaglio grid was not kept"
import json, sys
grids = json.load(open(sys.argv[1])).get("CLVGrids", {})
major, minor = grids.get("MajorGrid", {}), grids.get("MinorGrid", {})
sys.exit(0 if major.get("GridSpacingX") == "72" and minor.get("GridSpacingY") == "18" and major.get("ShowsGrid") == "YES" else 1)
PY

# Two centred rows, the wider second ("rows") or first ("wideFirst"): the text stays centred on its
# anchor at x 200, and the space that joins the rows is not measured, so both get the same frame
# across (a space's width would shift the second 1.9 points).
printf '%s\n' '<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200">' \
    '<text id="rows" font-family="DejaVu Sans" font-size="12" text-anchor="middle"><tspan x="200" y="40">ab</tspan><tspan x="200" y="56">a much wider row</tspan></text>' \
    '<text id="wideFirst" font-family="DejaVu Sans" font-size="12" text-anchor="middle"><tspan x="200" y="140">a much wider row</tspan><tspan x="200" y="156">ab</tspan></text></svg>' >"$work/rows.svg"
"$program" -C -t vlojson -o "$work/rows" "$work/rows.svg" >/dev/null 2>"$work/err" || fail "rows.svg did not convert: $(cat "$work/err")"
PYTHONPATH="$work" python3 - "$work/rows/rows.vlojson" <<'PY' || fail "centred rows were pulled off their anchor"
import re, sys
from named import named
frames = {name: [float(v) for v in re.findall(r"-?[0-9.]+", area["Bounds"])]
          for name, area in named(sys.argv[1], ("rows", "wideFirst")).items()}
# The frame holds the wide row and a margin of a few points; a short first row placed on the
# anchor would move it some 45 points.
x, y, w, h = frames["rows"]
first = frames.get("wideFirst")
if abs(x + w / 2 - 200) > 8 or not first or abs(first[0] - x) > 0.3 or abs(first[2] - w) > 0.3:
    print("rows frames", frames); sys.exit(1)
PY

# Text in SVG fonts: glyphs keep their glyph names; a font without advances moves one em per glyph,
# and a character without a glyph or missing glyph leaves a gap of the font's advance but takes no
# x list entry; a span in its own SVG font is drawn in it, after the text before it. (The
# rectangle keeps the glyph groups from being read as layers.)
printf '%s\n' '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><defs>' \
    '<font id="B"><font-face font-family="Bare" units-per-em="1000"/><glyph unicode="a" glyph-name="alpha" d="M0 0h100v100h-100z"/></font>' \
    '<font id="G" horiz-adv-x="400"><font-face font-family="Gap" units-per-em="1000"/><glyph unicode="a" glyph-name="alpha" d="M0 0h100v100h-100z"/></font></defs>' \
    '<rect width="1" height="1"/><text id="bare" x="10" y="40" font-family="Bare" font-size="10">aa</text><text id="gap" x="10" y="60" font-family="Gap" font-size="10">a?a</text>' \
    '<text id="xlist" x="10 30 50" y="80" font-family="Gap" font-size="10">a?a</text>' \
    '<g id="spans"><text x="10" y="100" font-family="Bare" font-size="10">a<tspan font-family="Gap">aa</tspan></text></g></svg>' >"$work/glyphs.svg"
"$program" -C -t vlojson -o "$work/glyphs" "$work/glyphs.svg" >/dev/null 2>"$work/err" || fail "glyphs.svg did not convert: $(cat "$work/err")"
PYTHONPATH="$work" python3 - "$work/glyphs/glyphs.vlojson" <<'PY' || fail "SVG font glyphs lost their names or advances"
import re, sys
from named import named
texts = {name: sorted((min(float(x) for x in re.findall(r"(-?[0-9.]+),", member.get("SVGPath", "0,"))), member.get("NameGraphic"))
                      for member in group.get("GroupGraphics", []))
         for name, group in named(sys.argv[1], ("bare", "gap", "xlist")).items()}
wanted = {"bare": [(10, "alpha"), (20, "alpha")], "gap": [(10, "alpha"), (18, "alpha")], "xlist": [(10, "alpha"), (30, "alpha")]}
if texts != wanted:
    print("glyphs", texts); sys.exit(1)
starts = []
def paths(node):
    if isinstance(node, dict):
        if "SVGPath" in node:
            starts.append(min(float(x) for x in re.findall(r"(-?[0-9.]+),", node["SVGPath"])))
        node = list(node.values())
    if isinstance(node, list):
        for value in node:
            paths(value)
paths(named(sys.argv[1], ("spans",)).get("spans"))
if sorted(starts) != [10, 20, 24]:
    print("spans", starts); sys.exit(1)
PY

# An anchor the reader does not know is not given: the text converts with the default anchor and
# -v names the attribute. A file that is not well-formed is refused with its error and no output.
printf '%s\n' '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text x="0" y="5" text-anchor="bottom">odd</text></svg>' >"$work/odd.svg"
"$program" -C -v -t vlojson -o "$work/odd" "$work/odd.svg" >"$work/out" 2>"$work/err" \
    || fail "an unknown text anchor refused the file: $(cat "$work/err")"
grep -q "odd" "$work/odd/odd.vlojson" 2>/dev/null || fail "the text with an unknown anchor was not kept"
grep -q "^SVG feature not imported: text-anchor$" "$work/err" || fail "-v does not name text-anchor: $(cat "$work/err")"
printf '%s\n' '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text x="0" y="5">bad</svg>' >"$work/bad.svg"
"$program" -C -t vlojson -o "$work/bad" "$work/bad.svg" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -ne 0 ] || fail "a file that is not well-formed converted"
grep -q "SVG Parse Error" "$work/err" || fail "no clear error for the broken file: $(cat "$work/err")"
[ ! -e "$work/bad/bad.vlojson" ] || fail "a broken file left output"

# The round trip through the program's own SVG export, once that export writes text.
"$program" -C -t vlodoc -o "$work/doc" "$data/text.svg" >/dev/null 2>&1 || fail "text.svg did not convert to a drawing"
"$program" -C -t svg -o "$work/svg" "$work/doc/text.vlodoc" >/dev/null 2>&1 || fail "the drawing did not convert to SVG"
if grep -q "<text" "$work/svg/text.svg" 2>/dev/null; then
    "$program" -C -t vlojson -o "$work/back" "$work/svg/text.svg" >/dev/null 2>&1 || fail "the written SVG did not read back"
    for word in "Width 20 mm" "DejaVu Sans"; do
        grep -q "$word" "$work/back/text.vlojson" || fail "the round trip lost $word"
    done
else
    echo "note: the SVG export writes no text yet; round trip not checked"
fi

[ "$failures" -eq 0 ] && echo "svg text import: all checks passed"
exit "$failures"
