#!/bin/sh
# A PDF opened as a drawing in the real program on the X11 platform, driven by xdotool as a user
# drives it: a three-page PDF written by hand (300 x 200 point pages, each with a marker in its own
# colour near its top-left corner: a block with a bar under its left end) opens as one window of
# three placed PDF pages one below the other, each marker upright (checked by pixels in screen
# grabs, scrolling down for the pages below the window). Saved with Save As (Ctrl+Shift+S) as a
# native drawing and opened again, it holds the same three pages, shown the same.
# Run under xvfb-run with the program, the PDF and screen-probe.
set -u
program="$1"
pdf="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The marker of one colour in the grab inside the window (X Y W H): prints its screen box
# "X0 Y0 X1 Y1", or fails with what was wrong (none shown, or not upright).
cat >"$work/marker.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
wx, wy, ww, wh = map(int, sys.argv[3:7])
want = tuple(int(c) for c in sys.argv[7].split(","))
def near(rgb, colour):
    return rgb is not None and all(abs(a - b) <= 50 for a, b in zip(rgb, colour))
xs, ys = [], []
for y in range(wy, wy + wh):
    for x in range(wx, wx + ww, 2):
        if near(pixel(x, y), want):
            xs.append(x)
            ys.append(y)
if len(xs) < 200:
    sys.exit("no marker shown")
x0, x1, y0, y1 = min(xs), max(xs) + 1, min(ys), max(ys) + 1
w, h = x1 - x0, y1 - y0
# Upright: the block across the top, the bar only under its left end.
checks = {"the block's top right": (0.9, 0.3, True), "the bar at the bottom left": (0.06, 0.85, True),
          "the bottom right": (0.9, 0.85, False)}
bad = [name + " is " + str(pixel(int(x0 + fx * w), int(y0 + fy * h)))
       for name, (fx, fy, coloured) in checks.items()
       if near(pixel(int(x0 + fx * w), int(y0 + fy * h)), want) != coloured]
if bad or abs(w - h) > 3:
    sys.exit("not upright (%d x %d): " % (w, h) + ", ".join(bad))
print(x0, y0, x1, y1)
PY

# The classes, pages and bounds of a drawing's graphics, read by the converter (a native JSON
# drawing as it is).
cat >"$work/graphics.py" <<'PY'
import json, re, sys
document = json.load(open(sys.argv[1]))
for layer in document["CLVLayersList"]:
    for graphic in layer["GraphicsList"]:
        numbers = [float(n) for n in re.findall(r"-?[0-9.]+", graphic.get("Bounds", ""))]
        print(graphic["Class"], graphic.get("PageNumber", "-"), " ".join("%g" % n for n in numbers))
PY
graphics_of() {
    case "$1" in *.vlojson) python3 "$work/graphics.py" "$1"; return ;; esac
    out="$work/read-$(basename "$1")"
    rm -rf "$out"
    mkdir -p "$out"
    "$program" -C -t vlojson -o "$out" "$1" >/dev/null 2>&1 || return 1
    python3 "$work/graphics.py" "$out"/*.vlojson
}

# Three placed pages, pages 0 1 2, each 300 x 200 and each 200 points below the one before.
check_graphics() {
    graphics_of "$1" >"$work/graphics" || { fail "$2: the converter does not read $1"; return; }
    echo "$2: $(tr '\n' ';' <"$work/graphics")"
    python3 - "$work/graphics" <<'PY' || fail "$2: not three placed PDF pages one below the other"
import sys
rows = [line.split() for line in open(sys.argv[1])]
ok = len(rows) == 3 and all(r[0] == "CLVPDFImage" and r[1] == str(i) for i, r in enumerate(rows))
ok = ok and all(abs(float(r[4]) - 300) < 0.5 and abs(float(r[5]) - 200) < 0.5 for r in rows)
ok = ok and all(abs(float(rows[i][3]) - float(rows[0][3]) - 200 * i) < 0.5 for i in range(3))
sys.exit(0 if ok else 1)
PY
}

close_program() {
    kill -TERM "$pid" 2>/dev/null
    wait_until 10 process_gone "$pid"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# Opens the file, then finds each page's marker upright, scrolling down with the wheel over the
# canvas until it shows; checks that each lies below the one before.
open_and_check() {
    opened="$1" step="$2"
    "$program" -platform xcb "$opened" >>"$work/run.log" 2>&1 &
    pid=$!
    window=$(front_drawing_window "$(basename "$opened")") || { fail "$step: no drawing window"; kill "$pid"; return 1; }
    windows=$(xdotool search --onlyvisible --name "^$(basename "$opened")\$" | wc -l)
    [ "$windows" -eq 1 ] || fail "$step: $windows windows show the drawing, not one"
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2 ww=$3 wh=$4
    scrolled=0 previous_bottom=-100000 shot=0
    for colour in 255,0,0 0,153,0 0,0,255; do
        tries=0
        while :; do
            shot=$((shot + 1))
            xwd -root -silent >"$work/$step-$shot.xwd"
            if box=$(python3 "$work/marker.py" "$probe" "$work/$step-$shot.xwd" "$wx" "$wy" "$ww" "$wh" "$colour" 2>&1); then
                break
            fi
            case "$box" in
            "no marker shown") ;;
            *) fail "$step: the $colour marker: $box"; break ;;
            esac
            tries=$((tries + 1))
            [ "$tries" -le 12 ] || { fail "$step: the $colour marker never shows"; break; }
            # Down by a few wheel steps over the middle of the canvas.
            xdotool mousemove $((wx + ww / 2)) $((wy + wh / 2)) click --repeat 3 5
            scrolled=1
            settle
        done
        set -- $box
        [ $# -eq 4 ] || continue
        echo "$step: marker $colour at $*"
        # Without scrolling in between, each marker lies below the one before.
        [ "$scrolled" -eq 1 ] || [ "$2" -gt "$previous_bottom" ] || fail "$step: the $colour marker is not below the one before"
        previous_bottom=$4 scrolled=0
    done
}

source="$work/three-pages.pdf"
cp "$pdf" "$source"
check_graphics "$source" "opened"
open_and_check "$source" "opened"

target="$work/saved-pages.vlojson"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
xdotool key --clearmodifiers ctrl+shift+s
if dialog=$(window_named "Save As"); then
    xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
    settle
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$target"
    xdotool key --clearmodifiers Return
    window_named "saved-pages.vlojson" >/dev/null || fail "the window does not take the saved name"
else
    fail "Save As shows no dialog"
fi
close_program
if [ -s "$target" ]; then
    check_graphics "$target" "saved"
    open_and_check "$target" "reopened"
    close_program
else
    fail "nothing saved at $target"
fi

if [ "$failures" -ne 0 ]; then
    echo "== grabs and files in $work"
    echo "== program output"
    tail -20 "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "a PDF opens as its pages one below the other, upright, and saves and reopens as a drawing"
