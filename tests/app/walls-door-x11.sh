#!/bin/sh
# A door drawn between two walls through the real program on the X11 platform, as a user works: on
# an empty drawing Tools > Walls opens the walls palette, where 8 points typed in the thickness
# field with nothing selected is the thickness new walls take; the Technical palette (opened from
# the toolbar's Tech item) drags a wall with its Wall cell from (100, 200) to (200, 200), a door
# with its Door cell from (200, 200) to (260, 200) and a wall from (260, 200) to (400, 200). The
# saved drawing holds two straight walls and one door, each 8 thick, the door joined at both its
# ends. A screen grab shows the door's leaf and its swing arc over the opening, and no face across
# it. The door selected and Tools > Flip > Flip Horizontal chosen, the saved door is hinged on its
# right face, its vertices where they were. The Window, Bay Window and Free Wall cells then drag
# out a window, a bay window and a free wall (not kept upright: it ends where it is dropped), and
# the Double Path cell a polyline wall click by click, its band shown turning its corner. The
# converter writes every wall as its band.
# Run under xvfb-run and a window manager with the program, an empty drawing and the screen probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved walls, one line each: "Class x0 y0 x1 y1 startMated endMated hingeRight thickness",
# the settings read through the drawing's archive store where a wall names its entry by index.
saved_walls() {
    python3 - "$1" <<'PY'
import json, re, sys
drawing = json.load(open(sys.argv[1]))
# An entry's index is its place in its bin shifted past the bins' count, or'd with the bin.
stored = {}
for store in drawing.get("ArchiveMatchStore", {}).get("Archive_Stores", []):
    if store.get("Class_Store") != "CLVWallSpec":
        continue
    shift = max(int(store.get("NHashBins", "1")).bit_length() - 1, 0)
    for bin in store.get("Match_Hashes", []):
        for place, entry in enumerate(bin.get("BinMatches", [])):
            stored[(place << shift) | int(bin.get("BinIndex", "0"))] = entry
def numbers(text):
    return [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", text)]
for layer in drawing.get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        if "WallSpecification" not in graphic:
            continue
        spec = graphic["WallSpecification"]
        if "index" in spec:
            spec = dict(stored[int(spec["index"].split("_")[-1])], **spec)
        path = numbers(graphic.get("SVGPath", ""))
        print(graphic.get("Class"), *("%g" % v for v in path[:2] + path[-2:]), spec.get("StartMatedWalls", "-"),
              spec.get("EndMatedWalls", "-"), spec.get("DoorHingeRight", "-"), spec.get("WallThickesss", "-"))
PY
}

save_now() {
    xdotool windowactivate --sync "$window" 2>/dev/null
    before=$(md5sum <"$drawing")
    xdotool key --clearmodifiers ctrl+s
    wait_until 20 differs_from "$before" md5sum_of "$drawing"
    [ "$(md5sum <"$drawing")" = "$before" ] && fail "$1: Ctrl+S saved nothing"
    saved_walls "$drawing" >"$work/walls"
    echo "$1: $(tr '\n' ';' <"$work/walls")"
}

# Chooses Tools > Flip > the item ROW down in the Flip menu (Transform... is 0, rows of 22 points).
# The windows already shown (the drawing, its palettes) are no menu.
choose_flip_item() {
    shown=$(xdotool search --onlyvisible --class "velloran" 2>/dev/null | tr '\n' ' ')
    xdotool mousemove $((wx + 256)) $((wy + 8)) click 1
    settle
    tools=$(open_menu $shown)
    [ -n "$tools" ] || { fail "the click on Tools opens no menu"; return 1; }
    set -- "$1" $(window_geometry "$tools")
    xdotool mousemove $(($2 + 60)) $(($3 + 11 + 22 * 2))
    settle
    flip=$(open_menu $shown "$tools")
    [ -n "$flip" ] || { fail "the Flip submenu does not open"; return 1; }
    row=$1
    set -- $(window_geometry "$flip")
    xdotool mousemove $(($1 + 20)) $(($2 + 11 + 22 * 2))
    settle
    xdotool mousemove $(($1 + 40)) $(($2 + 11 + 22 * row))
    settle
    xdotool click 1
    settle
}

drawing="$work/door.vlojson"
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
        # Tools > Walls: with nothing selected the thickness typed in the palette is the one new
        # walls take, in the drawing's units unless a unit mark says otherwise (the empty drawing
        # is in centimetres: "8pts" is 8 points).
        shown=$(xdotool search --onlyvisible --class "velloran" 2>/dev/null | tr '\n' ' ')
        xdotool mousemove $((wx + 256)) $((wy + 8)) click 1
        settle
        # Walls is the 21st entry of the Tools menu, after 18 items of 22 points and two thin
        # separators.
        if menu=$(open_menu $shown) && [ -n "$menu" ]; then
            set -- $(window_geometry "$menu")
            xdotool mousemove $(($1 + 60)) $(($2 + 11 + 22 * 18 + 3))
            settle
            xdotool click 1
            settle
        fi
        if walls=$(window_named "Walls"); then
            xdotool windowmove "$walls" 1000 0
            settle
            xdotool windowactivate --sync "$walls" 2>/dev/null
            settle
            xdotool key --clearmodifiers ctrl+a
            xdotool type --delay 50 "8pts"
            xdotool key Return
            settle
        else
            fail "Tools > Walls opens no walls palette"
        fi
        xdotool windowactivate --sync "$window" 2>/dev/null
        settle
        xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
        if technical=$(window_named "Technical"); then
            xdotool windowmove "$technical" 1000 300
            settle
            set -- $(window_geometry "$technical")
            tx=$1 ty=$2 tw=$3 th=$4
            # Four columns of 42-point cells 8 apart inside a 12-point border: the Wall cell at
            # row 6, column 0, the Door cell at row 6, column 2.
            tech_cell() {
                xdotool mousemove $((tx + (12 + $2 * 50 + 21) * tw / 216)) $((ty + (12 + $1 * 50 + 21) * th / 516)) click 1
                settle
                xdotool windowactivate --sync "$window" 2>/dev/null
                settle
            }
            tech_cell 6 0
            drag $((ox + 100)) $((oy + 200)) $((ox + 200)) $((oy + 200))
            settle
            tech_cell 6 2
            drag $((ox + 200)) $((oy + 200)) $((ox + 260)) $((oy + 200))
            settle
            tech_cell 6 0
            drag $((ox + 260)) $((oy + 200)) $((ox + 400)) $((oy + 200))
            settle
            xdotool mousemove $((ox + 500)) $((oy + 450)) click 1
            settle
            save_now "wall, door, wall"
            [ "$(grep -c '^CLVWallLine .* 8$' "$work/walls")" -eq 2 ] || fail "drawn: not two straight walls 8 thick"
            door=$(grep '^CLVFreeDoor ' "$work/walls")
            if [ -n "$door" ]; then
                set -- $door
                [ "$2 $3 $4 $5" = "200 200 260 200" ] || fail "drawn: the door runs $2 $3 $4 $5"
                [ "$6" = YES ] && [ "$7" = YES ] || fail "drawn: the door's joined flags are $6 $7, not YES YES"
                [ "$8" = NO ] || fail "drawn: the door is hinged right"
                [ "$9" = 8 ] || fail "drawn: the door is $9 thick, not the 8 typed in the walls palette"
            else
                fail "drawn: no door saved"
            fi
            xwd -root -silent >"$work/door.xwd"
            # The door 60 long, 8 thick: its opening 34 wide from x 213, the leaf hung at
            # (213, 196) at 45 degrees up towards the left face, the arc of radius 34 about it
            # from straight up to the far jamb (247, 196).
            python3 - "$work/door.xwd" "$ox" "$oy" <<'PY' || fail "the screen does not show the door's leaf and swing arc over an open face"
import math, sys
import screenprobe
_, _, pixel = screenprobe.read_xwd(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
def inked_near(x, y):
    return any(screenprobe.dark(pixel(ox + round(x) + dx, oy + round(y) + dy)) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
hinge = (213, 196)
leaf = [inked_near(hinge[0] + t * math.cos(-math.pi / 4), hinge[1] + t * math.sin(-math.pi / 4)) for t in (8, 16, 24, 32)]
arc = [inked_near(hinge[0] + 34 * math.cos(a), hinge[1] + 34 * math.sin(a)) for a in (-1.4, -1.1, -0.5, -0.2)]
# The left face is open over the opening, clear of the leaf and the arc; solid either side.
open_face = not any(screenprobe.dark(pixel(ox + x, oy + 196)) for x in (224, 230, 236))
solid = inked_near(150, 196) and inked_near(206, 196) and inked_near(300, 196)
print("leaf", leaf, "arc", arc, "open", open_face, "solid", solid)
sys.exit(0 if all(leaf) and all(arc) and open_face and solid else 1)
PY
            # The door selected on its solid end and flipped horizontally: the hinge goes to the
            # right face; the vertices stay.
            xdotool mousemove $((ox + 205)) $((oy + 200)) click 1
            settle
            choose_flip_item 1
            xdotool mousemove $((ox + 500)) $((oy + 450)) click 1
            settle
            save_now "door flipped"
            door=$(grep '^CLVFreeDoor ' "$work/walls")
            if [ -n "$door" ]; then
                set -- $door
                [ "$8" = YES ] || fail "flipped: DoorHingeRight is $8, not YES"
                [ "$2 $3 $4 $5" = "200 200 260 200" ] || fail "flipped: the door moved to $2 $3 $4 $5"
            else
                fail "flipped: no door saved"
            fi
            # The window, bay window and free wall cells drag out their kinds the same way.
            tech_cell 6 1
            drag $((ox + 100)) $((oy + 300)) $((ox + 200)) $((oy + 300))
            settle
            tech_cell 6 3
            drag $((ox + 100)) $((oy + 380)) $((ox + 200)) $((oy + 380))
            settle
            tech_cell 7 0
            drag $((ox + 100)) $((oy + 460)) $((ox + 200)) $((oy + 500))
            settle
            # The Double Path cell draws a polyline wall click by click; Return ends it.
            tech_cell 7 1
            xdotool mousemove $((ox + 450)) $((oy + 300)) click 1
            settle
            xdotool mousemove $((ox + 500)) $((oy + 300))
            settle
            xdotool mousemove $((ox + 550)) $((oy + 300)) click 1
            settle
            xdotool mousemove $((ox + 550)) $((oy + 350))
            settle
            xdotool mousemove $((ox + 550)) $((oy + 400)) click 1
            settle
            xdotool key Return
            settle
            xdotool mousemove $((ox + 500)) $((oy + 450)) click 1
            settle
            save_now "window, bay window, free wall, polyline wall"
            for expected in "CLVFreeWindow 100 300 200 300" "CLVFreeBayWindow 100 380 200 380" "CLVWallFreePath 100 460 200 500" \
                "CLVPathPath 450 300 550 400"; do
                grep -q "^$expected " "$work/walls" || fail "cells: no $expected saved"
            done
            xwd -root -silent >"$work/polyline.xwd"
            # The polyline wall's band turns the corner at (550, 300): its two faces 8 apart along
            # both segments, the outside corner bevelled (the nodes join new walls take).
            python3 - "$work/polyline.xwd" "$ox" "$oy" <<'PY' || fail "the screen does not show the polyline wall's band along both segments"
import sys
import screenprobe
_, _, pixel = screenprobe.read_xwd(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
def runs(marks):
    found, start = [], None
    for i, ink in enumerate(marks + [False]):
        if ink and start is None:
            start = i
        elif not ink and start is not None:
            found.append((start + i - 1) / 2)
            start = None
    return found
across = runs([screenprobe.dark(pixel(ox + 500, oy + y)) for y in range(290, 311)])
down = runs([screenprobe.dark(pixel(ox + x, oy + 350)) for x in range(540, 561)])
corner = not screenprobe.dark(pixel(ox + 554, oy + 296)) and any(
    screenprobe.dark(pixel(ox + 552 + dx, oy + 298 + dy)) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
print("across", across, "down", down, "corner", corner)
ok = len(across) == 2 and 7 <= across[1] - across[0] <= 9 and len(down) == 2 and 7 <= down[1] - down[0] <= 9 and corner
sys.exit(0 if ok else 1)
PY
        else
            fail "the toolbar's Tech item opens no Technical palette"
        fi
    else
        fail "no page on the screen"
    fi
else
    fail "the drawing window does not come"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
# The converter writes each of the seven walls as its band: its stroke outline for the line it
# draws, the door's with its swing arc's curves.
mkdir -p "$work/out"
"$program" -C -t svg -o "$work/out" "$drawing" >>"$work/run.log" 2>&1 || fail "the converter wrote no SVG"
[ "$(grep -c "id=\"[0-9A-Za-z]*_s\"" "$work/out/door.svg" 2>/dev/null)" -eq 7 ] || fail "the SVG does not hold seven walls' outlines"
grep -Eq " C-?[0-9.]+,-?[0-9.]+ " "$work/out/door.svg" 2>/dev/null || fail "the SVG holds no swing arc"
script_end "a door drawn between two walls joins both, shows its leaf and arc, and flips its hinge: ok"
