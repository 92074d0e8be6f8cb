#!/bin/sh
# The peak memory of a DXF import and of a DXF export of a mixed R2000 drawing, a whole converter
# process each (/usr/bin/time -v): the import is `velloran -C -t vlojson` of the file, the export
# `velloran -C -t dxf` of the drawing that import wrote (its reading included). The files are made here with a
# fixed seed: of every 100 entities 30 LINE, 25 LWPOLYLINE of 3 to 12 vertices with bulges,
# 15 CIRCLE, 15 ARC and 15 TEXT, on 7 layers, each with its handle (about 16 MB at 100,000).
#
#   bench/dxf_entity_memory.sh VELLORAN WORK_DIR [COUNT ...]   (counts default to 10000 100000)
set -eu
program=$1
work=$2
shift 2
[ $# -gt 0 ] || set -- 10000 100000
mkdir -p "$work/out"
for count in "$@"; do
    file=$work/mixed-$count.dxf
    [ -s "$file" ] || python3 - "$file" "$count" <<'PY'
import random, sys
path, count = sys.argv[1], int(sys.argv[2])
rnd = random.Random(20261231 + count)
layers = ["0", "Walls", "Doors", "Windows", "Furniture", "Dimensions", "Notes"]
out = []
w = out.append
def pair(code, value):
    w("%3d\n%s\n" % (code, value))
def real(code, value):
    w("%3d\n%.4f\n" % (code, value))
handle = 0x100
pair(0, "SECTION"); pair(2, "HEADER")
pair(9, "$ACADVER"); pair(1, "AC1015")
pair(9, "$DWGCODEPAGE"); pair(3, "ANSI_1252")
pair(9, "$INSUNITS"); pair(70, "     4")
pair(0, "ENDSEC")
pair(0, "SECTION"); pair(2, "TABLES")
pair(0, "TABLE"); pair(2, "LTYPE"); pair(70, len(["CONTINUOUS"]))
pair(0, "LTYPE"); pair(2, "CONTINUOUS"); pair(70, 0); pair(3, "Solid line"); pair(72, 65); pair(73, 0); real(40, 0)
pair(0, "ENDTAB")
pair(0, "TABLE"); pair(2, "LAYER"); pair(70, len(layers))
for k, name in enumerate(layers):
    pair(0, "LAYER"); pair(2, name); pair(70, 0); pair(62, k + 1); pair(6, "CONTINUOUS")
pair(0, "ENDTAB")
pair(0, "ENDSEC")
pair(0, "SECTION"); pair(2, "ENTITIES")
def coordinate():
    return rnd.uniform(0, 10000)
for i in range(count):
    kind = i % 100
    pair(0, "LINE" if kind < 30 else "LWPOLYLINE" if kind < 55 else "CIRCLE" if kind < 70
         else "ARC" if kind < 85 else "TEXT")
    pair(5, "%X" % handle); handle += 1
    pair(100, "AcDbEntity"); pair(8, layers[rnd.randrange(len(layers))])
    if kind < 30:
        pair(100, "AcDbLine")
        x, y = coordinate(), coordinate()
        real(10, x); real(20, y); real(30, 0); real(11, x + rnd.uniform(-50, 50)); real(21, y + rnd.uniform(-50, 50)); real(31, 0)
    elif kind < 55:
        pair(100, "AcDbPolyline")
        vertices = rnd.randint(3, 12)
        pair(90, "%6d" % vertices); pair(70, "%6d" % (i % 2))
        x, y = coordinate(), coordinate()
        for v in range(vertices):
            real(10, x + rnd.uniform(-30, 30)); real(20, y + rnd.uniform(-30, 30))
            if v % 3 == 1:
                real(42, rnd.uniform(-1, 1))
    elif kind < 85:
        pair(100, "AcDbCircle")
        real(10, coordinate()); real(20, coordinate()); real(30, 0); real(40, rnd.uniform(1, 40))
        if kind >= 70:
            pair(100, "AcDbArc"); real(50, rnd.uniform(0, 360)); real(51, rnd.uniform(0, 360))
    else:
        pair(100, "AcDbText")
        real(10, coordinate()); real(20, coordinate()); real(30, 0); real(40, 2.5)
        pair(1, "Note %d" % i)
        pair(100, "AcDbText")
pair(0, "ENDSEC")
pair(0, "EOF")
with open(path, "w") as f:
    f.write("".join(out))
PY
    bytes=$(stat -c %s "$file")
    rule=$(( (16 * bytes + 64 * 1048576) / 1048576 ))
    for job in vlojson dxf; do
        log=$work/out/time-$job.log
        input=$file
        [ "$job" = vlojson ] || { input=$work/out/mixed-$count.vlojson; mkdir -p "$work/dxf"; rm -f "$work/dxf/mixed-$count.dxf"; }
        target=$work/out
        [ "$job" = vlojson ] || target=$work/dxf
        env -u DISPLAY /usr/bin/time -v "$program" -C -t "$job" -o "$target" "$input" >/dev/null 2>"$log" \
            || { echo "$count entities, $job: failed"; cat "$log"; continue; }
        peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
        wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log")
        printf '%8d entities (%3d MB), %-7s: peak %5d MB (rule %5d MB), wall %s\n' "$count" \
            $((bytes / 1048576)) "$job" $((peak / 1024)) "$rule" "$wall"
    done
done
