#!/bin/sh
# Tools > Combine > Chamfer and Tools > Convert > Path on a polyline wall in the real program,
# driven by xdotool as a user drives it: a drawing of one polyline wall 10 thick with a corner
# at (300, 100) is opened and the wall clicked; Chamfer's sheet is given a radius of 20 and
# accepted. The saved drawing holds one polyline wall in its place with the corner cut off, its
# ends and thickness kept; Edit > Undo and a save bring back the corner. Then Convert > Path: the
# saved drawing holds paths only, the wall's faces, the outer one turning the corner at its mitre
# point (305, 95).
# Run under a display with a window manager: the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved drawing's graphics, one line each: "Class SVGPath thickness" ("-" without settings),
# the settings looked up in the archive store when the wall names them by an index (its bin,
# plus the bin count times its place in the bin).
saved_graphics() {
    python3 - "$source" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
stores = document.get("ArchiveMatchStore", {}).get("Archive_Stores", [])
store = next((s for s in stores if s["Class_Store"] == "CLVWallSpec"), {"Match_Hashes": [], "NHashBins": "16"})
bins = {int(b["BinIndex"]): b["BinMatches"] for b in store["Match_Hashes"]}
count = int(store["NHashBins"])
for graphic in document["CLVLayersList"][0]["GraphicsList"]:
    spec = graphic.get("WallSpecification")
    # Shared settings are named by their index, alone or with the keys this wall changes.
    own = {}
    if isinstance(spec, dict) and "index" in spec:
        own = {k: v for k, v in spec.items() if k != "index"}
        spec = spec["index"]
    if isinstance(spec, str):
        matches = bins.get(int(spec) % count, [])
        spec = dict(matches[int(spec) // count]) if int(spec) // count < len(matches) else {}
        spec.update(own)
    thickness = spec.get("WallThickesss", "-") if isinstance(spec, dict) else "-"
    print(graphic.get("Class"), graphic.get("SVGPath", "-").replace(" ", "_"), thickness)
PY
}

# The vertices of an SVG path's move and line steps, "x,y" each.
vertices_of() {
    echo "$1" | tr '_' ' ' | sed 's/[MLZ]/ /g' | tr -s ' ' '\n' | grep ','
}


source="$work/polyline-wall.vlojson"
cp "$drawing" "$source"
open_beside_palette "$source" || script_end ""
xwd -root -silent >"$work/open.xwd"
corner=$(python3 "$probe" "$work/open.xwd" page-origin $((wx + 60)) $((wy + 500))) || fail "no page in the window"
set -- ${corner:-$wx $wy}
page_x=$1
page_y=$2
# At the opening zoom a pixel is a point from the page's corner: the wall's first segment.
click_at $((page_x + 200)) $((page_y + 100))

# Tools > Combine > Chamfer with the mouse: the Tools menu's items are of one height with two
# thin separators, Combine its seventh; Combine's eleven items likewise, Chamfer its fifth.
xdotool mousemove $((wx + 256)) $((wy + 8)) click 1
tools=$(open_menu "$window" "$palette")
if [ -z "$tools" ]; then
    fail "the Tools menu does not open"
else
    set -- $(window_geometry "$tools")
    pitch=$((($4 - 4) / 25))
    row=$(($2 + 6 * pitch + 2 + pitch / 2))
    xdotool mousemove $(($1 + 40)) "$row"
    combine=$(open_menu "$window" "$palette" "$tools")
    if [ -z "$combine" ]; then
        fail "Tools > Combine opens no submenu"
    else
        set -- $(window_geometry "$combine")
        xdotool mousemove $(($1 + 30)) "$row"
        settle
        sub=$((($4 - 4) / 11))
        click_at $(($1 + 40)) $(($2 + 2 + 4 * sub + sub / 2))
    fi
fi
if sheet=$(program_sheet); then
    xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus "$sheet"
    # The radius field has the focus; Return presses Chamfer.
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "20"
    xdotool key --clearmodifiers Return
    wait_until 20 window_unmapped "$sheet"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    save_drawing
    cp "$source" "$work/chamfered.vlojson"
    saved_graphics >"$work/chamfered"
    [ "$(wc -l <"$work/chamfered")" -eq 1 ] || fail "Chamfer saved $(wc -l <"$work/chamfered") graphics, not one wall"
    set -- $(sed -n 1p "$work/chamfered")
    [ "${1:-}" = CLVPathPath ] || fail "Chamfer saved a ${1:-nothing}, not a polyline wall"
    [ "${3:-}" = 10 ] || fail "the chamfered wall is ${3:-no} thick, not 10"
    points=$(vertices_of "${2:-}")
    [ "$(echo "$points" | wc -l)" -eq 4 ] || fail "the chamfered wall runs through '$points', not four vertices"
    [ "$(echo "$points" | sed -n 1p)" = "100,100" ] || fail "the chamfered wall no longer starts at (100, 100)"
    [ "$(echo "$points" | sed -n 4p)" = "300,250" ] || fail "the chamfered wall no longer ends at (300, 250)"
    echo "$points" | grep -qx "300,100" && fail "the chamfered wall keeps its corner at (300, 100)"

    xdotool key --clearmodifiers ctrl+z
    save_drawing
    undone=$(saved_graphics)
    [ "$undone" = "CLVPathPath M100,100_L300,100_L300,250 10" ] ||
        fail "Edit > Undo saved '$undone', not the polyline wall with its corner"
else
    fail "Tools > Combine > Chamfer shows no sheet"
fi

# Tools > Convert > Path on the wall, clicked again so that it is the one selection.
click_at $((page_x + 200)) $((page_y + 100))
choose_convert_item 3
save_drawing
saved_graphics >"$work/converted"
grep -q "^CLVPathPath" "$work/converted" && fail "Convert > Path left the wall in the drawing"
[ "$(grep -c "^CLVPath " "$work/converted")" -ge 2 ] || fail "Convert > Path saved '$(cat "$work/converted")', not the wall's faces as paths"
found=no
for svg in $(cut -d' ' -f2 "$work/converted"); do
    vertices_of "$svg" | grep -qx "305,95" && found=yes
done
[ "$found" = yes ] || fail "no converted face turns the corner at its mitre point (305, 95): $(cat "$work/converted")"

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
script_end "polyline wall edits: passed"
