#!/bin/sh
# Times `velloran -C -t png` of a drawing of 10,000 straight walls joined end to end in a grid
# (100 runs of 100 walls meeting at right angles, each inner end mated with its neighbour, as
# the program stores them), a whole process each, with /usr/bin/time -v. Goal: within 2.6 s of
# wall time, the fastest peer's time for 10,000 drawables to PNG; with TYPE svg (each wall written
# as its band) within 1.6 s, the fastest peer's plain-SVG save of 10,000 drawables. Quote the
# median of several runs.
#
#   bench/walls_png_figure.sh VELLORAN WORK_DIR [RUNS] [TYPE]   (5 runs, png by default)
set -eu
program=$1
work=$2
runs=${3:-5}
type=${4:-png}
mkdir -p "$work/out"
drawing=$work/walls-10000.vlojson
python3 - "$drawing" <<'PY'
import json, sys
step, graphics, tag = 20, [], 0x100
for run in range(100):
    x, y = 10, 10 + run * 2 * step
    for k in range(100):
        nx, ny = (x + step, y) if k % 2 == 0 else (x, y + (step if k % 4 == 1 else -step))
        # Each wall's end is joined to the next wall's start, as a drawing made by hand stores them.
        spec = {"WallThickesss": "4", "StartMatedWalls": "YES" if k else "NO", "EndMatedWalls": "YES" if k < 99 else "NO"}
        graphics.append({"Class": "CLVWallLine", "SVGPath": f"M{x},{y} L{nx},{ny}", "GraphicID": f"{tag:08X}",
                         "WallSpecification": spec})
        tag += 1
        x, y = nx, ny
json.dump({"CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": graphics}]},
          open(sys.argv[1], "w"))
PY
i=0
while [ "$i" -lt "$runs" ]; do
    /usr/bin/time -v "$program" -C -t "$type" -o "$work/out" "$drawing" >/dev/null 2>"$work/time.log"
    sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): /wall /p' "$work/time.log"
    i=$((i + 1))
done
