#!/bin/sh
# A DXF file's angular, diameter and radius dimensions through the real program: the command
# line converts it to SVG, which writes each angle dimension's arc, tip line and reference line
# with the angle the file measured, the diameter across its circle with the circle's measurement,
# and the radius's leader with the value the file measured. Run with the program and the fixture.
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
for kind, count in (("_AngleIndicator", 4), ("_AngleReferenceLine", 4), ("_DiameterDimGroup_DiameterLine", 1),
                    ("_CenterDimGroup_Pointer", 1)):
    found = len(re.findall(r'id="[0-9A-F]+%s"' % kind, svg))
    if found != count:
        failures.append("%d %s, not %d" % (found, kind, count))
for wanted in ("53.1", "126.9", "90.0", "270.0", "R15.0"):
    if wanted not in texts:
        failures.append("no text %r among %r" % (wanted, texts))
if not any(t.endswith("40.0") and not t.startswith("\u00d8") for t in texts):
    failures.append("the diameter does not show its circle's measurement: %r" % texts)
if failures:
    sys.exit("FAIL: " + "; ".join(failures))
PY
