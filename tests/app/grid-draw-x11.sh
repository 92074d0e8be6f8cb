#!/bin/sh
# The technical grids drawn through the real program on the X11 platform, as a user draws them:
# an empty drawing is opened, the Technical palette opened from the toolbar's Tech item, its Grid
# cell chosen and a 200 x 100 box dragged out, then its Hex Grid cell and a 200 x 150 box below.
# The drawing is saved and read back: it holds one CLVGridRect of that size with both families
# of lines and one CLVHexGrid; a screen grab shows the grid's vertical lines (ink on the first
# line, little halfway to the second) and the hex grid's lattice; with the Tools palette's tape
# cell the read-out follows the pointer over the page; a line drawn with the Tick Marks cell is
# saved as a pattern ticker; the Labels cell lays labels along a line whose length is typed
# while it is drawn (four units), whose control
# string a double click edits to "A1:1", seen by pixels and saved as a label text; and the converter writes a "grid" path for each grid to SVG. Run under xvfb-run and a window manager (with-window-manager.sh) with the program, an
# empty drawing and the screen probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

drawing="$work/grid.vlojson"
cp "$empty_drawing" "$drawing"
chmod u+w "$drawing"
"$program" -platform xcb "$drawing" >>"$work/run.log" 2>&1 &
pid=$!
if window=$(front_drawing_window "$(basename "$drawing")"); then
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    xwd -root -silent >"$work/grab.xwd"
    if origin=$("$probe" "$work/grab.xwd" page-origin $((wx + 60)) $((wy + 150))); then
        set -- $origin
        ox=$1 oy=$2
        # The Technical palette; its Grid cell is row 9, column 2 of four columns of 42-point
        # cells 8 apart inside a 12-point border.
        xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
        if technical=$(window_named "Technical"); then
            xdotool windowmove "$technical" 1000 300
            settle
            set -- $(window_geometry "$technical")
            xdotool mousemove $(($1 + (12 + 2 * 50 + 21) * $3 / 216)) $(($2 + (12 + 9 * 50 + 21) * $4 / 516)) click 1
            settle
            xdotool windowactivate --sync "$window" 2>/dev/null
            settle
            drag $((ox + 100)) $((oy + 100)) $((ox + 300)) $((oy + 200))
            settle
            # The Hex Grid cell, beside the Grid cell, and a box below the grid.
            set -- $(window_geometry "$technical")
            xdotool mousemove $(($1 + (12 + 3 * 50 + 21) * $3 / 216)) $(($2 + (12 + 9 * 50 + 21) * $4 / 516)) click 1
            settle
            xdotool windowactivate --sync "$window" 2>/dev/null
            settle
            drag $((ox + 100)) $((oy + 250)) $((ox + 300)) $((oy + 400))
            settle
            # The Tick Marks cell, first in the row, and a line dragged above the grid.
            set -- $(window_geometry "$technical")
            xdotool mousemove $(($1 + (12 + 21) * $3 / 216)) $(($2 + (12 + 9 * 50 + 21) * $4 / 516)) click 1
            settle
            xdotool windowactivate --sync "$window" 2>/dev/null
            settle
            drag $((ox + 100)) $((oy + 40)) $((ox + 400)) $((oy + 40))
            settle
            # The Labels cell, second in the row, and a 300-point line below the hex grid.
            set -- $(window_geometry "$technical")
            xdotool mousemove $(($1 + (12 + 50 + 21) * $3 / 216)) $(($2 + (12 + 9 * 50 + 21) * $4 / 516)) click 1
            settle
            xdotool windowactivate --sync "$window" 2>/dev/null
            settle
            # The line's length is typed while it is drawn: "l4" and Tab hold the end four units
            # of the layer's scale from the start (an inch or a centimetre as the locale
            # measures); the release waits for the entry, and Return ends the line.
            xdotool mousemove $((ox + 100)) $((oy + 430)) mousedown 1
            for step in 1 2 3 4; do xdotool mousemove $((ox + 100 + 40 * step)) $((oy + 430)); settle; done
            settle
            xdotool type --delay 120 "l4"
            xdotool key Tab
            settle
            xdotool mouseup 1
            settle
            xdotool key Return
            settle
            # A double click on the control string's box, below the line beside the first
            # interval, edits it: "A1:1" numbers the labels A1, A2, ...
            xdotool mousemove $((ox + 190)) $((oy + 468)) click --repeat 2 --delay 120 1
            settle
            xdotool key --clearmodifiers ctrl+a
            xdotool type --delay 60 "A1:1"
            settle
            # A click beside the page takes the selection off, so that no handle covers a line.
            xdotool mousemove $((ox + 450)) $((oy + 450)) click 1
            settle
            xwd -root -silent >"$work/drawn.xwd"
            # The first vertical line lies on the left edge; the second one interval further.
            first=$("$probe" "$work/drawn.xwd" ink $((ox + 99)) $((oy + 120)) $((ox + 102)) $((oy + 180)))
            [ "${first:-0}" -gt 20 ] || fail "no ink along the grid's first vertical line ($first)"
            # Halfway to the second line only the horizontal lines cross.
            between=$("$probe" "$work/drawn.xwd" ink $((ox + 109)) $((oy + 120)) $((ox + 112)) $((oy + 180)))
            [ "${between:-0}" -lt $((first / 2)) ] || fail "ink between the vertical lines ($between against $first)"
            lattice=$("$probe" "$work/drawn.xwd" ink $((ox + 110)) $((oy + 260)) $((ox + 290)) $((oy + 390)))
            [ "${lattice:-0}" -gt 200 ] || fail "no lattice inside the hex grid ($lattice)"
            # The labels A1 and A2 one inch apart from the line's start (the stored length says
            # how many follow).
            for k in 0 1; do
                label=$("$probe" "$work/drawn.xwd" ink $((ox + 100 + 72 * k)) $((oy + 431)) $((ox + 122 + 72 * k)) $((oy + 443)))
                [ "${label:-0}" -gt 8 ] || fail "no label A$((k + 1)) at $((72 * k)) points ($label)"
                gap=$("$probe" "$work/drawn.xwd" ink $((ox + 130 + 72 * k)) $((oy + 431)) $((ox + 168 + 72 * k)) $((oy + 443)))
                [ "${gap:-0}" -lt 4 ] || fail "ink between labels $((k + 1)) and $((k + 2)) ($gap)"
            done
            # The Tools palette's tape cell (row 0, column 1): the read-out follows the pointer
            # over the page, above and to the right of it, on its free background.
            if tools=$(window_named "Tools"); then
                set -- $(window_geometry "$tools")
                xdotool mousemove $(($1 + (12 + 50 + 21) * $3 / 116)) $(($2 + (12 + 21) * $4 / 766)) click 1
                settle
                xdotool windowactivate --sync "$window" 2>/dev/null
                settle
                xdotool mousemove $((ox + 400)) $((oy + 470))
                settle
                xdotool mousemove $((ox + 410)) $((oy + 480))
                settle
                xwd -root -silent >"$work/tape.xwd"
                set -- $("$probe" "$work/tape.xwd" pixel $((ox + 420)) $((oy + 470)))
                [ "$#" -eq 3 ] && [ "$1" -gt 235 ] && [ "$3" -lt 228 ] \
                    || fail "no read-out beside the pointer with the tape tool (pixel $*)"
            else
                fail "no Tools palette"
            fi
            xdotool windowactivate --sync "$window" 2>/dev/null
            before=$(md5sum <"$drawing")
            xdotool key --clearmodifiers ctrl+s
            wait_until 20 differs_from "$before" md5sum_of "$drawing"
            [ "$(md5sum <"$drawing")" = "$before" ] && fail "Ctrl+S saved nothing"
        else
            fail "the toolbar's Tech item opened no Technical palette"
        fi
    else
        fail "no page in the window"
    fi
