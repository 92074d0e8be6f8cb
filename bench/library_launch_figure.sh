#!/bin/sh
# Times a launch of the window program with a library of 20,000 rectangles in the tool libraries'
# folder, which a first launch shows in the Library menu: from the start of the process to the
# drawing window shown on the display, a fresh home folder each run. The goal: the window shows
# as soon as it would without that library, whatever the library's size. Quote the median of the
# runs printed. Run under a display (xvfb-run -a sh bench/library_launch_figure.sh ...).
#
#   bench/library_launch_figure.sh VELLORAN WORK_DIR [RUNS] [ELEMENTS]   (5 runs of 20,000)
set -eu
program=$1
work=$2
runs=${3:-5}
elements=${4:-20000}
mkdir -p "$work"
library=$work/large.vlojsonlib
python3 - "$library" "$elements" <<'PY'
import json, sys
style = {"DrawsFill": "YES", "DrawsLine": "YES", "LineWidth": "1"}
elements = [{"ClassElement": "CLVLibGraphicElement", "NameElement": "Box %d" % i,
             "GraphicElement": {"Class": "CLVRectangle", "Bounds": "{{%d, %d}, {8, 6}}" % (i % 100 * 10, i // 100 * 10),
                                "GraphicStyle": style}}
            for i in range(int(sys.argv[2]))]
json.dump({"LibCollection": {"ClassElement": "CLVLibCollectionElement", "LibElements": elements},
           "Serialization": "Flat", "DisplayMode": "Name"}, open(sys.argv[1], "w"), separators=(",", ":"))
PY
cp "$(dirname "$0")/../tests/app/data/one-rectangle.vlojson" "$work/drawing.vlojson"
run=0
while [ "$run" -lt "$runs" ]; do
    home=$work/home-$run
    rm -rf "$home"
    mkdir -p "$home/data/velloran/MyMenuToolLibs"
    cp "$library" "$home/data/velloran/MyMenuToolLibs/Large Parts.vlojsonlib"
    started=$(date +%s.%N)
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" \
        "$program" -platform xcb "$work/drawing.vlojson" >"$work/run-$run.log" 2>&1 &
    pid=$!
    # Looked for every 20 ms: xdotool's own --sync looks twice a second.
    until xdotool search --onlyvisible --name '^drawing' >/dev/null 2>&1; do
        sleep 0.02
    done
    shown=$(date +%s.%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    python3 -c "import sys; print('launch %d: window shown after %.2f s' % (int(sys.argv[3]), float(sys.argv[2]) - float(sys.argv[1])))" \
        "$started" "$shown" "$run"
    rm -rf "$home"
    run=$((run + 1))
done
