#!/bin/sh
# Save As through the real program on the X11 platform, as a user would: a drawing of a rectangle
# and an oval is opened, File > Save As is chosen with its keys (Ctrl+Shift+S), a name with each
# native form's extension is typed into the dialog and Return pressed. Each file must be of its
# form, read back (through the converter) to the same graphics, and record the name it was saved
# under; a second launch on it must open it. Run under xvfb-run with the program and the drawing.
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"

# The classes and bounds of a drawing's graphics, one line each, read by the program's converter
# into JSON (whatever the form of the file).
graphics_of() {
    out="$work/read-$(basename "$1")"
    rm -rf "$out"
    mkdir -p "$out"
    case "$1" in
    *.vlojson) cp "$1" "$out/read.vlojson" ;;
    *) "$program" -C -t vlojson -o "$out" "$1" >/dev/null 2>&1 && mv "$out"/*.vlojson "$out/read.vlojson" ;;
    esac
    python3 - "$out/read.vlojson" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
for layer in document["CLVLayersList"]:
    for graphic in layer["GraphicsList"]:
        print(graphic["Class"], graphic.get("Bounds"))
PY
}

# The file name the drawing's window state records.
recorded_name() {
    python3 - "$work/read-$(basename "$1")/read.vlojson" <<'PY'
import json, sys
print(json.load(open(sys.argv[1])).get("CLVWindowState", {}).get("DocumentFileName", ""))
PY
}

expected=$(graphics_of "$drawing")
[ -n "$expected" ] || fail "the fixture reads no graphics"

for extension in vlojson vlodoc vlodata; do
    source="$work/source-$extension.vlojson"
    cp "$drawing" "$source"
    target="$work/saved.$extension"
    "$program" "$source" >"$work/run-$extension.log" 2>&1 &
    pid=$!
    window=$(window_named "source-$extension.vlojson") || { fail "$extension: no drawing window"; kill "$pid"; continue; }
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    xdotool key --clearmodifiers ctrl+shift+s
    dialog=$(window_named "Save As") || { fail "$extension: Save As shows no dialog"; kill "$pid"; continue; }
    xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
    settle
    # The name field has the focus with the suggested name selected: the typed path replaces it.
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$target"
    xdotool key --clearmodifiers Return
    window_named "saved.$extension" >/dev/null || fail "$extension: the window does not take the saved name"
    xdotool key --clearmodifiers ctrl+q
    wait_until 20 process_gone "$pid"
    kill "$pid" 2>/dev/null
    [ -s "$target" ] || { fail "$extension: nothing saved at $target"; continue; }
    case "$extension" in
    vlojson) head -c 1 "$target" | grep -q '{' || fail "vlojson: not JSON" ;;
    vlodoc) head -c 5 "$target" | grep -q '<?xml' || fail "vlodoc: not XML" ;;
    vlodata) head -c 6 "$target" | grep -q 'bplist' || fail "vlodata: not a binary property list" ;;
    esac
    got=$(graphics_of "$target")
    [ "$got" = "$expected" ] || fail "$extension: read back as [$got], saved from [$expected]"
    name=$(recorded_name "$target")
    [ "$(basename "$name")" = "saved.$extension" ] || fail "$extension: the window state records '$name'"
    # It opens again in the program.
    "$program" "$target" >>"$work/run-$extension.log" 2>&1 &
    pid=$!
    window_named "saved.$extension" >/dev/null || fail "$extension: the saved drawing does not open"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
done

if [ "$failures" -ne 0 ]; then
    for log in "$work"/run-*.log; do echo "== $log"; tail -5 "$log"; done
    exit 1
fi
rm -rf "$work"
echo "Save As wrote and reopened each of the three forms"
