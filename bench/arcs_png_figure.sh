#!/bin/sh
# Times `velloran -C -t png` of a drawing of 10,000 arcs, pies and cogs in a grid on the page (a third of
# each, stretched and turned arcs among them, cogs with notches and teeth), a whole process each, with
# /usr/bin/time -v. Goal: within 2.6 s of wall time, the fastest peer's time for 10,000 drawables
# to PNG. Quote the median of several runs.
#
#   bench/arcs_png_figure.sh VELLORAN WORK_DIR [RUNS]   (runs default to 5)
set -eu
program=$1
work=$2
runs=${3:-5}
mkdir -p "$work/out"
drawing=$work/arcs-10000.vlojson
python3 - "$drawing" <<'PY'
import json, sys
graphics = []
for i in range(10000):
    x, y = 5 + (i % 100) * 6, 5 + (i // 100) * 6
    kind = ("CLVArc", "CLVPie", "CLVCogCircle")[i % 3]
    graphic = {"Class": kind, "GraphicID": f"{0x100 + i:08X}", "Bounds": f"{{{{{x - 2.5}, {y - 2.5}}}, {{5, 5}}}}"}
    if kind == "CLVCogCircle":
        graphic.update({"CenterModifiedCircle": f"{{{x}, {y}}}", "MainRadiusModifiedCircle": "2.5",
                        "SecondRadiusModifiedCircle": "3.2" if i % 2 else "1.8",
                        "StartAngleModifiedCircle": str(0.1 * (i % 60) + 0.3),
                        "EndAngleModifiedCircle": str(0.1 * (i % 60) - 0.3)})
    else:
        graphic.update({"ClArcCenter": f"{{{x}, {y}}}", "ClArcRadius": "2.5", "ClArcStartAngle": str(0.1 * (i % 60)),
                        "ClArcEndAngle": str(0.1 * (i % 60) + 4), "ClArcOrientation": str(0.3 * (i % 7)),
                        "ClArcAxes": "{1.4, 1}" if i % 2 else "{1, 1}", "ClArcClockwise": "YES" if i % 4 else "NO"})
    graphics.append(graphic)
json.dump({"CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": graphics}]},
          open(sys.argv[1], "w"))
PY
i=0
while [ "$i" -lt "$runs" ]; do
    /usr/bin/time -v "$program" -C -t png -o "$work/out" "$drawing" >/dev/null 2>"$work/time.log"
    sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): /wall /p' "$work/time.log"
    i=$((i + 1))
done
