#!/bin/sh
# A DXF file's angular, diameter and radius dimensions through the real program: the command
# line converts it to SVG, which writes each angle dimension's arc, tip line and reference line
# with the angle the file measured, the diameter across its circle with the circle's measurement,
# and the radius's leader with its circle's radius; each angle's arc carries arrow heads at both
# ends, the diameter's line across at both and its pointer and the radius's leader at their tips, as
# the window draws them, and the SVG read back by the program keeps those arrows. Run with the
# program and the fixture.
set -u
program="$1"
drawing="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$drawing" .dxf)
"$program" -C -t svg -o "$work" "$drawing" >"$work/log" 2>&1 || { echo "FAIL: no SVG: $(cat "$work/log")"; exit 1; }
python3 - "$work/$name.svg" <<'PY'
import re, sys
svg = open(sys.argv[1], encoding="utf-8").read()
texts = [t.strip() for t in re.findall(r"<tspan[^>]*>([^<]*)</tspan>", svg)]
failures = []
for kind, count in (("_AngleIndicator", 4), ("_AngleReferenceLine", 4), ("_DiameterDimGroup_DiameterLine", 1)):
    found = len(re.findall(r'id="[0-9A-F]+%s"' % kind, svg))
    if found != count:
        failures.append("%d %s, not %d" % (found, kind, count))
for wanted in ("53.1", "126.9", "90.0", "270.0"):
    if wanted not in texts:
        failures.append("no text %r among %r" % (wanted, texts))
if not any(t.endswith("40.0") and not t.startswith("\u00d8") for t in texts):
    failures.append("the diameter does not show its circle's measurement: %r" % texts)
if not any(t.endswith("15.0") and t != "R15.0" for t in texts):
    failures.append("the radius does not show its circle's measurement: %r" % texts)
if failures:
    sys.exit("FAIL: " + "; ".join(failures))
PY

# The heads as markers on the lines that draw them.
python3 - "$work/$name.svg" <<'PY' || exit 1
import re, sys
svg = open(sys.argv[1], encoding="utf-8").read()
failures = []
for kind, count, ends in ((r"[0-9A-F]+_DiameterDimGroup_DiameterLine", 1, ("start", "end")),
                          (r"[0-9A-F]+_DiameterDimGroup_Pointer", 1, ("start",))):
    elements = re.findall(r'<(?:path|line)\s[^>]*id="%s"[^>]*>' % kind, svg)
    headed = [e for e in elements if all(re.search(r"marker-%s:url\(#[^)]+\)" % end, e) for end in ends)
              and not any("marker-%s" % end in e for end in ("start", "end") if end not in ends)]
    if len(elements) != count or len(headed) != count:
        failures.append("%d of %d %s with heads at %s" % (len(headed), count, kind, " and ".join(ends)))
# The angles' arcs (heads at both ends) and the radius's leader (its head at its tip) are paths.
paths = re.findall(r'<(?:path|line)\s[^>]*id="[0-9A-F]+_path"[^>]*>', svg)
both = [e for e in paths if "marker-start" in e and "marker-end" in e]
tip = [e for e in paths if "marker-start" in e and "marker-end" not in e]
if len(paths) != 5 or len(both) != 4 or len(tip) != 1:
    failures.append("%d paths, %d with heads at both ends and %d at the start alone, not 5, 4 and 1" % (len(paths), len(both), len(tip)))
if failures:
    sys.exit("FAIL: " + "; ".join(failures))
PY

# Read back by the program's SVG reader, the arrows stay on their paths.
"$program" -C -t vlojson -o "$work/back" "$work/$name.svg" >"$work/back.log" 2>&1 || { echo "FAIL: the SVG does not read back: $(cat "$work/back.log")"; exit 1; }
python3 - "$work/back/$name.vlojson" <<'PY'
import json, sys
ends = []
def walk(value):
    if isinstance(value, dict):
        arrow = value.get("ClBezArrow")
        if isinstance(arrow, dict):
            ends.append((arrow.get("ArrowFrontEnd") == "YES", arrow.get("ArrowBackEnd") == "YES"))
        for child in value.values():
            walk(child)
    elif isinstance(value, list):
        for child in value:
            walk(child)
walk(json.load(open(sys.argv[1], encoding="utf-8")))
both, front = ends.count((True, True)), ends.count((True, False))
# Four arcs and the diameter's line with two heads; the diameter's pointer and the radius's leader with one.
if (both, front, len(ends)) != (5, 2, 7):
    sys.exit("FAIL: read back, %d paths have both heads and %d one, of %d with arrows, not 5, 2 and 7" % (both, front, len(ends)))
PY