else
    fail "no drawing window"
fi
kill -TERM "$pid"
wait "$pid"

python3 - "$drawing" "$work/drawn.xwd" "$probe" "$work/label-count" <<'PY' || failures=$((failures + 1))
import json, re, subprocess, sys
drawing = json.load(open(sys.argv[1]))
grids = [g for layer in drawing.get("CLVLayersList", []) for g in layer.get("GraphicsList", [])
         if g.get("Class") == "CLVGridRect"]
if len(grids) != 1:
    sys.exit(f"FAIL: the drawing holds {len(grids)} grid rectangles, not one")
grid = grids[0]
x, y, w, h = [float(n) for n in re.findall(r"-?[0-9.]+", grid["Bounds"])][:4]
if abs(w - 200) > 2 or abs(h - 100) > 2:
    sys.exit(f"FAIL: the grid is {w} x {h}, not 200 x 100")
if grid.get("HasHorizontalGrid") != "YES" or grid.get("HasVerticalGrid") != "YES":
    sys.exit("FAIL: the grid does not draw both families")
interval = float(grid["VerticalInterval"])
if not 1 < interval < 100:
    sys.exit(f"FAIL: the vertical interval is {interval}")
print(f"grid {w} x {h}, intervals {grid['HorizontalInterval']} and {interval}")
hexes = [g for layer in drawing.get("CLVLayersList", []) for g in layer.get("GraphicsList", [])
         if g.get("Class") == "CLVHexGrid"]
