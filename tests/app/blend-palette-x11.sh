#!/bin/sh
# A blend made and set up by the real program: a drawing of a red square and a blue circle is
# opened on the X11 platform, both are selected, Format > Blend blends them and Format > Blend...
# opens the blends palette, where 5 is typed into the before-steps field; the drawing is saved.
# The file holds a CLVBlend whose master record has 5 manual steps, a grab of the screen shows
# steps in colours between red and blue, and the converter's SVG of the saved drawing writes the
# steps; Format > Unblend then gives the two shapes back. Run under xvfb-run with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

source="$work/blend.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xdotool key --clearmodifiers ctrl+a
    settle
    choose_format_item 5
    choose_format_item 7
    if blends=$(window_named "Blends"); then
        # Out of the way of the drawing window's menu bar.
        xdotool windowmove "$blends" 700 500
        settle
        set -- $(window_geometry "$blends")
        # The before part's steps field: the fourth row of the palette, left of its stepper.
        click_at $(($1 + 160)) $(($2 + 103))
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 5
        xdotool key --clearmodifiers Return
        settle
    else
        fail "Format > Blend... shows no Blends palette"
    fi
    xwd -root -silent >"$work/screen.xwd"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    save_drawing
    cp "$source" "$work/blended.vlojson"
    # Format > Unblend gives the two shapes back.
    choose_format_item 6
    save_drawing
    kill "$pid"
    wait "$pid" 2>/dev/null
    python3 - "$source" <<'PY' || fail "Format > Unblend does not give the square and the circle back"
import json, sys
document = json.load(open(sys.argv[1]))
classes = sorted(g.get("Class") for layer in document["CLVLayersList"] for g in layer["GraphicsList"])
print("unblended:", classes)
sys.exit(0 if classes == ["CLVOval", "CLVRectangle"] else 1)
PY

    python3 - "$work/blended.vlojson" <<'PY' || fail "the saved drawing holds no blend of 5 manual steps"
import json, sys
document = json.load(open(sys.argv[1]))
blends = [g for layer in document["CLVLayersList"] for g in layer["GraphicsList"] if g.get("Class") == "CLVBlend"]
master = blends[0].get("BlendSpec", {}).get("MasterBlendSpecRec", {}) if len(blends) == 1 else {}
print("blends:", len(blends), "master:", master)
sys.exit(0 if master.get("BlendSteps") == "5" and master.get("BlendSpacing") == "Manual" else 1)
PY

    # Steps between the two: pixels whose red and blue are both well on and green off, in at
    # least three separate runs across the row through the shapes' middle.
    python3 - "$work/screen.xwd" "$probe" <<'PY' || fail "the screen shows no steps between red and blue"
import sys
import screenprobe as probe
width, height, pixel = probe.read_xwd(sys.argv[1])
best = 0
for y in range(0, min(height, 600), 2):
    runs, inside = 0, False
    red = blue = False
    for x in range(width):
        r, g, b = pixel(x, y)
        between = r > 50 and b > 50 and g < 60 and abs(r - b) < 200
        red = red or (r > 200 and g < 40 and b < 40)
        blue = blue or (b > 200 and g < 40 and r < 40)
        if between and not inside:
            runs += 1
        inside = between
    if red and blue:
        best = max(best, runs)
print("runs of blended colour:", best)
sys.exit(0 if best >= 3 else 1)
PY
fi

# The converter writes the blend step by step: 5 paths for the pair and one for the circle.
"$program" -C -t svg -o "$work/svg" "$work/blended.vlojson" >"$work/svg.log" 2>&1 || fail "no SVG: $(cat "$work/svg.log")"
svg=$(ls "$work"/svg/*.svg 2>/dev/null | head -n 1)
steps=$(grep -c 'id="blend_' "${svg:-/dev/null}")
[ "$steps" -eq 6 ] || fail "the SVG writes $steps blend paths, not 6"
grep -q 'fill:#ff0000' "${svg:-/dev/null}" && grep -q 'fill:#0000ff' "${svg:-/dev/null}" ||
    fail "the SVG's steps do not run from red to blue"

rm -rf "$work"
[ "$failures" -eq 0 ] && echo "blend palette: all shown" || echo "blend palette: $failures failed"
exit "$failures"
