#!/bin/sh
# Straight walls drawn, joined, moved apart and joined again by Undo through the real program on
# the X11 platform, as a user works: on an empty drawing the Technical palette's Wall cell
# (opened from the toolbar's Tech item) drags a wall from (100, 100) to (300, 100), and again one
# from (300, 100) to (300, 260). The saved drawing holds two walls joined there: the first's end
# and the second's start mated, with joined corner shapes and the outside corner bevelled. A
# screen grab shows each wall's two faces 4 points apart and no centre line between them. The
# second wall dragged 60 points right and saved frees both ends ("NO", corners "Open"); Edit >
# Undo and a save give the joined drawing back; undoing the second wall's creation frees the
# first wall's end and Redo joins them again. The first wall selected shows its corner sliders
# and thickness handle; dragging the thickness handle thickens both joined walls, and Undo
# thins them back; dragging a corner slider's tab steps that corner's shape, and Undo steps it
# back. Both walls copied and pasted land as a joined pair beside the originals,
# which stay joined. The converter writes the drawing to SVG and PDF.
# Run under xvfb-run and a window manager with the program, an empty drawing and the screen probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved walls, one line each: "x0 y0 x1 y1 startMated endMated SL EL ER SR", corner shapes
# with their spaces taken out.
saved_walls() {
    python3 - "$1" <<'PY'
import json, re, sys
def numbers(text):
    return [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", text)]
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        if graphic.get("Class") != "CLVWallLine":
            continue
        spec = graphic.get("WallSpecification", {})
        path = numbers(graphic.get("SVGPath", ""))
        shapes = [spec.get(k, "-").replace(" ", "") for k in
                  ("StartLeftWallEndStyle", "EndLeftWallEndStyle", "EndRightWallEndStyle", "StartRightWallEndStyle")]
        print(*path[:2], *path[-2:], spec.get("StartMatedWalls", "-"), spec.get("EndMatedWalls", "-"), *shapes)
PY
}

# The saved walls' thicknesses, one a line: the settings are shared through the drawing's archive
# store, a wall's own dictionary naming its entry by index.
wall_thicknesses() {
    python3 - "$1" <<'PY'
import json, sys
drawing = json.load(open(sys.argv[1]))
stored = [entry for store in drawing.get("ArchiveMatchStore", {}).get("Archive_Stores", [])
          if store.get("Class_Store") == "CLVWallSpec"
          for bin in store.get("Match_Hashes", []) for entry in bin.get("BinMatches", [])]
for layer in drawing.get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        if graphic.get("Class") != "CLVWallLine":
            continue
        spec = graphic.get("WallSpecification", {})
        if "index" in spec:
            spec = dict(stored[int(spec["index"].split("_")[-1])], **spec)
        print(spec.get("WallThickesss", "-"))
PY
}

# Saves with Ctrl+S and waits until the file changed; with "unchanged-ok" a step that changed
# nothing (the file saved as it was) is no failure.
save_now() {
    xdotool windowactivate --sync "$window" 2>/dev/null
    before=$(md5sum <"$drawing")
    xdotool key --clearmodifiers ctrl+s
    limit=20
    [ "${2:-}" = unchanged-ok ] && limit=4
    wait_until "$limit" differs_from "$before" md5sum_of "$drawing"
    [ "$(md5sum <"$drawing")" = "$before" ] && [ "${2:-}" != unchanged-ok ] && fail "$1: Ctrl+S saved nothing"
    saved_walls "$drawing" >"$work/walls"
    echo "$1: $(tr '\n' ';' <"$work/walls")"
}

# The two walls joined at (300, 100): the first's end, the second's start, joined corners there
# (the outside corner bevelled), the far ends free.
check_joined() {
    [ "$(wc -l <"$work/walls")" -eq 2 ] || { fail "$1: not two walls"; return; }
    first=$(sed -n 1p "$work/walls")
    second=$(sed -n 2p "$work/walls")
    set -- "$1" $first
    [ "$6" = NO ] && [ "$7" = YES ] || fail "$1: the first wall's joined flags are $6 $7, not NO YES"
    [ "$9" = JoinedBevel ] || fail "$1: the first wall's outside corner is $9, not Joined Bevel"
    [ "${10}" = JoinedRelief ] || fail "$1: the first wall's inside corner is ${10}, not Joined Relief"
    set -- "$1" $second
    [ "$6" = YES ] && [ "$7" = NO ] || fail "$1: the second wall's joined flags are $6 $7, not YES NO"
    [ "$8" = JoinedBevel ] || fail "$1: the second wall's outside corner is $8, not Joined Bevel"
    [ "${11}" = JoinedRelief ] || fail "$1: the second wall's inside corner is ${11}, not Joined Relief"
}

open_empty_drawing walls.vlojson
opened=$?
if [ "$opened" -eq 0 ]; then
    if open_technical_palette; then
        wall_cell
        drag $((ox + 100)) $((oy + 100)) $((ox + 300)) $((oy + 100))
        settle
        wall_cell
        drag $((ox + 300)) $((oy + 100)) $((ox + 300)) $((oy + 260))
        settle
        # Nothing selected, so that no handle covers the faces in the grab.
        xdotool mousemove $((ox + 500)) $((oy + 450)) click 1
        settle
        save_now "two walls drawn"
        check_joined "two walls drawn"
        xwd -root -silent >"$work/joined.xwd"
        python3 - "$work/joined.xwd" "$ox" "$oy" <<'PY' || fail "the screen does not show the two walls' faces 4 points apart without a centre line"
import sys
import screenprobe
_, _, pixel = screenprobe.read_xwd(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
def column(x, y0, y1):
    return [screenprobe.dark(pixel(ox + x, oy + y)) for y in range(y0, y1)]
def row(y, x0, x1):
    return [screenprobe.dark(pixel(ox + x, oy + y)) for x in range(x0, x1)]
def faces(marks):
    # Two runs of ink, their middles 4 apart, nothing between them.
    runs, start = [], None
    for i, ink in enumerate(marks + [False]):
        if ink and start is None:
            start = i
        elif not ink and start is not None:
            runs.append((start + i - 1) / 2)
            start = None
    return len(runs) == 2 and 3 <= runs[1] - runs[0] <= 5
ok = faces(column(200, 94, 107)) and faces(row(180, 294, 307))
# No centre line: the middle of each band is not inked.
ok = ok and not screenprobe.dark(pixel(ox + 200, oy + 100)) and not screenprobe.dark(pixel(ox + 300, oy + 180))
sys.exit(0 if ok else 1)
PY
        # The second wall, dragged 60 points right by its middle.
        xdotool mousemove $((ox + 300)) $((oy + 200)) click 1
        settle
        drag $((ox + 300)) $((oy + 200)) $((ox + 360)) $((oy + 200))
        settle
        save_now "second wall moved"
        if [ "$(wc -l <"$work/walls")" -eq 2 ]; then
            set -- $(sed -n 1p "$work/walls")
            [ "$5" = NO ] && [ "$6" = NO ] || fail "moved: the first wall still reads joined ($5 $6)"
            [ "$8" = Open ] && [ "$9" = Open ] || fail "moved: the first wall's end corners are $8 $9, not Open"
            set -- $(sed -n 2p "$work/walls")
            [ "$1" = 360.0 ] || [ "$1" = 360 ] || fail "moved: the second wall starts at x $1, not 360"
            [ "$5" = NO ] && [ "$6" = NO ] || fail "moved: the second wall still reads joined ($5 $6)"
            [ "$7" = Open ] && [ "${10}" = Open ] || fail "moved: the second wall's start corners are $7 ${10}, not Open"
        else
            fail "moved: not two walls"
        fi
        xdotool key --clearmodifiers ctrl+z
        settle
        save_now "move undone"
        check_joined "move undone"
        # Undoing the second wall's creation takes its join with it (the selection clicks
        # before the move are steps of their own); Redo brings both back.
        undos=0
        while [ "$undos" -lt 3 ]; do
            xdotool key --clearmodifiers ctrl+z
            settle
            undos=$((undos + 1))
            save_now "undo $undos after the move" unchanged-ok
            [ "$(wc -l <"$work/walls")" -eq 1 ] && break
        done
        [ "$(wc -l <"$work/walls")" -eq 1 ] || fail "second wall undone: not one wall left"
        set -- $(sed -n 1p "$work/walls")
        [ "${6:-}" = NO ] && [ "${9:-}" != JoinedRelief ] || fail "second wall undone: the first wall still reads joined ($6 $8 $9)"
        xdotool key --clearmodifiers ctrl+shift+z
        settle
        save_now "second wall redone"
        [ "$(wc -l <"$work/walls")" -eq 2 ] || fail "second wall redone: not two walls"
        check_joined "second wall redone"

        # The first wall selected shows its handles: a slider in the wall-end colour outside
        # each corner, none along the middle, and the thickness handle on its right face.
        xdotool mousemove $((ox + 500)) $((oy + 450)) click 1
        settle
        xdotool mousemove $((ox + 200)) $((oy + 100)) click 1
        settle
        xwd -root -silent >"$work/handles.xwd"
        if handle=$(python3 - "$work/handles.xwd" "$ox" "$oy" <<'PY'
import sys
import screenprobe
_, _, pixel = screenprobe.read_xwd(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
def teal(x, y):
    rgb = pixel(ox + x, oy + y)
    return rgb is not None and rgb[0] < 80 and 110 < rgb[1] < 200 and 100 < rgb[2] < 190 and rgb[1] > rgb[0] + 60
def count(test, x0, x1, y0, y1):
    return sum(1 for x in range(x0, x1) for y in range(y0, y1) if test(x, y))
# The start-left slider above the wall's start, the start-right one below it; nothing of that
# colour above the middle of the wall.
if count(teal, 100, 140, 80, 98) < 20 or count(teal, 100, 140, 103, 121) < 20 or count(teal, 160, 240, 80, 98) > 0:
    sys.exit(1)
# The thickness handle: the block in the theme's graphic handle colour ("CLV_Graphic_Handle", a
# clear blue) below the wall's lower face, between the sliders.
def handle_blue(x, y):
    rgb = pixel(ox + x, oy + y)
    return rgb is not None and abs(rgb[0] - 41) < 30 and abs(rgb[1] - 112) < 30 and abs(rgb[2] - 235) < 30
points = [(x, y) for x in range(140, 240) for y in range(104, 130) if handle_blue(x, y)]
if len(points) < 30:
    sys.exit(1)
xs = [p[0] for p in points]
ys = [p[1] for p in points]
print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
PY
        ); then
            set -- $handle
            # Dragged a few points away from the wall: thicker by twice the drag (as the drag
            # is snapped), and the joined wall with it.
            drag $((ox + $1)) $((oy + $2)) $((ox + $1)) $((oy + $2 + 3))
            settle
            save_now "thickness dragged"
            thick=$(wall_thicknesses "$drawing")
            echo "thicknesses: $(echo $thick)"
            set -- $thick
            python3 -c "import sys; a, b = float(sys.argv[1]), float(sys.argv[2]); sys.exit(0 if 6 <= a <= 20 and a == b else 1)" \
                "${1:-0}" "${2:-0}" || fail "thickness dragged: the walls are $* thick, not both thicker alike"
            check_joined "thickness dragged"
            xdotool key --clearmodifiers ctrl+z
            settle
            save_now "thickness undone"
            [ "$(wall_thicknesses "$drawing" | tr '\n' ' ')" = "4 4 " ] || fail "thickness undone: the walls are not 4 thick again"
            # The start-left slider's tab dragged 4 points towards the wall's middle: the
            # corner steps once, from Half Forward to Open; Undo steps it back.
            xwd -root -silent >"$work/slider.xwd"
            if tab=$(python3 - "$work/slider.xwd" "$ox" "$oy" <<'PY'
import sys
import screenprobe
_, _, pixel = screenprobe.read_xwd(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
def teal(x, y):
    rgb = pixel(ox + x, oy + y)
    return rgb is not None and rgb[0] < 80 and 110 < rgb[1] < 200 and 100 < rgb[2] < 190 and rgb[1] > rgb[0] + 60
points = [(x, y) for x in range(95, 145) for y in range(75, 98) if teal(x, y)]
if not points:
    sys.exit(1)
# The tab stands above the rail: its pixels are the topmost ones.
top = min(p[1] for p in points)
xs = [p[0] for p in points if p[1] <= top + 1]
print((min(xs) + max(xs)) // 2, top + 2)
PY
            ); then
                set -- $tab
                drag $((ox + $1)) $((oy + $2)) $((ox + $1 + 4)) $((oy + $2))
                settle
                save_now "corner slider dragged"
                set -- $(sed -n 1p "$work/walls")
                [ "${7:-}" = Open ] || fail "corner slider dragged: the first wall's start-left corner is ${7:-none}, not Open"
                xdotool key --clearmodifiers ctrl+z
                settle
                save_now "corner slider undone"
                set -- $(sed -n 1p "$work/walls")
                [ "${7:-}" = HalfForward ] || fail "corner slider undone: the start-left corner is ${7:-none}, not Half Forward"
                check_joined "corner slider undone"
            else
                fail "no start-left slider above the selected wall"
            fi
        else
            fail "the selected wall shows no sliders or no thickness handle"
        fi

        # Both walls copied and pasted: the copies land joined to each other, and the walls
        # they were copied from stay joined.
        xdotool key --clearmodifiers ctrl+a
        settle
        xdotool key --clearmodifiers ctrl+c
        settle
        xdotool key --clearmodifiers ctrl+v
        settle
        save_now "walls pasted"
        if [ "$(wc -l <"$work/walls")" -eq 4 ]; then
            head -2 "$work/walls" >"$work/originals"
            tail -2 "$work/walls" >"$work/copies"
            cp "$work/originals" "$work/walls"
            check_joined "pasted, the originals"
            cp "$work/copies" "$work/walls"
            check_joined "pasted, the copies"
            [ "$(sed -n 1p "$work/copies" | cut -d' ' -f1)" != "$(sed -n 1p "$work/originals" | cut -d' ' -f1)" ] \
                || fail "pasted: the copies lie on the originals"
        else
            fail "pasted: not four walls"
        fi
    else
        fail "the toolbar's Tech item opened no Technical palette"
    fi
elif [ "$opened" -eq 2 ]; then
    fail "no page in the window"
else
    fail "no drawing window"
fi
kill -TERM "$pid"
wait "$pid"

# The converter writes the saved drawing as SVG and as PDF.
mkdir -p "$work/out"
for type in svg pdf; do
    "$program" -C -t "$type" -o "$work/out" "$drawing" >>"$work/run.log" 2>&1 || fail "the converter wrote no $type"
done
# Each wall is written as its band: its stroke outline ("_s") for the line it draws, for the two
# walls and their pasted copies.
[ "$(grep -c "id=\"[0-9A-Za-z]*_s\"" "$work/out/walls.svg" 2>/dev/null)" -eq 4 ] || fail "the SVG does not hold the four walls' outlines"
head -c 5 "$work/out/walls.pdf" 2>/dev/null | grep -q "%PDF" || fail "the PDF is no PDF"

script_end "walls drawn, joined, moved apart and joined again"
