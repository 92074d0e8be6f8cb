#!/bin/sh
# What a user sets holds at the next launch, driven by xdotool under a window manager. With
# rectangles drawn from the centre out in the application's settings, a launch quit with File >
# Quit (Ctrl+Q) keeps the setting, and at the next launch a rectangle dragged from a point grows
# from it. The drawing is exported through File > Export... as PDF and then as SVG; at the launch
# after that, the sheet of a drawing that keeps no export options of its own starts from SVG, the
# options last used, and writes it untouched. Then `--print` prints the drawing into the PDF file
# its print settings name. Run under xvfb-run with a window manager, the
# program and an empty drawing.
set -u
program="$1"
empty_drawing="$2"
. "$(dirname "$0")/x11-script.sh"

settings="$XDG_CONFIG_HOME/velloran/Velloran.plist"
mkdir -p "$(dirname "$settings")"
cat >"$settings" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>ApplicationStates.Calvorn</key>
	<dict>
		<key>CircleAndSquareCreate</key>
		<string>Center Out Create</string>
	</dict>
</dict>
</plist>
PLIST
source="$work/centre.vlojson"
cp "$empty_drawing" "$source"

# The stored creation mode, as the settings file holds it now.
stored_mode() {
    python3 - "$settings" <<'PY'
import plistlib, sys
states = plistlib.load(open(sys.argv[1], "rb")).get("ApplicationStates.Calvorn", {})
print(states.get("CircleAndSquareCreate", "none"))
PY
}

# File > Quit with the keyboard; waits up to 20 s for the program to end.
quit_program() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool key --clearmodifiers ctrl+q
    wait_until 40 process_gone "$pid"
    if kill -0 "$pid" 2>/dev/null; then
        fail "File > Quit does not end the program"
        kill "$pid"
    fi
    wait "$pid"
}

# File > Export... (Ctrl+Shift+E): on the sheet, KEY (or nothing) on the type pop-up, which has the
# focus, then Tab to the name field, PATH typed and Return; waits up to 10 s for a file whose
# name starts with PATH. Prints that file's path.
export_as() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool key --clearmodifiers ctrl+shift+e
    sheet=$(window_named "Export") || { fail "File > Export... shows no sheet"; return 1; }
    xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus "$sheet"
    settle
    if [ -n "$1" ]; then
        xdotool key --clearmodifiers "$1"
        settle
    fi
    xdotool key --clearmodifiers Tab
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key --clearmodifiers Return
    if wait_until 20 written_at "$2"; then
        settle
        echo "$written"
        return 0
    fi
    fail "the export sheet wrote nothing at $2"
    return 1
}
# Whether a file of some length starts with PATH; the first such in $written.
written_at() {
    for written in "$1"*; do
        [ -s "$written" ] && return 0
    done
    return 1
}

# What a file is, by its first bytes: pdf, svg or other.
file_kind() {
    python3 - "$1" <<'PY'
import sys
head = open(sys.argv[1], "rb").read(512)
print("pdf" if head.startswith(b"%PDF-") else "svg" if b"<svg" in head else "other")
PY
}

# The first launch, quit at once: the quit rewrites the settings and keeps the mode.
open_beside_palette "$source" || script_end ""
quit_program
grep -q '<key>NLaunches</key>' "$settings" || fail "the quit recorded no application states"
mode=$(stored_mode)
echo "creation mode after the first quit: $mode"
[ "$mode" = "Center Out Create" ] || fail "the quit lost the centre-out creation mode ($mode)"

# The next launch: the rectangle's cell (row 4, column 1), a drag from a point 100 x 65 out.
open_beside_palette "$source" || script_end ""
choose_tool 4 1
cx=$((wx + 300)) cy=$((wy + 300))
drag "$cx" "$cy" $((cx + 100)) $((cy + 65))
save_drawing
size=$(python3 - "$source" <<'PY'
import json, re, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
rects = [g for layer in layers for g in layer.get("GraphicsList", []) if g.get("Class") == "CLVRectangle"]
print(" ".join(re.findall(r"-?[0-9.]+", rects[0]["Bounds"])[2:4]) if rects else "none")
PY
)
echo "rectangle dragged 100 x 65 from its centre: $size"
set -- $size
[ "$#" -eq 2 ] && python3 -c "import sys; sys.exit(0 if abs($1 - 200) <= 1 and abs($2 - 130) <= 1 else 1)" ||
    fail "the rectangle does not grow from the point pressed ($size, 200 130 expected)"

# PDF (the pop-up's first type, Home), then SVG (the one type starting with S).
pdf=$(export_as Home "$work/exported-pdf") && [ "$(file_kind "$pdf")" = pdf ] || fail "the PDF export is no PDF (${pdf:-none})"
svg=$(export_as S "$work/exported-svg") && [ "$(file_kind "$svg")" = svg ] || fail "the SVG export is no SVG (${svg:-none})"
quit_program

# The launch after, on a copy of the drawing that keeps no export options of its own: its sheet
# starts from the options last used, SVG, and writes SVG untouched.
fresh="$work/fresh.vlojson"
python3 - "$source" "$fresh" <<'PY'
import json, sys
drawing = json.load(open(sys.argv[1]))
drawing.pop("CLVExportDoc", None)
json.dump(drawing, open(sys.argv[2], "w"))
PY
open_beside_palette "$fresh" || script_end ""
again=$(export_as "" "$work/remembered") && kind=$(file_kind "$again") || kind=none
echo "the export sheet at the next launch, untouched, writes: $kind (${again:-none})"
[ "$kind" = svg ] || fail "the export sheet forgot the options last used: it wrote $kind"
quit_program

# --print: the drawing's print settings say to save the job into a PDF file.
printed="$work/printed.pdf"
python3 - "$source" "$printed" <<'PY'
import json, sys
drawing = json.load(open(sys.argv[1]))
info = drawing.setdefault("CLVPrintInfo", {})
info["PrintJobDisposition"] = "NSPrintSaveJob"
info["PrintSavePath"] = sys.argv[2]
json.dump(drawing, open(sys.argv[1], "w"))
PY
"$program" --print "$source" >"$work/run.log" 2>&1 || fail "--print failed (status $?)"
[ -s "$printed" ] && [ "$(file_kind "$printed")" = pdf ] || fail "--print wrote no PDF at $printed"

script_end "the next launch: all checks passed"
