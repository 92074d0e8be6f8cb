#!/bin/sh
# Tools > Flip > Rotate +90° in the real program on the X11 platform, chosen from the menu bar by
# xdotool as a user would: the drawing of a square filled with a pattern of upright red, green
# and blue stripes and a picture red on the left and blue on the right (flip-pattern.vlodoc) is
# opened and everything selected. After the command a screen grab shows the stripes lying across
# the square and reading red, green, blue from the top down (the tile turned clockwise with its
# square), and the picture standing with red above blue; Edit > Undo (Ctrl+Z) stands the stripes
# up again and Redo (Ctrl+Shift+Z) turns them back; the saved drawing turned to PNG by the
# program's converter shows the turned tile.
# Run under xvfb-run with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The colours along a line of the grab, as runs of letters: r, g, b, w (white) or ? (anything
# else). DIRECTION "down" reads the column X from Y0 to Y1, "across" the row Y from X0 to X1.
runs() {
    python3 - "$probe" "$@" <<'PY'
import sys
import screenprobe as probe
grab, direction, fixed, start, end = sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
pixel = probe.read_xwd(grab)
if isinstance(pixel, tuple):
    pixel = pixel[-1]
def letter(rgb):
    r, g, b = rgb[:3]
    for name, want in (("r", (255, 0, 0)), ("g", (0, 255, 0)), ("b", (0, 0, 255)), ("w", (255, 255, 255))):
        if all(abs(a - c) <= 40 for a, c in zip((r, g, b), want)):
            return name
    return "?"
letters = [letter(pixel(v, fixed) if direction == "across" else pixel(fixed, v)) for v in range(start, end)]
out = []
for l in letters:
    if not out or out[-1] != l:
        out.append(l)
print("".join(out))
PY
}

# Whether the square shows stripes standing (constant down a column, changing across a row) or
# lying (the other way), and the order of the colours along the way they change.
stripes_stand() {
    across=$(runs "$1" across $((oy + 100)) $((ox + 60)) $((ox + 180)))
    down=$(runs "$1" down $((ox + 100)) $((oy + 60)) $((oy + 180)))
    echo "standing? across $across, down $down"
    case "$down" in r|g|b) ;; *) return 1 ;; esac
    case "$across" in *rgbrgb*) return 0 ;; *) return 1 ;; esac
}
stripes_lie_clockwise() {
    across=$(runs "$1" across $((oy + 100)) $((ox + 60)) $((ox + 180)))
    down=$(runs "$1" down $((ox + 100)) $((oy + 60)) $((oy + 180)))
    echo "lying? across $across, down $down"
    case "$across" in r|g|b) ;; *) return 1 ;; esac
    # Turned clockwise, the first column of the tile becomes its top row: red, green, blue down.
    case "$down" in *rgbrgb*) return 0 ;; *) return 1 ;; esac
}

# Chooses Tools > Flip > the item ROW down in the Flip menu (Transform... is 0, rows of 22
# points): the Tools menu opened with a click on its title, the pointer resting on Flip (the
# third row) to open the submenu, and a click on the item.
choose_flip_item() {
    xdotool mousemove $((wx + 256)) $((wy + 8)) click 1
    settle
    tools=$(open_menu "$window")
    [ -n "$tools" ] || { fail "the click on Tools opens no menu"; return 1; }
    set -- "$1" $(window_geometry "$tools")
    xdotool mousemove $(($2 + 60)) $(($3 + 11 + 22 * 2))
    settle
    flip=$(open_menu "$window" "$tools")
    [ -n "$flip" ] || { fail "the Flip submenu does not open"; return 1; }
    row=$1
    set -- $(window_geometry "$flip")
    xdotool mousemove $(($1 + 20)) $(($2 + 11 + 22 * 2))
    settle
    xdotool mousemove $(($1 + 40)) $(($2 + 11 + 22 * row))
    settle
    xdotool click 1
    settle
}

source="$work/flip-pattern.vlodoc"
cp "$drawing" "$source"
open_beside_palette "$source" || exit 1
xwd -root -silent >"$work/before.xwd"
corner=$(python3 "$probe" "$work/before.xwd" page-origin $((wx + 120)) $((wy + 400))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
ox=$1 oy=$2
stripes_stand "$work/before.xwd" || fail "the square does not show upright stripes before the turn"

xdotool key --clearmodifiers ctrl+a
settle
# Rotate +90° is the fourth item of the Flip menu.
choose_flip_item 3
xdotool mousemove $((ox + 600)) $((oy + 500))
settle
xwd -root -silent >"$work/turned.xwd"
stripes_lie_clockwise "$work/turned.xwd" || fail "Rotate +90° does not turn the pattern clockwise with its square"
# The picture about its centre (300, 80): 40 wide and 80 high, red above blue.
[ "$(runs "$work/turned.xwd" down $((ox + 300)) $((oy + 45)) $((oy + 115)))" = "rb" ] ||
    fail "the picture does not stand red above blue: $(runs "$work/turned.xwd" down $((ox + 300)) $((oy + 45)) $((oy + 115)))"
[ "$(runs "$work/turned.xwd" across $((oy + 80)) $((ox + 262)) $((ox + 274)))" = "w" ] ||
    fail "the picture still covers its old left side"

xdotool key --clearmodifiers ctrl+z
settle
xwd -root -silent >"$work/undone.xwd"
stripes_stand "$work/undone.xwd" || fail "Undo does not stand the stripes up again"
xdotool key --clearmodifiers ctrl+shift+z
settle
xwd -root -silent >"$work/redone.xwd"
stripes_lie_clockwise "$work/redone.xwd" || fail "Redo does not turn the stripes again"

save_drawing
mkdir -p "$work/png"
"$program" -C -t png -o "$work/png" "$source" >/dev/null 2>&1 || fail "the converter does not read the saved drawing"
RIG_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$work/png/flip-pattern.png" <<'PY' || fail "the saved drawing does not hold the turned tile"
import importlib.machinery, os, sys
probe = importlib.machinery.SourceFileLoader("png_probe", os.path.join(os.environ["RIG_DIR"], "png-probe")).load_module()
width, height, pixel = probe.read_png(sys.argv[1])
def letter(x, y):
    r, g, b = pixel(x, y)[:3]
    return "r" if r > 200 and g < 60 and b < 60 else "g" if g > 200 and r < 60 else "b" if b > 200 and r < 60 else "?"
# The square spans the drawing's left 160 points: down its middle the colours change, across
# they do not.
column = "".join(letter(80, y) for y in range(10, 150))
row = "".join(letter(x, 80) for x in range(10, 150))
print("saved: down", column[:40], "across", row[:40])
sys.exit(0 if "rrrrgggg" in column and len(set(row)) == 1 else 1)
PY

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"; echo "work: $work"
    exit 1
fi
[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
echo "Tools > Flip > Rotate +90° turns a pattern with its square and a picture, undone and redone: ok"
