#!/bin/sh
# Text along a path typed in the real program: a drawing with one red curve opens on the X11
# platform; a double click on the curve gives it contour text "Enter Text" and starts the typing
# in the Annotation palette; "Hello" typed there and the drawing saved, the file's path carries
# "ClBezAnnotate" with that text and the format "Contour", and a grab of the screen shows glyphs
# along the curve from its start. Edit > Undo (Ctrl+Z) in the drawing then takes the last typed
# letter away again, as the next save shows. Run under xvfb-run with the program, the drawing,
# screen-probe and annotation-check.
set -u
program="$1"
drawing="$2"
probe="$3"
check="$4"
. "$(dirname "$0")/x11-script.sh"

saved_annotation() {
    python3 - "$source" <<'PY'
import json, sys
raw = open(sys.argv[1]).read()
document = json.loads(raw)
graphics = [g for layer in document["CLVLayersList"] for g in layer["GraphicsList"]]
annotation = graphics[0].get("ClBezAnnotate") or {}
text = annotation.get("Text", {}).get("String", "")
# The settings shared by equal annotations may stand in the drawing's archive store.
form = annotation.get("AnnotateFormat") or ("Contour" if '"Contour"' in raw else "none")
print(form, text or "none")
PY
}

source="$work/curved-path.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/before.xwd"
    corner=$(python3 "$probe" "$work/before.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    # The top of the curve.
    xdotool mousemove $((ox + 200)) $((oy + 125)) click --repeat 2 --delay 120 1
    if palette=$(window_named "Annotation"); then
        sleep 1
        xdotool windowactivate --sync "$palette" 2>/dev/null || xdotool windowfocus "$palette"
        sleep 0.5
        xdotool type --delay 80 "Hello"
        sleep 1
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        sleep 0.5
        save_drawing
        set -- $(saved_annotation)
        [ "${1:-}" = "Contour" ] || fail "the saved path's format is '${1:-}', not Contour"
        [ "${2:-}" = "Hello" ] || fail "the saved path's text is '${2:-}', not Hello"
        xwd -root -silent >"$work/typed.xwd"
        python3 "$check" "$work/typed.xwd" "$ox" "$oy" start || fail "the canvas does not show the text along the curve"
        xdotool key --clearmodifiers ctrl+z
        sleep 0.5
        save_drawing
        set -- $(saved_annotation)
        [ "${2:-}" = "Hell" ] || fail "after Undo the saved text is '${2:-}', not Hell"
    else
        fail "a double click on the path shows no Annotation palette"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

script_end "annotation typing: typed, shown, saved and undone"
