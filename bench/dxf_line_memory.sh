#!/bin/sh
# The peak memory of a DXF import of LINE-heavy files, a whole converter process each
# (`velloran -C -t vlojson`, /usr/bin/time -v), against the rule a read keeps to: 16 times the
# file plus 64 MiB. The files are made here: COUNT lines on layer "0", 54 bytes a line.
#
#   [TYPE=png] bench/dxf_line_memory.sh VELLORAN WORK_DIR [COUNT ...]   (counts default to 100000 200000)
#
# TYPE names the converter's output (vlojson unless given: png, pdf, vlodoc, svg, ...).
# A count of 2,000,000 writes a 108 MB file and peaks at about 1.7 GB: run it only where that is free.
set -eu
program=$1
work=$2
shift 2
[ $# -gt 0 ] || set -- 100000 200000
mkdir -p "$work/out"
for count in "$@"; do
    file=$work/lines-$count.dxf
    [ -s "$file" ] || python3 - "$file" "$count" <<'PY'
import sys
path, count = sys.argv[1], int(sys.argv[2])
with open(path, "w") as out:
    out.write("0\nSECTION\n2\nENTITIES\n")
    for i in range(count):
        x, y = i % 500, i // 500
        out.write("0\nLINE\n8\n0\n10\n%d.000\n20\n%d.000\n11\n%d.500\n21\n%d.500\n" % (x, y, x, y))
    out.write("0\nENDSEC\n0\nEOF\n")
PY
    log=$work/out/time.log
    env -u DISPLAY /usr/bin/time -v "$program" -C -t "${TYPE:-vlojson}" -o "$work/out" "$file" >/dev/null 2>"$log" \
        || { echo "$count lines: failed"; cat "$log"; continue; }
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log")
    bytes=$(stat -c %s "$file")
    rule=$(( (16 * bytes + 64 * 1048576) / 1048576 ))
    printf '%8d lines (%4d MB) to %s: peak %5d MB, rule %5d MB, %4d bytes a line, wall %s\n' "$count" \
        $((bytes / 1048576)) "${TYPE:-vlojson}" $((peak / 1024)) "$rule" $((peak * 1024 / count)) "$wall"
    rm -f "$work/out/lines-$count".*
done
