#!/bin/sh
# Tools > Combine > Fillet on an orthogonal path in the real program, driven by xdotool as a user
# drives it: a drawing of one orthogonal path with two corners is opened, the path clicked, Fillet
# chosen from the menu bar, and its sheet given a radius of 20 with Add Circles on and accepted.
# The saved drawing holds an orthogonal radius path in the path's place, on the same points, with
# a radius of 20 at each corner, then a construction circle of that radius at each corner's
# centre in red, half a point wide. Edit > Undo and a save bring back the orthogonal path alone.
# Run under a display with a window manager: the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved drawing's graphics, one line each: "Class points radii" for the orthogonal paths
# ("-" without radii), "Class bounds" for the others.
saved_graphics() {
    python3 - "$source" <<'PY'
import json, sys
for graphic in json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"]:
    kind = graphic.get("Class")
    if "Orth" in kind:
        radii = graphic.get("PathRadii")
        print(kind, graphic.get("SVGPath"), ",".join("%g" % float(r) for r in radii) if radii is not None else "-")
    else:
        print(kind, graphic.get("Bounds"))
PY
}

# The line style of each saved graphic as "Class width red green blue", looked up in the archive
# store when the graphic names it by an index string (its bin, plus the bin count times its place
# in the bin).
saved_line_styles() {
    python3 - "$source" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
stores = document.get("ArchiveMatchStore", {}).get("Archive_Stores", [])
store = next((s for s in stores if s["Class_Store"] == "CLVGraphicStyle"), {"Match_Hashes": [], "NHashBins": "16"})
bins = {int(b["BinIndex"]): b["BinMatches"] for b in store["Match_Hashes"]}
count = int(store["NHashBins"])
for graphic in document["CLVLayersList"][0]["GraphicsList"]:
    style = graphic.get("GraphicStyle", {})
    if isinstance(style, str):
        matches = bins.get(int(style) % count, [])
        style = matches[int(style) // count] if int(style) // count < len(matches) else {}
    rgb = style.get("LineRGB", {})
    print(graphic.get("Class"), style.get("LineWidth", "-"), rgb.get("RedPlus", "-"), rgb.get("GreenPlus", "-"), rgb.get("BluePlus", "-"))
PY
}

source="$work/orthogonal-path.vlojson"
cp "$drawing" "$source"
open_beside_palette "$source" || script_end ""
xwd -root -silent >"$work/open.xwd"
corner=$(python3 "$probe" "$work/open.xwd" page-origin $((wx + 60)) $((wy + 500))) || fail "no page in the window"
set -- ${corner:-$wx $wy}
# At the opening zoom a pixel is a point from the page's corner: the path's first segment.
click_at $(($1 + 200)) $(($2 + 100))

# Tools > Combine > Fillet with the mouse: the Tools menu's items are of one height with two
# thin separators, Combine its seventh; Combine's eleven items likewise, Fillet its fourth.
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
        # Across into the submenu on the Combine row, then down to Fillet.
        xdotool mousemove $(($1 + 30)) "$row"
        settle
        sub=$((($4 - 4) / 11))
        click_at $(($1 + 40)) $(($2 + 2 + 3 * sub + sub / 2))
    fi
fi
if sheet=$(program_sheet); then
    xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus "$sheet"
    # The radius field has the focus; Tab reaches Add Circles; Return presses Fillet.
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "20"
    xdotool key --clearmodifiers Tab space Return
    wait_until 20 window_unmapped "$sheet"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    save_drawing
    saved_graphics >"$work/filleted"
    first=$(sed -n 1p "$work/filleted")
    [ "$first" = "CLVOrthRadiusPath M100,100 L300,100 L300,250 L450,250 20,20" ] ||
        fail "Fillet saved '$first' first, not the radius path on the path's points with radius 20 at both corners"
    [ "$(wc -l <"$work/filleted")" -eq 3 ] || fail "Fillet with Add Circles saved not two circles beside the path"
    # The circles about the corners' centres (280, 120) and (320, 230), each 40 across.
    grep -q "{{260, 100}, {40, 40}}" "$work/filleted" || fail "no circle of radius 20 about (280, 120)"
    grep -q "{{300, 210}, {40, 40}}" "$work/filleted" || fail "no circle of radius 20 about (320, 230)"
    saved_line_styles >"$work/styles"
    [ "$(sed -n '2,3p' "$work/styles" | sort -u)" = "$(sed -n 2p "$work/styles" | cut -d' ' -f1) 0.5 1 0 0" ] ||
        fail "the circles are not drawn red, half a point wide"

    xdotool key --clearmodifiers ctrl+z
    save_drawing
    undone=$(saved_graphics)
    [ "$undone" = "CLVOrthogonalPath M100,100 L300,100 L300,250 L450,250 -" ] ||
        fail "Edit > Undo saved '$undone', not the orthogonal path alone"
else
    fail "Tools > Combine > Fillet shows no sheet"
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
script_end "orthogonal path fillet: passed"
