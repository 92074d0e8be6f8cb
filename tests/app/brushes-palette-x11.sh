#!/bin/sh
# The brushes palette in the real program, fresh data and settings folders: a drawing of three
# curves is opened and two of them selected; Tools > Brushes shows the palette, whose Use list
# holds the factory brushes ("Brushes.plist" written). A row's Apply brushes both selected curves
# (a grab of the drawing window shows ink beside each curve's line, where the plain line leaves
# none) and one Edit > Undo takes both brushes off again. Edit > Copy of a brushed curve and
# Edit > Paste Special > Paste Brush on the third curve brush it. With all three selected, the Edit
# tab's type pop-up set to "Interval" and 40 typed in its interval field, the saved drawing's three
# brushes are "Interval" with "Interval" 40. The first curve alone made "Artistic", the palette's
# drag icon dragged onto the third curve makes it "Artistic" too, leaving the second as it was, and
# one Edit > Undo gives the third its Interval brush back. Run under xvfb-run with a window
# manager, with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The ink just above curve N (1 to 3) a quarter along it, where it runs almost level and no
# selection mark lies: beyond a plain line's half width and its smoothing, within the width of the
# first factory brush there.
curve_ink() {
    xwd -root -silent >"$work/screen.xwd"
    cy=$((oy + 69 + 120 * ($1 - 1)))
    marked_pixels "$work/screen.xwd" $((ox + 139)) $((cy - 4)) $((ox + 144)) $((cy - 2))
}

# The number of brushes of the use list's file.
listed_brushes() {
    python3 - "$XDG_DATA_HOME/velloran/Brushes.plist" <<'PY'
import plistlib, sys
try:
    print(len(plistlib.load(open(sys.argv[1], "rb"))))
except Exception:
    print(0)
PY
}

