#!/bin/sh
# The details drawer's text page in the real program, driven by xdotool as a user drives it: a
# drawing (a scale in points) with the text "abc" is opened, the text clicked, Tools > Graphic
# Details (Ctrl+Shift+D) opens the drawer on the text page's size tab; Ctrl+Shift+Tab goes round
# to the character tab, 3 typed as the position and 0x0064 as the code: the saved text reads
# "abd" and the canvas differs from before only inside the text's box; Edit > Undo (Ctrl+Z) and
# Ctrl+S: "abc" again; Ctrl+Tab round to the size tab, 200 typed as the width and Ctrl+S: the
# saved text area is 200 points wide. Run under xvfb-run with a window manager, the program, the
# drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

saved_text() {
    python3 - "$source" <<'PY'
import json, sys
graphic = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"][0]
text = graphic.get("AttributedText", {}).get("String")
size = graphic["Bounds"].replace("{", " ").replace("}", " ").replace(",", " ").split()
print(text, float(size[2]))
PY
}

# The box of the pixels two grabs differ in, right of the drawer's edge: "X0 Y0 X1 Y1", or
# "same".
changed_box() {
    python3 - "$probe" "$1" "$2" "$3" "$4" "$5" "$6" <<'PY'
import sys
import screenprobe as probe
_, _, before = probe.read_xwd(sys.argv[2])
_, _, after = probe.read_xwd(sys.argv[3])
x0, y0, x1, y1 = map(int, sys.argv[4:8])
changed = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if before(x, y) != after(x, y)]
if not changed:
    print("same")
else:
    xs = [x for x, _ in changed]
    ys = [y for _, y in changed]
    print(min(xs), min(ys), max(xs), max(ys))
PY
}

# The white boxes of the drawer's column: "RIGHT TOP BOTTOM BOX..."
drawer_boxes() {
    xwd -root -silent >"$work/$1.xwd"
    python3 "$(dirname "$0")/details-drawer-probe.py" "$probe" "$work/$1.xwd" "$wx" "$wy" "$ww" "$wh"
}

type_into() {
    click_at $((wx + 160)) "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$2"
    xdotool key --clearmodifiers Return
    settle
}

source="$work/abc-text.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xwd -root -silent >"$work/closed.xwd"
    corner=$(python3 "$probe" "$work/closed.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    # Inside the text's box (200, 150, 120 by 60 points; a pixel is a point at the opening zoom).
    click_at $(($1 + 230)) $(($2 + 180))
    xdotool key --clearmodifiers ctrl+shift+d
    settle
    found=$(drawer_boxes size)
    echo "size tab: $found"
    set -- $found
    if [ "$1" = none ] || [ "$#" -lt 8 ]; then
        fail "Tools > Graphic Details shows no drawer with the text page's fields ($found)"
    else
        right=$1
        # Past the drawer's edges, the selector's combo box and the content metric's field: the
        # size tab's centre X, the first field of the text page.
        shift 5
        click_at $((wx + 160)) "$1"
        xdotool key --clearmodifiers ctrl+shift+Tab
        settle
        found=$(drawer_boxes character)
        echo "character tab: $found"
        set -- $found
        if [ "$#" -lt 7 ]; then
            fail "Ctrl+Shift+Tab shows no character tab ($found)"
        else
            # The character tab's two fields are the last boxes: the tab bar above them may show
            # its selected tab under the probe's column.
            eval index=\${$(($# - 1))}
            eval code=\${$#}
            type_into "$index" 3
            xwd -root -silent >"$work/before.xwd"
            type_into "$code" 0x0064
            xwd -root -silent >"$work/after.xwd"
            save_drawing
            saved=$(saved_text)
            [ "$saved" = "abd 120.0" ] || fail "the typed code saved '$saved', not 'abd'"
            # The canvas right of the drawer: only the text's box (on the screen, where the
            # page's corner is now) changes.
            box=$(changed_box "$work/before.xwd" "$work/after.xwd" $((right + 2)) $((wy + 90)) $((wx + ww - 20)) $((wy + wh - 30)))
            echo "changed: $box"
            opened_corner=$(python3 "$probe" "$work/after.xwd" page-origin $((right + 15)) $((wy + 400)))
            set -- $box $opened_corner
            if [ "$1" = same ] || [ "$#" -lt 6 ]; then
                fail "the new code changed no pixel of the canvas ($box, corner $opened_corner)"
            elif [ "$1" -lt $(($5 + 198)) ] || [ "$2" -lt $(($6 + 148)) ] || [ "$3" -gt $(($5 + 322)) ] || [ "$4" -gt $(($6 + 212)) ]; then
                fail "pixels changed outside the text's box: $box (page corner $opened_corner)"
            fi
            xdotool key --clearmodifiers ctrl+z
            settle
            save_drawing
            saved=$(saved_text)
            [ "$saved" = "abc 120.0" ] || fail "Edit > Undo saved '$saved', not 'abc'"
            # Round to the size tab: its third field is the width.
            click_at $((wx + 160)) "$index"
            xdotool key --clearmodifiers ctrl+Tab
            settle
            found=$(drawer_boxes resized)
            echo "size tab again: $found"
            set -- $found
            if [ "$#" -lt 8 ]; then
                fail "Ctrl+Tab shows no size tab ($found)"
            else
                shift 7
                type_into "$1" 200
                save_drawing
                saved=$(saved_text)
                [ "$saved" = "abc 200.0" ] || fail "the typed width saved '$saved', not 200 points wide"
            fi
        fi
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

if [ "$failures" -ne 0 ]; then
    echo "== program output"
    tail -20 "$work/run.log"
    echo "== grabs kept in $work"
    exit 1
fi
echo "details text: passed"
rm -rf "$work"
