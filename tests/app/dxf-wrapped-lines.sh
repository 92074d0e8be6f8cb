#!/bin/sh
# Wrapped paragraph texts of DXF files through the real program: the command line converts each
# file to SVG, which holds every word of each MTEXT, on the lines ezdxf's drawing add-on breaks
# them into at their reference widths, none lost past the foot of its box. Run with the program
# and the fixtures: the agreement table's mtext-wrapped.dxf, in millimetres, and the same
# paragraphs drawn ten times larger in metres (fitted to the pages) and as a plan's notes 100 mm
# high, which open at 1:500 under a point tall.
set -u
program="$1"
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for drawing in "$@"; do
    name=$(basename "$drawing" .dxf)
    "$program" -C -t svg -o "$work" "$drawing" >"$work/log" 2>&1 || { echo "FAIL: $name: no SVG: $(cat "$work/log")"; failures=$((failures + 1)); continue; }
    python3 - "$work/$name.svg" "$name" <<'PY' || failures=$((failures + 1))
import re, sys
svg = open(sys.argv[1], encoding="utf-8").read()
lines = [t.strip() for t in re.findall(r"<tspan[^>]*>([^<]*)</tspan>", svg)]
wanted = [
    "Lorem ipsum dolor sit amet", "consectetur adipiscing elit vitae,", "congue mus odio lobortis",
    "habitasse parturient sem.", "Rutrum volutpat sagittis fringilla", "sollicitudin cum nisl.",
    "Rutrum volutpat", "sagittis fringilla", "sollicitudin cum nisl", "suspendisse non",
]
if lines != wanted:
    sys.exit("FAIL: %s: the lines are %r, not %r" % (sys.argv[2], lines, wanted))
PY
done
[ "$failures" -eq 0 ]
