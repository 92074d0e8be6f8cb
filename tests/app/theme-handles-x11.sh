#!/bin/sh
# The user-interface theme as a user sees it in the handles of a selected rectangle
# (tests/app/data/one-rectangle.vlojson, selected with Ctrl+A). With nothing stored the program
# installs its factory theme: round handles in "CLV_Graphic_Handle", outlined in white (the
# outline shows as a white gap between the handle and the rectangle's black edge). After the
# program quits, a theme with square handles and a red "Graphic Handle" is stored in the
# application state as the theme sheet stores one; the next launch draws square red handles.
# Run under xvfb-run with a window manager, with the program, the named-colour table and the
# screen probe.
set -u
program="$1"
colors="$2"
probe="$3"
pid=
. "$(dirname "$0")/x11-script.sh"
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

cp "$(dirname "$0")/data/one-rectangle.vlojson" "$work/one-rectangle.vlojson"

# The handle colour of the factory theme, as the named-colour table gives it: "R G B" in 0-255.
handle_rgb=$(python3 - "$colors" <<'PY'
import plistlib, sys
r, g, b, _ = (float(v) for v in plistlib.load(open(sys.argv[1], "rb"))["CLV_Graphic_Handle"].split())
print(round(r * 255), round(g * 255), round(b * 255))
PY
)

# What the handles of the selection look like in the grab GRAB within the window WINDOW, for
# handles of the colour R G B: "SHAPE OUTLINED COUNT", SHAPE round or square by how much of its
# bounding square the top-left handle fills, OUTLINED yes when a white band parts the handle
# from the black edge it sits on, COUNT the handles of that colour.
handle_look() {
    grab="$1"
    set -- $(window_geometry "$2") "$3" "$4" "$5"
    python3 - "$probe" "$grab" "$@" <<'PY'
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("probe", sys.argv[1])
spec = importlib.util.spec_from_loader("probe", loader)
probe = importlib.util.module_from_spec(spec)
loader.exec_module(probe)
_, _, pixel = probe.read_xwd(sys.argv[2])
wx, wy, ww, wh, r, g, b = map(int, sys.argv[3:10])
def handle(p):
    return p and abs(p[0] - r) < 16 and abs(p[1] - g) < 16 and abs(p[2] - b) < 16
# Below the menu bar and toolbar, inside the window.
hits = {(x, y) for y in range(wy + 90, wy + wh - 10) for x in range(wx + 5, wx + ww - 5) if handle(pixel(x, y))}
blobs = []
while hits:
    todo = [hits.pop()]
    blob = set(todo)
    while todo:
        x, y = todo.pop()
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n in hits:
                hits.discard(n)
                blob.add(n)
                todo.append(n)
    if len(blob) >= 12:
        blobs.append(blob)
if not blobs:
    print("none no 0")
    sys.exit()
top_left = min(blobs, key=lambda blob: min(x + y for x, y in blob))
xs = [x for x, _ in top_left]
ys = [y for _, y in top_left]
x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
fill = len(top_left) / ((x1 - x0 + 1) * (y1 - y0 + 1))
shape = "square" if fill > 0.93 else "round" if fill > 0.6 else "other"
# The rectangle's top edge runs through the handle's middle row, off to its right.
cy = (y0 + y1) // 2
# At small zooms the band is a pixel wide and the edge a grey pair of rows.
def light(p):
    return p and min(p) > 200
def dark(p):
    return p and max(p) < 150
edge = [e for e in (-1, 0, 1) if any(dark(pixel(x1 + d, cy + e)) for d in range(2, 9))]
outlined = "yes" if edge and all(light(pixel(x1 + 1, cy + e)) for e in edge) else "no"
print(shape, outlined, len(blobs))
PY
}

# Opens the drawing, selects everything and grabs the screen to GRAB; the program keeps running.
select_and_grab() {
    open_beside_palette "$work/one-rectangle.vlojson" || return 1
    xdotool key --clearmodifiers ctrl+a
    settle
    # The pointer away from the page, so that no hover mark covers a handle.
    xdotool mousemove 1 1
    settle
    xwd -root -silent >"$1"
    [ -n "${VELLORAN_GRAB_DIR:-}" ] && mkdir -p "$VELLORAN_GRAB_DIR" && cp "$1" "$VELLORAN_GRAB_DIR/$(basename "$1")"
    return 0
}

quit_program() {
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    xdotool key --clearmodifiers ctrl+q
    wait_until 20 process_gone "$pid"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
}

if select_and_grab "$work/factory.xwd"; then
    set -- $(handle_look "$work/factory.xwd" "$window" $handle_rgb)
    [ "$1" = round ] || fail "the factory theme's handles are not round in CLV_Graphic_Handle ($*)"
    [ "$2" = yes ] || fail "the factory theme's handles are not outlined ($*)"
    [ "$3" -ge 8 ] || fail "fewer than 8 handles in CLV_Graphic_Handle ($*)"
    quit_program
fi

# A stored theme, as the theme sheet stores it: square handles and a red "Graphic Handle".
defaults="$XDG_CONFIG_HOME/velloran/Velloran.plist"
python3 - "$defaults" <<'PY' || fail "the stored theme could not be written"
import os, plistlib, sys
path = sys.argv[1]
stored = plistlib.load(open(path, "rb")) if os.path.exists(path) else {}
states = stored.setdefault("ApplicationStates.Calvorn", {})
states["UserInterfaceTheme"] = {
    "ThemeName": "Red Squares",
    "OutlineHandls": "NO",
    "HandleShape": "Square",
    "IconTheme": "Monochrome",
    "UserInterfaceThemeColors": [{
        "ThemeElementName": "Graphic Handle",
        "ColorSpacePlus": "CLVsRgbColorSpace",
        "RedPlus": "1", "GreenPlus": "0", "BluePlus": "0", "OpacityPlus": "1",
    }],
}
os.makedirs(os.path.dirname(path), exist_ok=True)
plistlib.dump(stored, open(path, "wb"))
PY

if select_and_grab "$work/stored.xwd"; then
    set -- $(handle_look "$work/stored.xwd" "$window" 255 0 0)
    [ "$1" = square ] || fail "the stored theme's handles are not red squares ($*)"
    [ "$2" = no ] || fail "the stored theme's handles are outlined ($*)"
    [ "$3" -ge 8 ] || fail "fewer than 8 red handles ($*)"
    set -- $(handle_look "$work/stored.xwd" "$window" $handle_rgb)
    [ "$3" -eq 0 ] || fail "handles in the factory colour after the restart ($*)"
    quit_program
fi

script_end "themed handles under X11: all checks passed"
