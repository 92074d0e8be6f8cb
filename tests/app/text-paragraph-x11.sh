#!/bin/sh
# Text > Paragraph > Align Right from the menu bar, and the font panel's Underline, through the
# real program on the X11 platform, as a user would: the two-run DejaVu Sans drawing is opened,
# its first text area selected with a click, the item chosen from the Text menu's Paragraph
# submenu (with the keyboard, once the menu is open): a screen grab shows the text moved to the
# right edge of its box. Then Text > Font > Show Fonts and the panel's Underline (its Alt+U):
# the grab shows a line under the text, and Ctrl+S writes the underline into both runs, each
# keeping its font. Run under xvfb-run with the program, the drawing and the screen probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The stored runs of the first text area as "underline family size alignment" lines; an index
# text stands for an entry of its class's part of the drawing's match store (entry number times
# the bin count, plus the bin).
cat >"$work/runs.py" <<'PY'
import json, sys
drawing = json.load(open(sys.argv[1]))
stores = {s["Class_Store"]: s for s in drawing.get("ArchiveMatchStore", {}).get("Archive_Stores", [])}
def resolve(value, kind):
    if not isinstance(value, str):
        return value
    store = stores[kind]
    bins = int(store["NHashBins"])
    index = int(value)
    for hashed in store["Match_Hashes"]:
        if int(hashed["BinIndex"]) == index % bins:
            return hashed["BinMatches"][index // bins]
    return {}
text = drawing["CLVLayersList"][0]["GraphicsList"][0]["AttributedText"]
runs = text.get("TextAttributes") or ["{0, 0}", text.get("TextAttribute", {})]
for attributes in runs[1::2]:
    attributes = resolve(attributes, "CLVTextAttributes")
    font = resolve(attributes.get("Font", {}), "CLVFont")
    paragraph = resolve(attributes.get("Paragraph", {}), "CLVParagraph")
    print(attributes.get("Underline", "0"), font.get("Family"), font.get("Size"), paragraph.get("TextAlignment", "none"))
PY

# The Text menu open, from the Edit menu's title on the menu bar and the arrow key beside it.
open_text_menu() {
    xdotool mousemove $((wx + 120)) $((wy + 8)) click 1
    settle
    edit=$(open_menu "$window")
    [ -n "$edit" ] || { fail "the click on the menu bar opens no menu"; return 1; }
    xdotool key Right
    settle
}


grab_ink() {
    xdotool mousemove $((ox + 600)) $((oy + 500))
    xwd -root -silent >"$work/grab.xwd"
    python3 "$probe" "$work/grab.xwd" ink "$@"
}

source="$work/text.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/before.xwd"
    corner=$(python3 "$probe" "$work/before.xwd" page-origin $((wx + 40)) $((wy + 200))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    # The first text area's box is (100, 100) to (400, 140) on the page: its left and right halves.
    left="$((ox + 100)) $((oy + 98)) $((ox + 250)) $((oy + 124))"
    right="$((ox + 250)) $((oy + 98)) $((ox + 402)) $((oy + 124))"
    left_before=$(python3 "$probe" "$work/before.xwd" ink $left)
    right_before=$(python3 "$probe" "$work/before.xwd" ink $right)
    xdotool mousemove $((ox + 115)) $((oy + 108)) click 1
    settle
    # The menu opens on its first item, Font; Paragraph is five below it (Bold, Style, Bigger,
    # Smaller, Paragraph), and its submenu opens on Align Left, three above Align Right (Center,
    # Justify, Align Right).
    if open_text_menu; then
        xdotool key Down Down Down Down Down Right
        settle
        xdotool key Down Down Down
        settle
        xdotool key Return
        settle
    fi
    left_after=$(grab_ink $left)
    right_after=$(grab_ink $right)
    cp "$work/grab.xwd" "$work/aligned.xwd"
    echo "Align Right: left half $left_before -> $left_after dark pixels, right half $right_before -> $right_after"
    [ "$left_before" -gt 50 ] && [ "$right_before" -lt 10 ] ||
        fail "the text does not start at the left ($left_before left, $right_before right)"
    [ "$left_after" -lt 10 ] && [ "$right_after" -gt 50 ] ||
        fail "the text is not aligned right ($left_after left, $right_after right)"

    # Text > Font > Show Fonts: the first item of the first item.
    xdotool mousemove $((ox + 300)) $((oy + 108)) click 1
    settle
    if open_text_menu; then
        xdotool key Right
        settle
        xdotool key Return
        settle
    fi
    if ! panel=$(window_named "Select Font"); then
        fail "Text > Font > Show Fonts shows no font panel"
    else
        xdotool windowactivate --sync "$panel" 2>/dev/null || xdotool windowfocus "$panel"
        settle
        # The text and the band under its baseline, across the right half of the box.
        under="$((ox + 250)) $((oy + 100)) $((ox + 402)) $((oy + 130))"
        under_before=$(python3 "$probe" "$work/aligned.xwd" ink $under)
        xdotool key --clearmodifiers alt+u
        settle
        under_after=$(grab_ink $under)
        echo "Underline: $under_before dark pixels in the text band before, $under_after after"
        [ "$under_after" -gt $((under_before + 40)) ] || fail "no line under the text ($under_before before, $under_after after)"
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        settle
        before=$(md5sum_of "$source")
        save_drawing
        [ "$(md5sum_of "$source")" != "$before" ] || fail "Ctrl+S did not write the drawing"
        python3 "$work/runs.py" "$source" >"$work/runs.txt"
        echo "Stored runs of the first text: $(tr '\n' ';' <"$work/runs.txt")"
        grep -q "^1 DejaVu Sans 12 Right$" "$work/runs.txt" || fail "the first run is not underlined at 12 points"
        grep -q "^1 DejaVu Sans 10 Right$" "$work/runs.txt" || fail "the second run is not underlined at 10 points"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    echo "kept: $work"
    exit 1
fi
rm -rf "$work"
echo "Align Right and the font panel's Underline from the menu bar: ok"
