#!/bin/sh
# The brushes palette's saved path sets in the real program, fresh data and settings folders: a
# drawing of three curves is opened and Tools > Brushes shows the palette at its Edit tab. The
# third curve dragged off the canvas onto the saved sets' view becomes a saved set: the file
# "BrushPaths.plist" holds one set, named after the curve's kind. A stroke drawn with the Brush
# cell is still a plain line; once the curves are deselected and the saved-set-to-brush button
# pressed, a second stroke comes out brushed with the saved curve (a grab of the drawing window
# shows ink well beside the stroke's line, where the plain stroke left none). Paths then puts the
# saved curve back into the drawing as a plain path named after the set. Palettes are driven
# by their places (Xvfb grabs tool windows black), the canvas checked by its pixels. Run under
# xvfb-run with a window manager, with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

saved_file="$XDG_DATA_HOME/velloran/BrushPaths.plist"

# "COUNT NAME" of the saved sets' file: the number of sets and the first one's name.
saved_sets() {
    python3 - "$saved_file" <<'PY'
import plistlib, sys
try:
    sets = plistlib.load(open(sys.argv[1], "rb"))
    print(len(sets), sets[0].get("NameBrushPath", "") if sets else "")
except Exception:
    print(0, "")
PY
}

# The ink within the bands from 5 to 14 pixels above and below a level stroke at page height Y
# from page x 100 to 340: a plain line and its selection marks leave none there.
ink_beside() {
    xwd -root -silent >"$work/screen.xwd"
    above=$(marked_pixels "$work/screen.xwd" $((ox + 120)) $((oy + $1 - 14)) $((ox + 320)) $((oy + $1 - 5)))
    below=$(marked_pixels "$work/screen.xwd" $((ox + 120)) $((oy + $1 + 5)) $((ox + 320)) $((oy + $1 + 14)))
    echo $((above + below))
}

# A level stroke with the Brush cell across the page at height Y, in small moves.
brush_stroke() {
    choose_tool 10 1
    xdotool mousemove $((ox + 100)) $((oy + $1)) mousedown 1
    settle
    step=0
    while [ "$step" -lt 60 ]; do
        step=$((step + 1))
        xdotool mousemove $((ox + 100 + 4 * step)) $((oy + $1))
        settle
    done
    settle
    xdotool mouseup 1
    settle
}

source="$work/three-curves.vlojson"
cp "$drawing" "$source"
open_beside_palette "$source" || script_end "no drawing"
xwd -root -silent >"$work/screen.xwd"
corner=$(python3 "$probe" "$work/screen.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
ox=$1 oy=$2

# Tools > Brushes: the 22nd of the menu's 24 rows. The palette goes over the drawing window's
# right part, clear of the page: the canvas must still let a drag go there.
tools=$(open_menu_titled "$window" Tools "$palette")
[ -n "$tools" ] || fail "the Tools menu does not open"
set -- $(window_geometry "$tools")
click_at $(($1 + 60)) $(($2 + 2 + 21 * ($4 - 4) / 24 + 11))
brushes=$(window_named "Brushes") || { fail "Tools > Brushes shows no Brushes palette"; kill "$pid"; script_end ""; }
xdotool windowmove "$brushes" $((ox + 700)) $((oy + 100))
settle
set -- $(window_geometry "$brushes")
bx=$1 by=$2
[ "$(saved_sets)" = "0 " ] || fail "fresh folders already hold saved sets: $(saved_sets)"

# The third curve pressed where it runs level and dragged, slowly, off the canvas onto the saved
# sets' view (its middle 148, 305 into the palette).
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
sx=$((ox + 230)) sy=$((oy + 320))
tx=$((bx + 148)) ty=$((by + 305))
xdotool mousemove "$sx" "$sy"
settle
xdotool mousedown 1
steps=1
while [ "$steps" -le 30 ]; do
    xdotool mousemove $((sx + (tx - sx) * steps / 30)) $((sy + (ty - sy) * steps / 30))
    settle
    steps=$((steps + 1))
done
settle
xdotool mouseup 1
settle
set -- $(saved_sets)
[ "${1:-0}" -eq 1 ] || fail "the drop left $(saved_sets) in BrushPaths.plist, not one set"
[ "${2:-}" = "Bezier" ] || fail "the saved set is named '${2:-}', not after the curve's kind"

# A stroke with the Brush cell is still plain.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
brush_stroke 430
[ "$(ink_beside 430)" -eq 0 ] || fail "a stroke drawn before the button already shows ink beside its line"

# Deselected (a click beside the curves with the arrow), the saved-set-to-brush button (its
# middle 130, 265 into the palette); then a second stroke.
choose_tool 0 0
click_at $((ox + 480)) $((oy + 500))
click_at $((bx + 130)) $((by + 265))
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
brush_stroke 520
[ "$(ink_beside 520)" -gt 20 ] || fail "the stroke drawn after the saved-set-to-brush button is not brushed ($(ink_beside 520) pixels beside its line)"
[ "$(ink_beside 430)" -eq 0 ] || fail "the button brushed the earlier stroke too"

# Paths (its middle 39, 343 into the palette) puts the saved curve into the drawing as a new path
# named after the set, without the brush new paths now receive; the drawing saved holds it.
click_at $((bx + 39)) $((by + 343))
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
xdotool key --clearmodifiers ctrl+s
wait_until 20 grep -q NameGraphic "$source"
python3 - "$source" <<'PY' || fail "Paths did not put one plain path named after the set into the drawing"
import json, sys
document = json.load(open(sys.argv[1]))
graphics = [g for layer in document["CLVLayersList"] for g in layer["GraphicsList"]]
placed = [g for g in graphics if g.get("NameGraphic") == "Bezier"]
def brush_type(graphic):
    brush = graphic.get("ClBezBrush", {})
    if isinstance(brush, str):
        stores = document.get("ArchiveMatchStore", {}).get("Archive_Stores", [])
        store = next((s for s in stores if s["Class_Store"] == "CLVBrush"), {"Match_Hashes": []})
        brush = next((m for b in store["Match_Hashes"] if b["BinIndex"] == brush for m in b["BinMatches"]), {})
    return int(brush.get("BrushType", 0)) if isinstance(brush, dict) else 0
print(len(graphics), "graphics;", len(placed), "placed, brush types", [brush_type(g) for g in placed])
sys.exit(0 if len(graphics) == 6 and len(placed) == 1 and brush_type(placed[0]) == 0 else 1)
PY

kill "$pid"
wait "$pid" 2>/dev/null
script_end "brushes palette: a dropped curve is saved as a set, brushes a new stroke and comes back as a path"
