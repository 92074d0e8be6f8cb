#!/bin/sh
# A large library opened beside an edited drawing in the real program on the X11 platform, as a
# user meets it: a drawing of one rectangle moved with the arrow keys and left unsaved, then File >
# Open (Ctrl+O) of a library of 150,000 rectangles (about 31 MB). While it reads the program keeps
# answering (its event loop answers the settle pings); a read that lasts past a second shows the
# "Opening Library" panel, which goes when the library's palette shows; the drawing still saves
# with Ctrl+S, holding its moved rectangle. The same library waits in the tool libraries' folder,
# which the first launch shows in the Library menu: it is read in the background, so the windows
# show well before the time its read takes.
# Run under xvfb-run with the program and its window manager.
set -u
program="$1"
pid=
. "$(dirname "$0")/x11-script.sh"
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

cp "$(dirname "$0")/data/one-rectangle.vlojson" "$work/drawing.vlojson"
python3 - "$work/large.vlojsonlib" <<'PY'
import json, sys
style = {"DrawsFill": "YES", "DrawsLine": "YES", "LineWidth": "1"}
elements = [{"ClassElement": "CLVLibGraphicElement", "NameElement": "Box %d" % i,
             "GraphicElement": {"Class": "CLVRectangle", "Bounds": "{{%d, %d}, {8, 6}}" % (i % 100 * 10, i // 100 * 10),
                                "GraphicStyle": style}}
            for i in range(150000)]
library = {"LibCollection": {"ClassElement": "CLVLibCollectionElement", "LibElements": elements},
           "Serialization": "Flat", "DisplayMode": "Name"}
json.dump(library, open(sys.argv[1], "w"), separators=(",", ":"))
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

# The first launch lists every library of the tool folder in the Library menu.
mkdir -p "$XDG_DATA_HOME/velloran/MyMenuToolLibs"
cp "$work/large.vlojsonlib" "$XDG_DATA_HOME/velloran/MyMenuToolLibs/Large Parts.vlojsonlib"

before=$(graphic_left "$work/drawing.vlojson")
launched=$(date +%s)
if open_beside_palette "$work/drawing.vlojson"; then
    launch_took=$(($(date +%s) - launched))
    echo "the windows showed about $launch_took s after the launch, a large menu library being read"
    xdotool key --clearmodifiers ctrl+a
    settle
    xdotool key --clearmodifiers --repeat 10 --delay 50 Right
    settle

    xdotool key --clearmodifiers ctrl+o
    if dialog=$(window_named "Open"); then
        xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
        settle
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$work/large.vlojsonlib"
        xdotool key --clearmodifiers Return
    else
        fail "Open shows no dialog"
    fi
    started=$(date +%s)
    # Until the palette shows: each round the event loop answers a settle ping, and the panel is
    # looked for.
    answered=0 panel_seen=no shown=no
    while [ $(($(date +%s) - started)) -lt 120 ]; do
        window_titled "large" && { shown=yes; break; }
        window_titled "Opening Library" && panel_seen=yes
        settle && answered=$((answered + 1))
    done
    took=$(($(date +%s) - started))
    echo "the palette showed after about $took s; $answered pings answered meanwhile; the panel seen: $panel_seen"
    [ "$shown" = yes ] || fail "the library's palette never showed"
    # A window that waited for the read would answer one ping at most, at its end.
    [ "$answered" -ge "$took" ] || [ "$answered" -ge 2 ] \
        || fail "the program answered $answered pings in the $took s the library read"
    if [ "$took" -ge 3 ] && [ "$panel_seen" = no ]; then
        fail "a read of $took s showed no progress panel"
    fi
    # A launch that read its menu libraries first would take at least as long as this read.
    if [ "$took" -ge 3 ] && [ "$launch_took" -ge "$took" ]; then
        fail "the launch took $launch_took s, as long as reading the menu's library ($took s)"
    fi
    settle
    window_titled "Opening Library" && fail "the progress panel stays after the palette showed"

    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    source="$work/drawing.vlojson"
    save_drawing
    left=$(graphic_left "$source")
    echo "the rectangle's left edge: $before before, $left saved"
    python3 -c "import sys; sys.exit(0 if sys.argv[1] != 'none' and float(sys.argv[1]) > float(sys.argv[2]) else 1)" \
        "${left:-none}" "$before" || fail "the drawing did not save its moved rectangle"
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
fi
script_end "a large library read while the program answered, its progress shown, and the edited drawing saved"
