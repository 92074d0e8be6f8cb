#!/bin/sh
# File > Export... in the real program on the X11 platform, as a user would: a drawing is opened,
# the export sheet is called up with the menu item's keys, the file type pop-up is set to BMP by
# typing on it, Tab leads to the name field, a path is typed and Return pressed. The file must be
# a BMP that ImageMagick reads at the drawing's size, in the depth the sheet offers first
# (256 colours). The converter's SVG of the same drawing must be well-formed and render. Run
# under xvfb-run with the program and the drawing.
set -u
program="$1"
drawing="$2"
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home"
mkdir -p "$HOME"
chmod 700 "$HOME"

. "$(dirname "$0")/x11-driving.sh"

source="$work/exported.vlojson"
cp "$drawing" "$source"
target="$work/picture.bmp"
"$program" "$source" >"$work/run.log" 2>&1 &
pid=$!
if window=$(window_named "exported.vlojson"); then
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 0.5
    # File > Export... ("E" with the command key: Ctrl+Shift+E).
    xdotool key --clearmodifiers ctrl+shift+e
    if sheet=$(window_named "Export"); then
        xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus "$sheet"
        sleep 0.3
        # The type pop-up has the focus: "Microsoft Bitmap (BMP)" is the one type starting with M.
        xdotool key --clearmodifiers M
        sleep 0.3
        xdotool key --clearmodifiers Tab
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$target"
        xdotool key --clearmodifiers Return
        tries=0
        while [ ! -s "$target" ] && [ "$tries" -lt 50 ]; do sleep 0.2; tries=$((tries + 1)); done
    else
        fail "File > Export... shows no sheet"
    fi
    xdotool key --clearmodifiers ctrl+q
else
    fail "no drawing window"
fi
tries=0
while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 50 ]; do sleep 0.2; tries=$((tries + 1)); done
kill "$pid" 2>/dev/null

if [ -s "$target" ]; then
    facts=$(identify -format '%m %w %h %z %k' "$target" 2>&1)
    echo "identify: $facts"
    set -- $facts
    [ "${1:-}" = "BMP" ] || [ "${1:-}" = "BMP3" ] || fail "not read as BMP: $facts"
    # The drawing's graphics with the antialias margin, at 72 pixels per inch.
    [ "${2:-0}" -gt 100 ] && [ "${3:-0}" -gt 50 ] || fail "unexpected size: $facts"
    # 256 colours: an 8-bit palette.
    head -c 30 "$target" | tail -c 2 | od -An -tu2 | grep -q ' 8$' || fail "not 8 bits per pixel"
else
    fail "nothing exported at $target"
fi

# The converter's SVG of the same drawing: well-formed, and rendered with the arrow heads.
svg_out="$work/svg"
mkdir -p "$svg_out"
"$program" -C -t svg -o "$svg_out" "$source" >"$work/convert.log" 2>&1 || fail "the converter wrote no SVG"
svg="$svg_out/exported.svg"
if [ -s "$svg" ]; then
    xmllint --noout "$svg" || fail "xmllint refuses the SVG"
    grep -q '<marker' "$svg" || fail "the SVG has no arrow markers"
    rsvg-convert -o "$work/svg.png" "$svg" || fail "rsvg-convert cannot render the SVG"
else
    fail "no SVG at $svg"
fi

if [ "$failures" -ne 0 ]; then
    tail -20 "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "File > Export... wrote a BMP that identify reads"
