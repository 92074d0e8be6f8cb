#!/bin/sh
# The details drawer's image and display settings pages through the real program on the X11
# platform, driven by xdotool as a user drives it, on a drawing at a quarter inch to the foot
# with a 120 x 80 picture and a path from (81, 144) to (216, 144): the picture clicked and Tools >
# Graphic Details (Ctrl+Shift+D) open the drawer on the image details, whose resampling
# resolution field (pink) the grab shows beside the canvas; an empty click brings up the
# display settings, where the lengths form pop-up is set to Feet-Inches; Edit > Copy Text As >
# Path Points then gives another process 4' 6.00" and 12' 0" across, 8' 0" down; the saved
# drawing read back through the converter keeps Feet-Inches, and the application state the
# program leaves at quit holds it as the default of new drawings.
# Run under xvfb-run and a window manager with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The bounding box "X0 Y0 X1 Y1" of the grab's pixels of that red, green and blue (within 3),
# left of X; fails when there are none.
pixels_of() {
    python3 - "$probe" "$@" <<'PY'
import sys
import screenprobe as probe
grab = probe.read_xwd(sys.argv[2])
want = [int(n) for n in sys.argv[3:6]]
limit = int(sys.argv[6])
width, height, pixel = grab
found = [(x, y) for y in range(0, height, 2) for x in range(0, min(limit, width), 2)
         if all(abs(a - b) <= 3 for a, b in zip(pixel(x, y), want))]
if not found:
    sys.exit(1)
xs, ys = [x for x, _ in found], [y for _, y in found]
print(min(xs), min(ys), max(xs), max(ys))
PY
}

source="$work/image-and-path.vlodoc"
cp "$drawing" "$source"
open_beside_palette "$source" || exit 1
xwd -root -silent >"$work/screen.xwd"
corner=$(python3 "$probe" "$work/screen.xwd" page-origin $((wx + 120)) $((wy + 200))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
ox=$1 oy=$2

# The picture, then the drawer on it.
click_at $((ox + 360)) $((oy + 340))
xdotool key --clearmodifiers ctrl+shift+d
settle
xwd -root -silent >"$work/image-page.xwd"
corner=$(python3 "$probe" "$work/image-page.xwd" page-origin $((wx + 700)) $((wy + 300))) || fail "no page beside the drawer"
set -- ${corner:-$ox $oy}
[ "$1" -gt $((ox + 150)) ] || fail "the drawer did not move the canvas aside (page at $1, before $ox)"
nx=$1 ny=$2
field=$(pixels_of "$work/image-page.xwd" 255 200 200 "$nx") || fail "the drawer shows no image details (no resolution field)"
echo "image details' resolution field at ${field:-none}"

# An empty spot: the display settings; the lengths form pop-up, its fourth item Feet-Inches.
click_at $((nx + 100)) $((ny + 560))
settle
xwd -root -silent >"$work/settings-page.xwd"
pixels_of "$work/settings-page.xwd" 255 200 200 "$nx" >/dev/null && fail "the image details stay with nothing selected"
# Below the selector at the drawer's top, the content metric and the Mark Center check box,
# the Length sub-page's second row.
click_at $((wx + 138)) $((wy + 328))
menu=$(open_menu "$window" "$palette")
if [ -n "$menu" ]; then
    set -- $(window_geometry "$menu")
    [ "$4" -gt 200 ] || fail "the menu that opened is not the form pop-up's (height $4)"
    click_at $(($1 + 60)) $(($2 + 4 + 22 * 3 + 9))
else
    fail "the lengths form pop-up opens no menu"
fi

# The path's points as another process reads them, the path clicked in the canvas.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
click_at $((nx + 150)) $((ny + 144))
printf 'kept' | xclip -selection clipboard -i
settle
# The Tools palette is done with: out of the way, the menus that open are the only other windows.
xdotool windowunmap "$palette"
settle
copy_text_as "$window" "$wx" "$wy" 0
text=$(xclip -selection clipboard -o 2>/dev/null)
tab=$(printf '\t')
expected=$(printf '%s\n%s' "4' 6.00\"${tab}8' 0\"" "12' 0\"${tab}8' 0\"")
[ "$text" = "$expected" ] || fail "Copy Text As gives [$text], not the points in feet and inches [$expected]"

save_drawing
mkdir -p "$work/json"
"$program" -C -t vlojson -o "$work/json" "$source" >/dev/null 2>&1 || fail "the converter does not read the saved drawing"
json="$work/json/image-and-path.vlojson"
python3 - "$json" <<'PY' || fail "the saved drawing does not show its lengths in feet and inches"
import json, sys
spec = json.load(open(sys.argv[1]))["CLVDisplayGraphicDetails"]["LengthsDisplaySpec"]
print("saved lengths", spec)
sys.exit(0 if spec.get("FormDisplaySpec") == "Feet-Inches" else 1)
PY

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
python3 - "$work/home/config/velloran/Velloran.plist" <<'PY' || fail "the application state keeps no Feet-Inches default for new drawings"
import plistlib, sys
def find(value, key):
    if isinstance(value, dict):
        if key in value:
            return value[key]
        for member in value.values():
            found = find(member, key)
            if found is not None:
                return found
    return None
default = find(plistlib.load(open(sys.argv[1], "rb")), "DefaultDisplayGraphicDetails.Calvorn")
print("default display details", default and default.get("LengthsDisplaySpec"))
sys.exit(0 if default and default["LengthsDisplaySpec"]["FormDisplaySpec"] == "Feet-Inches" else 1)
PY
if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"; echo "work: $work"
    exit 1
fi
[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
echo "image details and display settings in the details drawer, the setting saved and copied: ok"
