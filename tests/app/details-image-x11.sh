#!/bin/sh
# The details drawer's image page in the real program, driven by xdotool as a user drives it: a
# drawing with a placed PDF of three pages (red, green, blue) on its first page is opened, the
# picture clicked, Tools > Graphic Details (Ctrl+Shift+D) opens the drawer on the "Image" page with
# its PDF sub-page; 2 typed as the page number with Return and Ctrl+S: the saved picture shows its
# second page; Edit > Repeat (Ctrl+Y) steps on to the third, which the canvas shows (by pixels)
# and the save holds; Edit > Undo (Ctrl+Z) twice and a save give the first page back; the
# application state left at quit remembers the PDF sub-page. Run under xvfb-run with a window
# manager, the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# Saves and checks that the drawing holds its picture on the page (from 0); WHAT names the step.
expect_saved_page() {
    save_drawing
    saved=$(python3 - "$source" <<'PY'
import plistlib, sys
graphic = plistlib.load(open(sys.argv[1], "rb"))["CLVLayersList"][0]["GraphicsList"][0]
print(graphic["Class"], graphic.get("PageNumber"))
PY
)
    [ "$saved" = "CLVPDFImage $1" ] || fail "$2 saved '$saved', not page $1"
}

# Whether the grab shows the picture's page in that red, green and blue (within 40) at X Y.
shows_colour() {
    python3 - "$probe" "$@" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
x, y = int(sys.argv[3]), int(sys.argv[4])
want = [int(n) for n in sys.argv[5:8]]
rgb = pixel(x, y)
print("pixel", rgb)
sys.exit(0 if rgb is not None and all(abs(a - b) <= 40 for a, b in zip(rgb, want)) else 1)
PY
}

source="$work/placed-pdf-pages.vlodoc"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/closed.xwd"
    corner=$(python3 "$probe" "$work/closed.xwd" page-origin $((wx + 120)) $((wy + 200))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    shows_colour "$work/closed.xwd" $((ox + 360)) $((oy + 340)) 255 0 0 >/dev/null || fail "the drawing does not open on the red first page"
    found=$(details_drawer_fields $((ox + 360)) $((oy + 340)))
    echo "drawer: $found"
    set -- $found
    if [ "$1" = none ] || [ "$#" -lt 6 ]; then
        fail "Tools > Graphic Details shows no drawer with the image page's fields ($found)"
    else
        # Past the drawer's edges, the selector's combo box and the content metric's field above
        # the page: the PDF sub-page's page number.
        shift 5
        type_into_field $((wx + 160)) "$1" 2
        expect_saved_page 1 "the typed page number"

        xdotool key --clearmodifiers ctrl+y
        settle
        xwd -root -silent >"$work/repeated.xwd"
        corner=$(python3 "$probe" "$work/repeated.xwd" page-origin $((wx + 700)) $((wy + 300))) || fail "no page beside the drawer"
        set -- ${corner:-$ox $oy}
        shows_colour "$work/repeated.xwd" $(($1 + 360)) $(($2 + 340)) 0 0 255 || fail "Edit > Repeat does not show the blue third page"
        expect_saved_page 2 "Edit > Repeat"

        xdotool key --clearmodifiers ctrl+z
        settle
        xdotool key --clearmodifiers ctrl+z
        settle
        expect_saved_page 0 "two Edit > Undo"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # The sub-page shown is the one the next picture opens on.
    python3 - "$work/home/config/velloran/Velloran.plist" <<'PY' || fail "the application state does not remember the PDF sub-page"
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
tab = find(plistlib.load(open(sys.argv[1], "rb")), "ImageInitialGDetailsTab2")
print("image sub-page", tab)
sys.exit(0 if tab == "pdfImageTab" else 1)
PY
fi

script_end "details image: passed"