# The brush of each curve of the saved drawing, one line each: its type and its interval ("-"
# without one). A brush the drawing's archive store holds is found by its index text.
saved_brushes() {
    python3 - "$source" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
stores = {s["Class_Store"]: s for s in document.get("ArchiveMatchStore", {}).get("Archive_Stores", [])}
def stored(text):
    store = stores["CLVBrush"]
    bins, index = int(store["NHashBins"]), int(text)
    for matches in store["Match_Hashes"]:
        if int(matches["BinIndex"]) == index % bins:
            return matches["BinMatches"][index // bins]
    return {}
for graphic in (g for layer in document["CLVLayersList"] for g in layer["GraphicsList"]):
    brush = graphic.get("ClBezBrush", {})
    brush = brush if isinstance(brush, dict) else stored(brush)
    print(brush.get("BrushType", "None"), brush.get("Interval", "-"))
PY
}

# Chooses the type in the Edit tab's type pop-up, the palette at $1 $2: the pop-up opened, the
# type's name typed to find its row.
choose_brush_type() {
    click_at $(($1 + 127)) $(($2 + 49))
    xdotool type --delay 50 "$3"
    xdotool key Return
    settle
}

source="$work/three-curves.vlojson"
cp "$drawing" "$source"
open_beside_palette "$source" || script_end "no drawing"
xwd -root -silent >"$work/screen.xwd"
corner=$(python3 "$probe" "$work/screen.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
ox=$1 oy=$2
[ "$(curve_ink 1)" -eq 0 ] || fail "the plain first curve already shows ink beside its line"

# The first curve, and the second added to it.
xdotool mousemove $((ox + 230)) $((oy + 80)) click 1
settle
xdotool keydown shift mousemove $((ox + 230)) $((oy + 200)) click 1 keyup shift
settle

# Tools > Brushes: the 22nd of the menu's 24 rows.
tools=$(open_menu_titled "$window" Tools "$palette")
[ -n "$tools" ] || fail "the Tools menu does not open"
set -- $(window_geometry "$tools")
click_at $(($1 + 60)) $(($2 + 2 + 21 * ($4 - 4) / 24 + 11))
brushes=$(window_named "Brushes") || { fail "Tools > Brushes shows no Brushes palette"; kill "$pid"; script_end ""; }
xdotool windowmove "$brushes" 40 500
settle
[ "$(listed_brushes)" -ge 12 ] || fail "Brushes.plist holds $(listed_brushes) brushes, not the factory ones"

# The Use tab, then the top row's Apply.
set -- $(window_geometry "$brushes")
bx=$1 by=$2 bw=$3
click_at $((bx + 64)) $((by + 16))
xwd -id "$brushes" -silent >"$work/palette.xwd"
row_h=$(((bw - 40) / 4))
click_at $((bx + 73)) $((by + 45 + row_h - 16))
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
[ "$(curve_ink 1)" -gt 0 ] || fail "Apply leaves the first curve unbrushed"
[ "$(curve_ink 2)" -gt 0 ] || fail "Apply leaves the second curve unbrushed"
[ "$(curve_ink 3)" -eq 0 ] || fail "Apply brushed the unselected third curve"

xdotool key --clearmodifiers ctrl+z
settle
[ "$(curve_ink 1)" -eq 0 ] || fail "one Undo leaves the first curve brushed"
[ "$(curve_ink 2)" -eq 0 ] || fail "one Undo leaves the second curve brushed"

# Brushed again, the first curve copied, the third alone selected and Paste Brush chosen.
xdotool key --clearmodifiers ctrl+shift+z
settle
click_at $((ox + 230)) $((oy + 80))
xdotool key --clearmodifiers ctrl+c
settle
click_at $((ox + 230)) $((oy + 320))
edit=$(open_menu_titled "$window" Edit "$palette" "$brushes")
[ -n "$edit" ] || fail "the Edit menu does not open"
set -- $(window_geometry "$edit")
xdotool mousemove $(($1 + 60)) $(($2 + 2 + 6 * 22 + 12))
settle
special=$(open_menu "$window" "$palette" "$brushes" "$edit")
[ -n "$special" ] || fail "Paste Special opens no submenu"
set -- $(window_geometry "$special")
click_at $(($1 + 40)) $(($2 + 4 + 22 * 8 + 12))
[ "$(curve_ink 3)" -gt 0 ] || fail "Paste Brush leaves the third curve unbrushed"

# All three selected; the Edit tab: "Interval", then 40 in the interval field, which for that type
# sits just below the brush's picture at its left edge.
xdotool key --clearmodifiers ctrl+a
settle
set -- $(window_geometry "$brushes")
bx=$1 by=$2 bw=$3
click_at $((bx + 28)) $((by + 17))
choose_brush_type "$bx" "$by" Interval
type_into_field $((bx + 44)) $((by + 265)) 40
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
save_drawing
[ "$(saved_brushes | tr '\n' ' ')" = "Interval 40 Interval 40 Interval 40 " ] ||
    fail "after Interval and 40 the saved brushes are: $(saved_brushes | tr '\n' ' ')"

# The first curve alone made Artistic; the drag icon at the palette's top right (the first dark
# pixels of its row 8 points down, counted from 60 points in from the right edge) dragged onto the
# third curve.
click_at $((ox + 230)) $((oy + 500))
click_at $((ox + 230)) $((oy + 80))
choose_brush_type "$bx" "$by" Artistic
xwd -root -silent >"$work/screen.xwd"
ix=$(python3 - "$probe" "$work/screen.xwd" $((bx + bw - 60)) $((bx + bw)) $((by + 8)) <<'PY'
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("probe", sys.argv[1])
spec = importlib.util.spec_from_loader("probe", loader)
probe = importlib.util.module_from_spec(spec)
loader.exec_module(probe)
_, _, pixel = probe.read_xwd(sys.argv[2])
x0, x1, y = map(int, sys.argv[3:6])
print(next((x + 5 for x in range(x0, x1) if (p := pixel(x, y)) and sum(p) < 300), 0))
PY
)
[ "${ix:-0}" -gt 0 ] || fail "no drag icon at the palette's top right"
iy=$((by + 8))
tx=$((ox + 230)) ty=$((oy + 320))
xdotool mousemove "$ix" "$iy"
settle
xdotool mousedown 1
steps=1
while [ "$steps" -le 20 ]; do
    xdotool mousemove $((ix + (tx - ix) * steps / 20)) $((iy + (ty - iy) * steps / 20))
    settle
    steps=$((steps + 1))
done
settle
xdotool mouseup 1
settle
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
save_drawing
[ "$(saved_brushes | tr '\n' ' ')" = "Artistic - Interval 40 Artistic - " ] ||
    fail "after the drop on the third curve the saved brushes are: $(saved_brushes | tr '\n' ' ')"
xdotool key --clearmodifiers ctrl+z
settle
save_drawing
[ "$(saved_brushes | tr '\n' ' ')" = "Artistic - Interval 40 Interval 40 " ] ||
    fail "one Undo after the drop leaves the saved brushes: $(saved_brushes | tr '\n' ' ')"

kill "$pid"
wait "$pid" 2>/dev/null
script_end "brushes palette: Apply, Undo, Paste Brush, the Interval edit and a dropped brush"
