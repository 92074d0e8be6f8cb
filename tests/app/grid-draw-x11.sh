#!/bin/sh
# A grid rectangle drawn through the real program on the X11 platform, as a user draws it: an
# empty drawing is opened, the Technical palette opened from the toolbar's Tech item, its Grid
# cell chosen and a 200 x 100 box dragged out. The drawing is saved and read back: it holds one
# CLVGridRect of that size with both families of lines; a screen grab shows its vertical lines
# (ink on the first line, none halfway to the second), and the converter writes its "grid" path
# to SVG. Run under xvfb-run and a window manager (with-window-manager.sh) with the program, an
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
    sleep 1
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
            sleep 0.8
            set -- $(window_geometry "$technical")
            xdotool mousemove $(($1 + (12 + 2 * 50 + 21) * $3 / 216)) $(($2 + (12 + 9 * 50 + 21) * $4 / 516)) click 1
            sleep 0.5
            xdotool windowactivate --sync "$window" 2>/dev/null
            sleep 0.3
            drag $((ox + 100)) $((oy + 100)) $((ox + 300)) $((oy + 200))
            sleep 0.5
            # A click beside the page takes the selection off, so that no handle covers a line.
            xdotool mousemove $((ox + 450)) $((oy + 400)) click 1
            sleep 0.5
            xwd -root -silent >"$work/drawn.xwd"
            # The first vertical line lies on the left edge; the second one interval further.
            first=$("$probe" "$work/drawn.xwd" ink $((ox + 99)) $((oy + 120)) $((ox + 102)) $((oy + 180)))
            [ "${first:-0}" -gt 20 ] || fail "no ink along the grid's first vertical line ($first)"
            # Halfway to the second line only the horizontal lines cross.
            between=$("$probe" "$work/drawn.xwd" ink $((ox + 109)) $((oy + 120)) $((ox + 112)) $((oy + 180)))
            [ "${between:-0}" -lt $((first / 2)) ] || fail "ink between the vertical lines ($between against $first)"
            xdotool windowactivate --sync "$window" 2>/dev/null
            before=$(md5sum <"$drawing")
            xdotool key --clearmodifiers ctrl+s
            tries=0
            while [ "$tries" -lt 50 ] && [ "$(md5sum <"$drawing")" = "$before" ]; do sleep 0.2; tries=$((tries + 1)); done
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

python3 - "$drawing" "$work/drawn.xwd" "$probe" <<'PY' || failures=$((failures + 1))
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
PY

svg_out="$work/svg"
mkdir -p "$svg_out"
if "$program" -C -t svg -o "$svg_out" "$drawing" >"$work/convert.log" 2>&1; then
    grep -q 'id="grid' "$svg_out"/*.svg || fail "the SVG holds no grid path"
else
    fail "velloran -C -t svg refused the drawing: $(cat "$work/convert.log")"
fi
script_end "grid rectangle drawn, saved, read back and written to SVG"
