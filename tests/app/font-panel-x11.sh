#!/bin/sh
# Text > Font > Show Fonts as a new user meets it, driven by xdotool under a window manager: the
# first of two texts (DejaVu Sans 12) clicked, Ctrl+T, Oblique and 24 typed into the panel's style
# and size boxes; the second text clicked and Bold typed: it becomes Bold 12, not Oblique 24 (the
# panel shows the text clicked); a click beside both, DejaVu Serif, Book and 18 typed, and a text
# drawn with the text tool: it takes DejaVu Serif 18. The saved drawing shows each font, and the
# panel stays above the drawing window through a click on the canvas. Run under
# xvfb-run with a window manager, the program, the drawing and the screen probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

source="$work/$(basename "$drawing")"
cp "$drawing" "$source"

# Each text of the saved drawing as "STRING FAMILY SIZE TRAITS", the traits read from the font's
# name (Bold, Italic, which a slanted face is stored as), "-" for none.
saved_fonts() {
    python3 - "$source" <<'PY'
import json, sys
drawing = json.load(open(sys.argv[1]))
# The drawing keeps each font and each attribute set once, in its match store: a number names a
# bin (its low bits, as many as the bins need) and a place in that bin.
def stores(value):
    if isinstance(value, dict):
        if "Class_Store" in value:
            yield value
        for inner in value.values():
            yield from stores(inner)
    elif isinstance(value, list):
        for inner in value:
            yield from stores(inner)
found = {store["Class_Store"]: store for store in stores(drawing.get("ArchiveMatchStore", {}))}
def stored(kind, number):
    store = found[kind]
    shift = int(store["NHashBins"]).bit_length() - 1
    place, bin = int(number) >> shift, int(number) & ((1 << shift) - 1)
    matches = {int(b["BinIndex"]): b["BinMatches"] for b in store["Match_Hashes"]}
    return matches[bin][place]
def font_of(reference):
    attribute = stored("CLVTextAttributes", reference) if isinstance(reference, str) else reference
    font = attribute.get("Font", {})
    return stored("CLVFont", font) if isinstance(font, str) else font
for layer in drawing["CLVLayersList"]:
    for g in layer.get("GraphicsList", []):
        text = g.get("AttributedText")
        if g.get("Class") != "CLVTextArea" or not text:
            continue
        reference = text.get("TextAttribute")
        if reference is None:
            reference = (text.get("TextAttributes") or [None, {}])[1]
        font = font_of(reference)
        name = font.get("Name", "")
        traits = "".join(t for t in ("Bold", "Italic") if t in name) or "-"
        print(text.get("String", "").strip() or "-", font.get("Family", "-").replace(" ", "_"),
              font.get("Size", "-"), traits)
PY
}

# Types TEXT into the font panel's box at X Y from its inside's corner, over what the box held.
panel_box() {
    set -- $(window_geometry "$fonts") "$1" "$2" "$3"
    click_at $(($1 + $5)) $(($2 + $6))
    xdotool key --clearmodifiers End shift+Home
    xdotool type --delay 40 "$7"
    settle
}

# Whether the program's window of that title stands above the drawing window in xwininfo's tree,
# which lists the front window first.
above_drawing() {
    xwininfo -root -tree | awk -v title="$1" -v name="$(basename "$source")" '
        index($0, "\"" title "\": (\"velloran\"") {shown = 1}
        index($0, "\"" name "\": (\"velloran\"") {exit !shown}'
}

open_beside_palette "$source" || script_end ""
xwd -root -silent >"$work/open.xwd"
set -- $(python3 "$probe" "$work/open.xwd" page-origin $((wx + 300)) $((wy + 600)))
ox=$1 oy=$2
echo "the page's corner at $ox $oy"

click_at $((ox + 120)) $((oy + 112))
xdotool key --clearmodifiers ctrl+t
fonts=$(window_named "Select Font") || { fail "Ctrl+T shows no font panel"; script_end ""; }
settle
panel_box 334 35 Oblique
panel_box 451 35 24

click_at $((ox + 120)) $((oy + 232))
settle
# A click on the canvas leaves the panel above the drawing window.
above_drawing "Select Font" || fail "a click on the canvas puts the drawing window over the font panel"
panel_box 334 35 Bold

click_at $((ox + 400)) $((oy + 600))
settle
panel_box 131 35 "DejaVu Serif"
panel_box 334 35 Book
panel_box 451 35 18

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
# The text tool's cell: row 3, column 0.
choose_tool 3 0
drag $((ox + 100)) $((oy + 400)) $((ox + 300)) $((oy + 440))
xdotool type --delay 40 "new"
settle
choose_tool 0 0
save_drawing
saved=$(saved_fonts)
echo "saved: $(echo "$saved" | tr '\n' '|')"
echo "$saved" | grep -q "^first DejaVu_Sans 24 Italic$" || fail "the first text did not take Oblique 24 from the panel"
echo "$saved" | grep -q "^second DejaVu_Sans 12 Bold$" || fail "the second text is not Bold 12 (the panel's earlier font rode along)"
echo "$saved" | grep -q "^new DejaVu_Serif 18 -$" || fail "the new text did not take the font chosen with nothing selected"

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
script_end "the font panel: passed"
