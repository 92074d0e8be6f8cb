#!/bin/sh
# The details drawer's graphic selector in the real program, driven by xdotool as a user drives
# it, on a drawing of two rectangles on the active layer "Paper" and one on the layer "Plan":
# Tools > Graphic Details (Ctrl+Shift+D) with nothing selected shows the selector at the drawer's
# top with its layer pop-up disabled (no dark text in its row, by pixels); the first rectangle
# clicked, the pop-up names its layer (dark text); the selector's stepper stepped up selects the
# second rectangle, and "Plan" chosen in the layer pop-up moves it there: the saved drawing holds
# it last on "Plan"; Edit > Undo and a save put it back on "Paper". Run under xvfb-run with a
# window manager, the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved layers as "NAME:X,Y NAME:..." with each graphic's origin, layer by layer.
saved_layers() {
    python3 - "$source" <<'PY'
import json, re, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
print(" ".join(layer["LayerName"] + ":" + ",".join(
    "/".join(re.findall(r"-?[0-9.]+", graphic["Bounds"])[:2]) for graphic in layer.get("GraphicsList", []))
    for layer in layers))
PY
}

# The count of dark pixels (all channels below 90) in the grab's box X0 Y0 X1 Y1.
dark_pixels() {
    python3 - "$probe" "$@" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if max(pixel(x, y)) < 90))
PY
}

source="$work/two-layers.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xdotool key --clearmodifiers ctrl+shift+d
    found=$(settled_drawer_fields "$work/none.xwd" "$wx" "$wy" "$ww" "$wh")
    echo "drawer: $found"
    set -- $found
    if [ "$1" = none ] || [ "$#" -lt 4 ] || [ "$4" -gt $(($2 + 60)) ]; then
        fail "Tools > Graphic Details shows no selector at the drawer's top ($found)"
    else
        top=$2 combo=$4
        # The rows under the combo box: the check box, then the layer pop-up.
        popup=$((combo + 55))
        none=$(dark_pixels "$work/none.xwd" $((wx + 10)) $((popup - 8)) $((wx + 200)) $((popup + 8)))
        [ "$none" -lt 5 ] || fail "the layer pop-up is not disabled with nothing selected ($none dark pixels)"
        corner=$(python3 "$probe" "$work/none.xwd" page-origin $((wx + 500)) $((top + 300))) || fail "no page beside the drawer"
        set -- ${corner:-0 0}
        # The first rectangle's top edge (an unfilled rectangle is hit on its line).
        click_at $(($1 + 150)) $(($2 + 100))
        xwd -root -silent >"$work/first.xwd"
        named=$(dark_pixels "$work/first.xwd" $((wx + 10)) $((popup - 8)) $((wx + 200)) $((popup + 8)))
        [ "$named" -ge 20 ] || fail "the layer pop-up does not name the clicked rectangle's layer ($named dark pixels)"
        python3 "$probe" "$work/first.xwd" rect $(($1 + 100)) $(($2 + 100)) $(($1 + 200)) $(($2 + 160)) >/dev/null ||
            fail "the first rectangle is not drawn where the page corner puts it"

        # The stepper, stepped up from the keyboard: the second rectangle of "Paper".
        click_at $((wx + 28)) "$combo"
        xdotool key --clearmodifiers Up
        settle
        # The layer pop-up's list, its second item "Plan".
        click_at $((wx + 120)) "$popup"
        xdotool key --clearmodifiers Down Return
        settle
        save_drawing
        layers=$(saved_layers)
        [ "$layers" = "Paper:100/100 Plan:100/250,250/100" ] ||
            fail "stepping and choosing Plan saved [$layers], not the second rectangle last on Plan"
        xdotool key --clearmodifiers ctrl+z
        settle
        save_drawing
        layers=$(saved_layers)
        [ "$layers" = "Paper:100/100,250/100 Plan:100/250" ] || fail "Edit > Undo saved [$layers], not the drawing as it was"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

if [ "$failures" -ne 0 ]; then
    echo "== program output"
    tail -20 "$work/run.log"
    echo "work: $work"
    exit 1
fi
echo "details drawer selector: passed"
rm -rf "$work"
