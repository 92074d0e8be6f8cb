#!/bin/sh
# The arrows palette's transform sheet through the real program on the X11 platform, as a user
# would: a drawing of one line whose end head is a custom triangle is opened, the line selected
# with Select All, Tools > Arrows opened, the Custom tab and its End page shown, and the
# Transform button's "Shape Transform…" chosen. 300 typed for the scale makes the head three times
# as large at once (a grab of the screen shows it reach where the small one does not); Done, and
# the saved file holds the end shape's transform. Run again, 50 typed and Cancel: the head is as
# large as before and the file says so. Three Undos (the cancel, the 50 and the 300) take the
# transform away. Run under xvfb-run with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"
# Lengths in points, as a user in the United States types them.
export LC_MEASUREMENT=en_US.UTF-8


# The saved line's end shape transform: its six numbers, or "none".
saved_transform() {
    saved_first_arrow "$source" | python3 -c '
import json, re, sys
matrix = json.load(sys.stdin).get("EndArrowShape", {}).get("ArrowShapeTransform")
print(" ".join("%g" % float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", matrix)) if matrix else "none")'
}

# Marks above the line from 24 to 16 points before its end, where a head 30 long and 30 wide
# covers the line's surroundings and a head 10 long leaves them white.
large_head() {
    settle
    xwd -root -silent >"$work/$1.xwd"
    marks=$(marked_pixels "$work/$1.xwd" $((lx1 - 24)) $((ly - 8)) $((lx1 - 16)) $((ly - 4)))
    [ "${marks:-0}" -gt 10 ]
}

# The sheet's scale field takes a typed value.
type_scale() {
    click_at $((sx + 270)) $((sy + 41))
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key Return
}

# The Transform button of the Custom tab's End page, its first item; sets sheet, sx and sy.
open_sheet() {
    click_at $((ax + 158)) $((ay + 22))
    # The page tabs sit under the name pop-up.
    click_at $((ax + 156)) $((ay + 85))
    click_at $((ax + 300)) $((ay + 85))
    xdotool key Down Return
    settle
    sheet=$(window_named "Shape Transform") || { fail "the Transform button shows no sheet"; return 1; }
    set -- $(window_geometry "$sheet")
    sx=$1 sy=$2
}

drawing_active() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    settle
}

source="$work/line-with-end-shape.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/start.xwd"
    corner=$(python3 "$probe" "$work/start.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    # The line runs from (150, 300) to (450, 300) on the page, a pixel a point.
    lx1=$(($1 + 450)) ly=$(($2 + 300))
    large_head before && fail "the head is large before any change ($marks)"

    xdotool key --clearmodifiers ctrl+a
    settle
    if open_arrows_palette; then
        if open_sheet; then
            type_scale 300
            large_head scaled || fail "a scale of 300 shows no large head ($marks)"
            click_at $((sx + 264)) $((sy + 294))
            xdotool search --onlyvisible --name "^Shape Transform\$" >/dev/null 2>&1 && fail "Done leaves the sheet open"
            drawing_active
            save_drawing
            [ "$(saved_transform)" = "3 0 0 3 0 0" ] || fail "after Done the saved transform is $(saved_transform)"
        fi
        if open_sheet; then
            type_scale 50
            large_head halved && fail "a scale of 50 leaves the large head ($marks)"
            # Cancel.
            click_at $((sx + 180)) $((sy + 294))
            large_head cancelled || fail "Cancel does not bring the large head back ($marks)"
            drawing_active
            save_drawing
            [ "$(saved_transform)" = "3 0 0 3 0 0" ] || fail "after Cancel the saved transform is $(saved_transform)"
        fi
    fi
    drawing_active
    for step in 1 2 3; do
        xdotool key --clearmodifiers ctrl+z
        settle
    done
    large_head undone && fail "three Undos leave the large head ($marks)"
    save_drawing
    [ "$(saved_transform)" = "none" ] || fail "after three Undos the saved transform is $(saved_transform)"
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

[ "$failures" -eq 0 ] && rm -rf "$work"
[ "$failures" -eq 0 ] && echo "arrow transform sheet: all shown" || echo "arrow transform sheet: $failures failed (in $work)"
exit "$failures"
