#!/bin/sh
# The details drawer's text attributes in the real program, driven by xdotool as a user drives
# them: a drawing with the text "abc" is opened, the text clicked, Tools > Graphic Details
# (Ctrl+Shift+D) opens the drawer on the text page's size tab, whose last field is the
# expansion; 0.3 typed there with Return: the canvas changes only inside the text's box and the
# saved text is expanded by 0.3; Edit > Undo (Ctrl+Z) and Ctrl+S: the text is stored unexpanded
# again. Run under xvfb-run with a window manager, the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The text's expansion as saved, inline or in the drawing's store of shared attributes ("none"
# without one).
saved_expansion() {
    python3 - "$source" <<'PY'
import json, sys
def find(value, key):
    if isinstance(value, dict):
        if key in value:
            return value[key]
        for member in value.values():
            found = find(member, key)
            if found is not None:
                return found
    elif isinstance(value, list):
        for member in value:
            found = find(member, key)
            if found is not None:
                return found
    return None
expand = find(json.load(open(sys.argv[1])), "Expand")
print("none" if expand is None else "%g" % float(expand))
PY
}

# Whether two grabs differ, right of the drawer, only inside X0 Y0 X1 Y1 (and somewhere).
changed_only_inside() {
    python3 - "$probe" "$@" <<'PY'
import sys
import screenprobe as probe
_, _, before = probe.read_xwd(sys.argv[2])
_, _, after = probe.read_xwd(sys.argv[3])
left, top, right, bottom = map(int, sys.argv[4:8])
x0, y0, x1, y1 = map(int, sys.argv[8:12])
changed = [(x, y) for y in range(top, bottom) for x in range(left, right) if before(x, y) != after(x, y)]
outside = [(x, y) for x, y in changed if not (x0 <= x <= x1 and y0 <= y <= y1)]
print("changed", len(changed), "outside", len(outside), outside[:3])
sys.exit(0 if changed and not outside else 1)
PY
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
    found=$(settled_drawer_fields "$work/size.xwd" "$wx" "$wy" "$ww" "$wh")
    echo "size tab: $found"
    set -- $found
    if [ "$1" = none ] || [ "$#" -lt 9 ]; then
        fail "Tools > Graphic Details shows no drawer with the size tab's fields ($found)"
    else
        right=$1
        eval expansion=\${$#}
        opened_corner=$(python3 "$probe" "$work/size.xwd" page-origin $((right + 15)) $((wy + 400)))
        set -- $opened_corner
        ox=${1:-0} oy=${2:-0}
        click_at $((wx + 160)) "$expansion"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 0.3
        xdotool key --clearmodifiers Return
        settle
        xwd -root -silent >"$work/expanded.xwd"
        # The text grows to its right within its box (the box keeps its size).
        changed_only_inside "$work/size.xwd" "$work/expanded.xwd" $((right + 2)) $((wy + 90)) $((wx + ww - 20)) \
            $((wy + wh - 30)) $((ox + 198)) $((oy + 148)) $((ox + 322)) $((oy + 212)) ||
            fail "the expansion changed the canvas outside the text's box (page corner $opened_corner)"
        save_drawing
        saved=$(saved_expansion)
        [ "$saved" = 0.3 ] || fail "the typed expansion saved '$saved', not 0.3"
        xdotool key --clearmodifiers ctrl+z
        settle
        save_drawing
        saved=$(saved_expansion)
        [ "$saved" = none ] || [ "$saved" = 0 ] || fail "Edit > Undo saved the expansion '$saved'"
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
echo "details text attributes: passed"
rm -rf "$work"
