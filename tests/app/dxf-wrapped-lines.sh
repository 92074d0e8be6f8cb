#!/bin/sh
# Wrapped paragraph texts of a DXF file through the real program: the command line converts the
# file to SVG, which holds every word of each MTEXT, on the lines ezdxf's drawing add-on breaks
# them into at their reference widths, none lost past the foot of its box. Run with the program
# and the fixture (the agreement table's mtext-wrapped.dxf, in millimetres).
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
lines = [t.strip() for t in re.findall(r"<tspan[^>]*>([^<]*)</tspan>", svg)]
wanted = [
    "Lorem ipsum dolor sit amet", "consectetur adipiscing elit vitae,", "congue mus odio lobortis",
    "habitasse parturient sem.", "Rutrum volutpat sagittis fringilla", "sollicitudin cum nisl.",
    "Rutrum volutpat", "sagittis fringilla", "sollicitudin cum nisl", "suspendisse non",
]
if lines != wanted:
    sys.exit("FAIL: the lines are %r, not %r" % (lines, wanted))
PY
