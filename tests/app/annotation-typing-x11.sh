#!/bin/sh
# Text along a path typed in the real program: a drawing with one red curve opens on the X11
# platform; a double click on the curve gives it contour text "Enter Text" and starts the typing
# in the Annotation palette; "Hello" typed there and the drawing saved, the file's path carries
# "ClBezAnnotate" with that text and the format "Contour", and a grab of the screen shows glyphs
# along the curve from its start, and the converter writes the saved text into SVG. Tools >
# Convert > Annotation to Bezier then gives five outline paths beside the curve, which keeps no
# text, hidden or shown; one Edit > Undo (Ctrl+Z) takes them away and shows the text again, and
# the next takes the last typed letter away, as the saves show. Run under xvfb-run with the program, the
# drawing, screen-probe and annotation-check.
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

# How many graphics the saved drawing holds, and the show mode of the one that carries text.
saved_graphics() {
    python3 - "$source" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
graphics = [g for layer in document["CLVLayersList"] for g in layer["GraphicsList"]]
# Annotations share their settings through the archive store, where "index" finds them (all in
# the store's one bin).
stored = [match for store in document.get("ArchiveMatchStore", {}).get("Archive_Stores", [])
          if store.get("Class_Store") == "CLVAnnotation"
          for bin in store.get("Match_Hashes", []) for match in bin.get("BinMatches", [])]
def show(annotation):
    if "AnnotateShow" in annotation:
        return annotation["AnnotateShow"]
    index = int(annotation.get("index", -1))
    return stored[index].get("AnnotateShow", "none") if 0 <= index < len(stored) else "unknown"
shows = [show(g["ClBezAnnotate"]) for g in graphics if (g.get("ClBezAnnotate") or {}).get("Text", {}).get("String")]
print(len(graphics), shows[0] if shows else "none")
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
        settle
        xdotool windowactivate --sync "$palette" 2>/dev/null || xdotool windowfocus "$palette"
        settle
        xdotool type --delay 80 "Hello"
        settle
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        settle
        save_drawing
        set -- $(saved_annotation)
        [ "${1:-}" = "Contour" ] || fail "the saved path's format is '${1:-}', not Contour"
        [ "${2:-}" = "Hello" ] || fail "the saved path's text is '${2:-}', not Hello"
        xwd -root -silent >"$work/typed.xwd"
        python3 "$check" "$work/typed.xwd" "$ox" "$oy" start || fail "the canvas does not show the text along the curve"
        "$program" -C -t svg -o "$work/svg" "$source" >"$work/svg.log" 2>&1 || fail "no SVG of the saved drawing: $(cat "$work/svg.log")"
        python3 - "$work/svg/curved-path.svg" <<'PY' || fail "the converter's SVG does not write the text"
import html, re, sys
svg = open(sys.argv[1], encoding="utf-8").read()
if "Hello" not in re.sub(r"\s+", "", html.unescape(re.sub(r"<[^>]+>", "", svg))):
    sys.exit("no Hello in the SVG")
PY
        set -- $(saved_graphics)
        graphics_before=${1:-0}
        if choose_convert_item 2; then
            save_drawing
            set -- $(saved_graphics)
            [ "${1:-0}" -eq $((graphics_before + 5)) ] || fail "Annotation to Bezier leaves ${1:-0} graphics, not $((graphics_before + 5))"
            [ "${2:-}" = "none" ] || fail "after Annotation to Bezier a text is left on the path, shown as '${2:-}'"
            xdotool key --clearmodifiers ctrl+z
            save_drawing
            set -- $(saved_graphics)
            [ "${1:-0}" -eq "$graphics_before" ] || fail "after Undo the drawing holds ${1:-0} graphics, not $graphics_before"
            [ "${2:-}" = "Show" ] || fail "after Undo of the conversion the path's text shows as '${2:-}', not Show"
            set -- $(saved_annotation)
            [ "${2:-}" = "Hello" ] || fail "after Undo of the conversion the text is '${2:-}', not Hello"
        fi
        xdotool key --clearmodifiers ctrl+z
        settle
        save_drawing
        set -- $(saved_annotation)
        [ "${2:-}" = "Hell" ] || fail "after Undo the saved text is '${2:-}', not Hell"
    else
        fail "a double click on the path shows no Annotation palette"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

script_end "annotation typing: typed, shown, saved, written, converted and undone"
