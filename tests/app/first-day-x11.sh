#!/bin/sh
# A new user's first steps with a drawing, driven by xdotool under a window manager: a rectangle
# drawn with the Tools palette, then Select All, zoom in (i), a nudge (Right) and Ctrl+Z: the nudge
# is undone and the rectangle still selected (a second nudge moves it, as the save shows); Ctrl+Z
# twice more takes back the nudge and the rectangle itself, not the zoom or the selection. Redone,
# a click beside it and Tab select it again (Delete takes it, Ctrl+Z gives it back); it stays in
# view when Format > Layers' + adds a layer (a grab counts its ink before and after). Three
# palettes opened from the Tools menu stay above the drawing window through three clicks on the
# canvas (xwininfo's stacking). Run under xvfb-run with a window manager, the program, an empty drawing and the
# screen probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

source="$work/first.vlojson"
cp "$empty_drawing" "$source"
# The rectangle's left edge in the saved drawing, "none" without one.
saved_left() {
    python3 - "$source" <<'PY'
import json, re, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
rects = [g for layer in layers for g in layer.get("GraphicsList", []) if g.get("Class") == "CLVRectangle"]
print(re.findall(r"-?[0-9.]+", rects[0]["Bounds"])[0] if rects else "none")
PY
}
open_beside_palette "$source" || script_end ""
# The rectangle's cell: row 4, column 1.
choose_tool 4 1
drag $((wx + 160)) $((wy + 230)) $((wx + 360)) $((wy + 380))
save_drawing
x0=$(saved_left)
[ "$x0" != none ] || fail "no rectangle drawn"

xdotool key --clearmodifiers ctrl+a
settle
xdotool key --clearmodifiers i
settle
xdotool key --clearmodifiers Right
settle
xdotool key --clearmodifiers ctrl+z
settle
xdotool key --clearmodifiers Right
settle
save_drawing
x1=$(saved_left)
echo "drawn at $x0; nudged, undone and nudged again: $x1"
[ "$x1" != none ] && [ "$x1" != "$x0" ] || fail "after Ctrl+Z the rectangle is no longer selected (a nudge leaves it at $x1)"
xdotool key --clearmodifiers ctrl+z
settle
xdotool key --clearmodifiers ctrl+z
settle
save_drawing
x2=$(saved_left)
echo "after two more Ctrl+Z: $x2"
[ "$x2" = none ] || fail "Ctrl+Z took back a selection or a zoom, not the rectangle ($x2)"

# The rectangle back; a click beside it deselects it and Tab steps to it again, as Delete shows.
xdotool key --clearmodifiers ctrl+shift+z
settle
click_at $((wx + 700)) $((wy + 600))
xdotool key --clearmodifiers Tab
settle
xdotool key --clearmodifiers Delete
settle
save_drawing
stepped=$(saved_left)
echo "after a click beside it, Tab and Delete: $stepped"
[ "$stepped" = none ] || fail "Tab does not step to the rectangle (Delete left it at $stepped)"
xdotool key --clearmodifiers ctrl+z
settle

# The layers drawer; + adds a layer and the rectangle stays in view.
xdotool key --clearmodifiers ctrl+shift+l
settle
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
xwd -root -silent >"$work/drawer.xwd"
found=$(python3 "$(dirname "$0")/layers-drawer-probe.py" "$probe" "$work/drawer.xwd" "$wx" "$wy" "$ww" "$wh")
set -- $found
if [ "$1" = none ] || [ "$1" = norow ]; then
    fail "Format > Layers shows no drawer with its table ($found)"
else
    bottom=$2
    # The canvas right of the drawer.
    region="$((wx + 330)) $((wy + 120)) $((wx + ww - 30)) $((wy + wh - 60))"
    before=$(python3 "$probe" "$work/drawer.xwd" ink $region)
    buttons=$((bottom - 2 - 353 + 6 + 12))
    click_at $((wx + 12 + 32)) "$buttons"
    xwd -root -silent >"$work/added.xwd"
    after=$(python3 "$probe" "$work/added.xwd" ink $region)
    echo "ink on the canvas before the new layer: $before, after: $after"
    [ "$before" -gt 100 ] || fail "no rectangle shows beside the drawer ($before)"
    [ $((after * 10)) -ge $((before * 9)) ] || fail "the new layer hides the drawing (ink $before, then $after)"
fi

# Three palettes from the Tools menu, put aside over the window's right part; after each of three
# clicks on the canvas xwininfo's tree (front first) lists every palette above the drawing window.
stacked_titles() {
    xwininfo -root -tree | sed -n 's/^        0x[0-9a-f]* "\([^"]*\)": ("velloran".*/\1/p'
}
in_front_of() {
    stacked_titles | awk -v a="$1" -v b="$2" '$0 == a && !seen {front = 1} $0 == b {seen = 1} END {exit !front}'
}
xdotool key --clearmodifiers ctrl+shift+l
settle
name=$(basename "$source")
for entry in "10 Patterns 1000 80" "14 Gradient_Fill 1000 420" "12 Arrows 1300 420"; do
    set -- $entry
    row=$1 title=$(echo "$2" | tr _ ' ') ax=$3 ay=$4
    click_at $((wx + 256)) $((wy + 8))
    menu=$(open_menu "$window" "$palette" $(xdotool search --onlyvisible --name '^(Patterns|Gradient Fill|Arrows)$'))
    [ -n "$menu" ] || { fail "the Tools menu does not open"; continue; }
    set -- $(window_geometry "$menu")
    click_at $(($1 + 60)) $(($2 + 2 + row * ($4 - 4) / 24 + 11))
    shown=$(window_named "$title") || { fail "Tools shows no $title palette"; continue; }
    xdotool windowmove "$shown" "$ax" "$ay"
    settle
done
for spot in "400 300" "700 800" "500 600"; do
    set -- $spot
    click_at $((wx + $1)) $((wy + $2))
    echo "after a click at $1 $2: $(stacked_titles | tr '\n' '|')"
    for title in Patterns "Gradient Fill" Arrows; do
        in_front_of "$title" "$name" || fail "$title is behind the drawing window after a click at $1 $2: $(stacked_titles | tr '\n' '|')"
    done
done

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
script_end "first day: passed"