if len(hexes) != 1:
    sys.exit(f"FAIL: the drawing holds {len(hexes)} hex grids, not one")
hx, hy, hw, hh = [float(n) for n in re.findall(r"-?[0-9.]+", hexes[0]["Bounds"])][:4]
if abs(hw - 200) > 2 or abs(hh - 150) > 2 or float(hexes[0]["RadiusHexGrid"]) <= 0:
    sys.exit(f"FAIL: the hex grid is {hw} x {hh} of radius {hexes[0].get('RadiusHexGrid')}")
print(f"hex grid {hw} x {hh}, radius {hexes[0]['RadiusHexGrid']}")
tickers = [g for layer in drawing.get("CLVLayersList", []) for g in layer.get("GraphicsList", [])
           if g.get("Class") == "CLVPatternTicker"]
if len(tickers) != 1 or "TickPatternTicker" not in tickers[0]:
    sys.exit(f"FAIL: the drawing holds {len(tickers)} pattern tickers with their pattern, not one")
print(f"pattern ticker {tickers[0].get('SVGPath')} with {tickers[0]['TickPatternTicker']}")
labels = [g for layer in drawing.get("CLVLayersList", []) for g in layer.get("GraphicsList", [])
          if g.get("Class") == "CLVLabelText"]
if len(labels) != 1:
    sys.exit(f"FAIL: the drawing holds {len(labels)} label texts, not one")
sx, sy = [float(n) for n in re.findall(r"-?[0-9.]+", labels[0]["StartPoint"])][:2]
ex, ey = [float(n) for n in re.findall(r"-?[0-9.]+", labels[0]["EndPoint"])][:2]
length = ex - sx
if abs(ey - sy) > 0.01 or float(labels[0]["IntervalLabel"]) != 72 \
        or not (abs(length - 288) < 0.01 or abs(length - 4 * 72 / 2.54) < 0.01):
    sys.exit(f"FAIL: the labels run from {sx},{sy} to {ex},{ey} every {labels[0].get('IntervalLabel')}, "
             "not the four units typed")
# One label an inch from the last, until 0.2 inch before the end.
open(sys.argv[4], "w").write(str(int((length + 0.8 * 72) // 72)))
sequence = labels[0]["LabelSequence"]
if sequence.get("FirstValue") != "1" or sequence.get("DeltaValue") != "1" or sequence.get("Precison") != "0" \
        or "Prefix" not in sequence:
    sys.exit(f"FAIL: the label sequence is not the one typed, A1:1: {sequence}")
print(f"labels from {sx},{sy} to {ex},{ey}")
PY

svg_out="$work/svg"
mkdir -p "$svg_out"
if "$program" -C -t svg -o "$svg_out" "$drawing" >"$work/convert.log" 2>&1; then
    [ "$(grep -o 'id="grid' "$svg_out"/*.svg | wc -l)" -eq 2 ] || fail "the SVG holds not two grid paths"
    [ "$(grep -o 'id="labels_' "$svg_out"/*.svg | wc -l)" -eq 1 ] || fail "the SVG holds no labels group"
    count=$(cat "$work/label-count" 2>/dev/null || echo 4)
    [ "$(grep -o 'id="line_' "$svg_out"/*.svg | wc -l)" -eq "$count" ] || fail "the SVG's labels group holds not $count labels"
else
    fail "velloran -C -t svg refused the drawing: $(cat "$work/convert.log")"
fi
script_end "grid rectangle, hex grid, pattern ticker and labels drawn, saved, read back and written to SVG"
