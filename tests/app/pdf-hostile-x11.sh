#!/bin/sh
# A hostile PDF opened beside two modified drawings in the real program on the X11 platform, as a
# user meets it: two drawings of one rectangle each, every graphic moved with the arrow keys, then
# File > Open (Ctrl+O) of a 3 KB PDF whose one page draws forms nine deep, each drawing the next
# ten times (10^9 squares). The program stays up; the page shows the placeholder frame (its grey
# frame and diagonals, in the grab of its window); one notice says the page cannot be drawn; and both
# drawings still save with Ctrl+S, holding their moved rectangles.
# Run under xvfb-run with the program, its window manager and the screen probe.
set -u
program="$1"
probe="$2"
pid=
. "$(dirname "$0")/x11-script.sh"
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

cp "$(dirname "$0")/data/one-rectangle.vlojson" "$work/first.vlojson"
cp "$(dirname "$0")/data/one-rectangle.vlojson" "$work/second.vlojson"
python3 - "$work/fan-out.pdf" <<'PY'
import sys
def stream(entries, data):
    return b"<< " + entries + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"
objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
           b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Contents 4 0 R"
           b" /Resources << /XObject << /X 5 0 R >> >> >>",
           stream(b"", b"/X Do")]
for level in range(9):
    objects.append(stream(b"/Type /XObject /Subtype /Form /BBox [0 0 400 400] /Resources << /XObject << /X %d 0 R >> >>"
                          % (6 + level), b"/X Do " * 10))
objects.append(stream(b"/Type /XObject /Subtype /Form /BBox [0 0 400 400]", b"0 0 4 4 re f"))
pdf = b"%PDF-1.4\n"
offsets = []
for number, body in enumerate(objects, 1):
    offsets.append(len(pdf))
    pdf += b"%d 0 obj\n" % number + body + b"\nendobj\n"
xref = len(pdf)
pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
pdf += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
pdf += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
open(sys.argv[1], "wb").write(pdf)
PY

# The left edge of the drawing's one graphic, as the converter reads the saved file.
graphic_left() {
    json=$(converted_json "$1") || return 1
    python3 - "$json" <<'PY'
import json, re, sys
graphics = [g for layer in json.load(open(sys.argv[1]))["CLVLayersList"] for g in layer["GraphicsList"]]
print("%g" % float(re.findall(r"-?[0-9.]+", graphics[0]["Bounds"])[0]) if len(graphics) == 1 else "none")
PY
}

# The pixels of the placeholder's mid-grey frame and diagonals in the canvas of the drawing
# window WINDOW of a grab FILE (below its menu, toolbars and bars).
placeholder_pixels() {
    set -- "$1" $(window_geometry "$2")
    python3 - "$1" "$2" "$3" "$4" "$5" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[1])
x0, y0, w, h = map(int, sys.argv[2:6])
def frame(rgb):
    return rgb is not None and max(rgb) - min(rgb) <= 6 and 125 <= rgb[0] <= 175
print(sum(1 for y in range(y0 + 130, y0 + h - 30) for x in range(x0, x0 + w - 30) if frame(pixel(x, y))))
PY
}

# Selects every graphic of the active drawing and moves it right by ten arrow-key steps.
move_everything() {
    xdotool key --clearmodifiers ctrl+a
    settle
    xdotool key --clearmodifiers --repeat 10 --delay 50 Right
    settle
}

first_left=$(graphic_left "$work/first.vlojson")
echo "the rectangle's left edge before: $first_left"
if open_beside_palette "$work/first.vlojson"; then
    first=$window
    move_everything
    xdotool key --clearmodifiers ctrl+o
    if dialog=$(window_named "Open"); then
        xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
        settle
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$work/second.vlojson"
        xdotool key --clearmodifiers Return
    else
        fail "Open shows no dialog"
    fi
    second=$(front_drawing_window "second.vlojson") || fail "the second drawing shows no window"
    [ -n "${second:-}" ] && move_everything

    xdotool key --clearmodifiers ctrl+o
    if dialog=$(window_named "Open"); then
        xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
        settle
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$work/fan-out.pdf"
        xdotool key --clearmodifiers Return
    else
        fail "Open shows no dialog for the PDF"
    fi
    if pdf=$(window_named "fan-out.pdf"); then
        # The notice: one alert saying the page cannot be drawn, the program's own warning.
        notices=0
        notice_shows() {
            notices=$(xdotool search --onlyvisible --class velloran 2>/dev/null | while read -r id; do
                xprop -id "$id" 2>/dev/null | grep -q "_NET_WM_WINDOW_TYPE_DIALOG" && echo "$id"
            done | wc -l)
            [ "$notices" -gt 0 ]
        }
        wait_until 20 notice_shows
        [ "$notices" -eq 1 ] || fail "$notices notices show, not one"
        # Grabbed until the window has painted (a loaded machine paints late).
        placeholder_shows() {
            settle
            xwd -root -silent >"$work/pdf.xwd"
            grey=$(placeholder_pixels "$work/pdf.xwd" "$pdf")
            [ "$grey" -gt 800 ]
        }
        wait_until 20 placeholder_shows
        echo "placeholder pixels in the PDF's window: $grey"
        [ "$grey" -gt 800 ] || fail "the page shows no placeholder frame ($grey grey pixels)"
        # The notice goes with Return; scrolling the page over draws it again, and says nothing again.
        xdotool key --clearmodifiers Return
        settle
        set -- $(window_geometry "$pdf")
        xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) click --repeat 3 5 click --repeat 3 4
        settle
        said=$(grep -c "A PDF page cannot be drawn" "$work/run.log")
        [ "$said" -eq 1 ] || fail "the page's failure was said $said times, not once"
    else
        fail "the PDF shows no window"
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended"

    for drawing in first second; do
        eval "target=\$$drawing"
        [ -n "$target" ] || continue
        xdotool windowactivate --sync "$target" 2>/dev/null || xdotool windowfocus "$target"
        settle
        source="$work/$drawing.vlojson"
        save_drawing
        left=$(graphic_left "$source")
        echo "$drawing drawing saved: the rectangle's left edge at $left"
        python3 -c "import sys; sys.exit(0 if sys.argv[1] != 'none' and float(sys.argv[1]) > float(sys.argv[2]) else 1)" \
            "${left:-none}" "$first_left" || fail "the $drawing drawing did not save its moved rectangle"
    done
    kill -0 "$pid" 2>/dev/null || fail "the program ended after the saves"
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
fi
script_end "beside a hostile PDF the program stays up, shows the placeholder with one notice, and both drawings save"
