#!/bin/sh
# A typeset equation pasted, copied, saved and reopened in the real program on the X11 platform,
# as a user would: an equation editor's PDF (a red box of 120 x 60 points with the editor's
# annotation block naming its preamble, source, colours and title, written here) is put on the
# clipboard by xclip as application/pdf. Ctrl+V in a new drawing shows the equation picture
# (red pixels in a screen grab of the window); Ctrl+C puts its PDF back on the clipboard with
# exactly one annotation block. Ctrl+S with a name typed into the dialog saves it; after Ctrl+Q
# the saved drawing holds the equation's preamble, source, colours and title, and, opened again,
# Select All and Copy give exactly the pasted PDF bytes.
# Run under xvfb-run with the program and screen-probe.
set -u
program="$1"
probe="$2"
. "$(dirname "$0")/x11-script.sh"

for tool in xclip xdotool xwd; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
done

python3 - "$work/equation.pdf" <<'PY'
import sys
objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 120 60] /Contents 4 0 R >>"]
content = b"1 0 0 rg 0 0 120 60 re f"
objects.append(b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream")
pdf, offsets = b"%PDF-1.4\n", []
for i, body in enumerate(objects):
    offsets.append(len(pdf))
    pdf += b"%d 0 obj\n" % (i + 1) + body + b"\nendobj\n"
block = (b"\nobj\n<<\n/Encoding /MacRomanEncoding\n"
         b"/Preamble (ESannopESslashusepackageESleftbrackamsmathESrightbrackESannopend)\n"
         b"/EscapedPreamble (ESannoep%5Cusepackage%7Bamsmath%7DESannoepend)\n"
         b"/Subject (ESannotESslashfracESleftbrack1ESrightbrackESleftbrack2ESrightbrackESannotend)\n"
         b"/EscapedSubject (ESannoes%5Cfrac%7B1%7D%7B2%7DESannoesend)\n"
         b"/Type (EEtype0EEtypeend)\n"
         b"/Color (EEcol1.000000 0.000000 0.000000 1.000000EEcolend)\n"
         b"/BKColor (EEbkc1.000000 1.000000 0.000000 1.000000EEbkcend)\n"
         b"/Title (EEtitleHalfEEtitleend)\n"
         b"/Magnification (EEmag24.000000EEmagend)\n"
         b"/Baseline (EEbas2.500000EEbasend)\n"
         b">>\nendobj\n")
pdf += block
xref = len(pdf) + 1
pdf += b"\nxref\n0 5\n0000000000 65535 f \n" + b"".join(b"%010d 00000 n \n" % o for o in offsets)
pdf += b"trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % xref
open(sys.argv[1], "wb").write(pdf)
PY

# Red pixels inside the window (X Y W H) of a screen grab.
red_pixels() {
    python3 - "$probe" "$1" "$2" "$3" "$4" "$5" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
wx, wy, ww, wh = map(int, sys.argv[3:7])
count = 0
for y in range(wy, wy + wh, 2):
    for x in range(wx, wx + ww, 2):
        rgb = pixel(x, y)
        if rgb and rgb[0] > 200 and rgb[1] < 60 and rgb[2] < 60:
            count += 1
print(count)
PY
}

# Waits for the program to end after Ctrl+Q, then stops it if it has not.
quit_program() {
    xdotool key --clearmodifiers ctrl+q
    wait_until 20 process_gone "$pid"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

"$program" -platform xcb >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "Untitled") || { fail "no untitled drawing window"; cat "$work/run.log"; kill "$pid"; exit 1; }
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
xwd -root -silent >"$work/before.xwd"
before=$(red_pixels "$work/before.xwd" "$wx" "$wy" "$ww" "$wh")

# Another program offers the equation's PDF.
xclip -selection clipboard -t application/pdf -i "$work/equation.pdf" &
xclip_pid=$!
settle
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers ctrl+v
settle
xwd -root -silent >"$work/pasted.xwd"
after=$(red_pixels "$work/pasted.xwd" "$wx" "$wy" "$ww" "$wh")
# Every other pixel of every other row: the 120 x 60 box shows as some 1,800 samples at 100 %.
[ "${after:-0}" -gt $((${before:-0} + 600)) ] || fail "Ctrl+V shows no equation picture (${before:-?} red samples before, ${after:-?} after)"
echo "red samples in the window: ${before:-?} before the paste, ${after:-?} after"
kill "$xclip_pid" 2>/dev/null

# The pasted picture is selected: Copy puts its PDF on the clipboard with one block.
xdotool key --clearmodifiers ctrl+c
settle
xclip -selection clipboard -t application/pdf -o >"$work/copied.pdf" 2>"$work/xclip.err" || fail "the clipboard holds no PDF after Ctrl+C"
blocks=$(grep -c -a "/Preamble (ESannop" "$work/copied.pdf")
[ "$blocks" = 1 ] || fail "the copied PDF holds $blocks annotation blocks"
cmp -s "$work/copied.pdf" "$work/equation.pdf" || fail "the copied PDF is not the pasted one"

# Save under a typed name, and quit.
target="$work/equation.vlojson"
xdotool key --clearmodifiers ctrl+s
dialog=$(window_named "Save As") || dialog=$(window_named "Save")
if [ -n "$dialog" ]; then
    xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
    settle
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$target"
    xdotool key --clearmodifiers Return
    window_named "equation.vlojson" >/dev/null || fail "the window does not take the saved name"
else
    fail "Ctrl+S shows no save dialog"
fi
quit_program
[ -s "$target" ] || fail "nothing saved at $target"

if [ -s "$target" ]; then
    python3 - "$target" "$work/equation.pdf" <<'PY' || fail "the saved equation is not the pasted one"
import base64, json, sys
drawing = json.load(open(sys.argv[1]))
pasted = open(sys.argv[2], "rb").read()
found = []
def walk(value):
    if isinstance(value, dict):
        if "LatexitEquation" in value:
            found.append(value)
        for v in value.values():
            walk(v)
    elif isinstance(value, list):
        for v in value:
            walk(v)
walk(drawing)
if len(found) != 1:
    sys.exit("%d graphics hold an equation" % len(found))
equation = found[0]["LatexitEquation"]
problems = []
for key, want in (("preamble", "\\usepackage{amsmath}"), ("sourceText", "\\frac{1}{2}"), ("title", "Half")):
    if equation.get(key) != want:
        problems.append("%s is %r" % (key, equation.get(key)))
def components(colour):
    return [round(float(colour.get(k, "nan")), 3) for k in ("RedPlus", "GreenPlus", "BluePlus")] if isinstance(colour, dict) else colour
if components(equation.get("color")) != [1, 0, 0]:
    problems.append("color is %r" % equation.get("color"))
if components(equation.get("backgroundColor")) != [1, 1, 0]:
    problems.append("backgroundColor is %r" % equation.get("backgroundColor"))
if problems:
    sys.exit(", ".join(problems))
print("saved equation:", {k: equation[k] for k in ("preamble", "sourceText", "title")})
PY

    # Opened again: the picture's PDF is the pasted bytes.
    "$program" -platform xcb "$target" >>"$work/run.log" 2>&1 &
    pid=$!
    if window=$(front_drawing_window "equation.vlojson"); then
        xdotool key --clearmodifiers ctrl+a
        settle
        xdotool key --clearmodifiers ctrl+c
        settle
        xclip -selection clipboard -t application/pdf -o >"$work/reopened.pdf" 2>>"$work/xclip.err" ||
            fail "the reopened equation puts no PDF on the clipboard"
        cmp -s "$work/reopened.pdf" "$work/equation.pdf" || fail "the reopened equation's PDF is not the pasted bytes"
    else
        fail "the saved drawing does not open"
    fi
    quit_program
fi

if [ "$failures" -ne 0 ]; then
    tail -20 "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "a typeset equation pasted, copied, saved and reopened keeps its source and its PDF"
