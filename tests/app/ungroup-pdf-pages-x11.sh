#!/bin/sh
# Ungroup PDF of a PDF of three pages, each naming itself ("Page 1" to "Page 3", written here
# object by object), in the real program on the X11 platform: the PDF opened as a drawing of its
# three placed pages, all selected with Ctrl+A and taken apart with Format > Images > Ungroup PDF,
# saved with Ctrl+S. Each page's text and bar lie on that page of the drawing, where the page
# showed them, not piled on the first page.
# Run under xvfb-run with the program.
set -u
program="$1"
pid=
. "$(dirname "$0")/x11-script.sh"
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

# Three pages of 200 x 100 points: "Page N" in Helvetica at (20, 40) and a blue bar at (20, 20).
python3 - "$work/three-pages.pdf" <<'PY'
import sys
font = b"<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"
pages = [b"BT /F1 24 Tf 20 40 Td (Page %d) Tj ET 0 0 1 rg 20 20 150 8 re f" % n for n in (1, 2, 3)]
objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
           b"<< /Type /Pages /Kids [3 0 R 5 0 R 7 0 R] /Count 3 >>"]
for index, content in enumerate(pages):
    objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents %d 0 R /Resources %s >>"
                   % (4 + 2 * index, font))
    objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content))
out, offsets = b"%PDF-1.4\n", []
for number, body in enumerate(objects, 1):
    offsets.append(len(out))
    out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
table = len(out)
out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, table)
open(sys.argv[1], "wb").write(out)
PY

# The drawing: the converter reads the PDF as a drawing of its placed pages.
mkdir -p "$work/in"
"$program" -C -t vlojson -o "$work/in" "$work/three-pages.pdf" >"$work/convert.log" 2>&1 ||
    { fail "the converter does not read the PDF: $(cat "$work/convert.log")"; script_end ""; }
source="$work/three-pages.vlojson"
mv "$work/in/three-pages.vlojson" "$source" || { fail "the converter wrote no drawing"; script_end ""; }

# The saved groups, each "TEXT@Y bar@Y" (the tops of its text area and bar); then exit 1 unless
# group N holds "Page N" with its text and bar 100 x (N - 1) points below page 1's (its page of
# the drawing, where the page showed them), page 1's on the first page.
cat >"$work/pages.py" <<'PY'
import json, re, sys
document = json.load(open(sys.argv[1]))
margin = float(document["CLVPagesSpec"].get("CanvasMargin", 0))
def top(graphic):
    return float(re.findall(r"-?[\d.]+", graphic["Bounds"])[1])
rows, found = [], []
for layer in document["CLVLayersList"]:
    for graphic in layer["GraphicsList"]:
        text = bar = None
        for member in graphic.get("GroupGraphics", []):
            stored = member.get("AttributedText")
            if member["Class"] == "CLVTextArea" and isinstance(stored, dict):
                text = (stored.get("String"), top(member))
            elif member["Class"] == "CLVRectangle":
                bar = top(member)
        found.append((text, bar))
        rows.append("%s@%s bar@%s" % (text and text[0], text and round(text[1]), bar and round(bar)))
print(", ".join(rows))
ok = len(found) == 3 and all(t and b is not None for t, b in found)
if ok:
    (first, firstTop), firstBar = found[0]
    ok = margin <= firstTop < margin + 100 and margin <= firstBar < margin + 100
    for n, ((text, textTop), barTop) in enumerate(found):
        ok = ok and text == "Page %d" % (n + 1) and abs(textTop - firstTop - 100 * n) < 1 and abs(barTop - firstBar - 100 * n) < 1
sys.exit(0 if ok else 1)
PY

"$program" -platform xcb "$source" >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "$(basename "$source")") || { fail "no drawing window: $(cat "$work/run.log")"; script_end ""; }
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
# The canvas takes the keys: a click on it clear of the pages, then Select All.
xdotool mousemove $((wx + ww - 60)) $((wy + wh - 60)) click 1
settle
xdotool key --clearmodifiers ctrl+a
settle
choose_images_item 4 || script_end ""
save_drawing
pages=$(python3 "$work/pages.py" "$source") || fail "the pages taken apart are not each on its own page: $pages"
echo "saved: $pages"

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=
script_end "Ungroup PDF of three pages: all checks passed"
