#!/bin/sh
# Opening a DXF file of many entities, a whole process each, with /usr/bin/time -v: the
# converter reading it into a drawing and writing that (`velloran -C -t vlojson`) beside ezdxf
# reading it (`ezdxf.readfile`, python3-ezdxf, the document built and nothing written). The goal:
# no slower than ezdxf.
#
#   bench/dxf_open_figure.sh VELLORAN WORK_DIR [COUNT]   (count defaults to 100000)
#
# The file is written here by ezdxf itself (R2000): COUNT entities on four layers, a mix of lines,
# circles, arcs, light-weight polylines of five vertices and one-line texts, a fifth each.
set -eu
program=$1
work=$2
count=${3:-100000}
python=/usr/bin/python3
mkdir -p "$work/out"
dxf=$work/mixed-$count.dxf
if [ ! -s "$dxf" ]; then
    "$python" - "$dxf" "$count" <<'PY'
import sys
import ezdxf
path, count = sys.argv[1], int(sys.argv[2])
doc = ezdxf.new("R2000")
for name in ("WALLS", "DOORS", "TEXT", "GRID"):
    doc.layers.add(name)
layers = ("WALLS", "DOORS", "TEXT", "GRID")
msp = doc.modelspace()
for i in range(count):
    x, y = (i % 400) * 10.0, (i // 400) * 10.0
    attribs = {"layer": layers[i % 4]}
    kind = i % 5
    if kind == 0:
        msp.add_line((x, y), (x + 8, y + 5), dxfattribs=attribs)
    elif kind == 1:
        msp.add_circle((x + 4, y + 4), 3, dxfattribs=attribs)
    elif kind == 2:
        msp.add_arc((x + 4, y + 4), 3, 10, 200, dxfattribs=attribs)
    elif kind == 3:
        msp.add_lwpolyline([(x, y), (x + 4, y), (x + 6, y + 3), (x + 2, y + 7), (x, y + 4)], dxfattribs=attribs)
    else:
        msp.add_text("Room %d" % i, dxfattribs={**attribs, "height": 2.5, "insert": (x, y)})
doc.saveas(path)
PY
fi

. "$(dirname "$0")/measure-process.sh"

measure "velloran -C -t vlojson ($count)" "$program" -C -t vlojson -o "$work/out" "$dxf"
measure "ezdxf.readfile ($count)" "$python" -c "import sys, ezdxf; ezdxf.readfile(sys.argv[1])" "$dxf"
