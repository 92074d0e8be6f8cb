#!/bin/sh
# Paste and drops in the real program on the X11 platform, driven as a user drives it: a picture
# another process (xclip) put on the clipboard is pasted into an empty drawing with Ctrl+V; the
# rectangles of a second drawing, selected and copied there, come into the empty one with Paste
# in Place (Ctrl+Shift+V); one rectangle dragged with the mouse from the second window onto the
# first adds a copy there and leaves its own drawing unchanged. Both drawings are saved with
# Ctrl+S and read back. Run under xvfb-run with the program, the empty drawing and the drawing of
# two overlapping rectangles.
set -u
program="$1"
empty="$2"
rectangles="$3"
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM

. "$(dirname "$0")/x11-driving.sh"

export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work"
chmod 700 "$work"
cp "$empty" "$work/target.vlojson"
cp "$rectangles" "$work/source.vlojson"
chmod 600 "$work/target.vlojson" "$work/source.vlojson"

# The graphics of a saved drawing's first layer: count and (first) class names.
graphics_of() {
    python3 - "$1" <<'PY'
import json, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
graphics = [g for layer in layers for g in layer.get("GraphicsList", [])]
print(len(graphics), " ".join(sorted(g.get("Class", "?") for g in graphics)))
PY
}

"$program" -platform xcb "$work/target.vlojson" "$work/source.vlojson" >"$work/out" 2>"$work/err" &
pid=$!
target=$(window_named "target.vlojson") || { echo "FAIL: no target window"; cat "$work/err"; kill "$pid"; exit 1; }
source=$(window_named "source.vlojson") || { echo "FAIL: no source window"; cat "$work/err"; kill "$pid"; exit 1; }
# Side by side: the source on the left, the target on the right.
xdotool windowsize "$source" 620 700 windowmove "$source" 0 0
xdotool windowsize "$target" 620 700 windowmove "$target" 650 0
settle

activate() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    settle
}

# 1. A picture from another process, pasted by its key.
python3 - "$work/picture.png" <<'PY'
import struct, sys, zlib
w, h = 24, 16
raw = b"".join(b"\x00" + b"\xff\x00\x00" * w for _ in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) \
      + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
xclip -selection clipboard -t image/png -i "$work/picture.png" &
xclip_pid=$!
settle
activate "$target"
xdotool key --clearmodifiers ctrl+v
settle
kill "$xclip_pid" 2>/dev/null

# 2. The rectangles copied in the source, pasted in place in the target.
activate "$source"
xdotool key --clearmodifiers ctrl+a
settle
xdotool key --clearmodifiers ctrl+c
settle
activate "$target"
xdotool key --clearmodifiers ctrl+shift+v
settle
xdotool key --clearmodifiers ctrl+s
settle
set -- $(graphics_of "$work/target.vlojson")
[ "${1:-0}" -eq 3 ] || fail "after the pastes the target holds ${1:-no} graphics, not a picture and two rectangles"
echo "$*" | grep -q "CLVImage" || fail "the pasted picture is not in the target ($*)"

# 3. A rectangle dragged from the source onto the target by a point of its top edge, at (250, 100)
#    on the page. Both windows are alike in size and scroll, so the source's page origin is the
#    target's, found on the screen from a point of its empty page, moved by the windows' offset.
activate "$source"
xdotool key --clearmodifiers Escape
set -- $(xwininfo -id "$source" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')
sx=$1 sy=$2
set -- $(xwininfo -id "$target" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')
tx=$1 ty=$2
xwd -root -silent >"$work/screen.xwd"
corner=$(python3 "$(dirname "$0")/screen-probe" "$work/screen.xwd" page-origin $((tx + 400)) $((ty + 500))) ||
    fail "no page on the screen"
set -- ${corner:-$tx $ty}
set -- $(($1 - tx + sx)) $(($2 - ty + sy))
px=$(($1 + 250)) py=$(($2 + 100))
xdotool mousemove "$px" "$py" mousedown 1
steps=1
while [ "$steps" -le 20 ]; do
    xdotool mousemove $((px + (900 - px) * steps / 20)) $((py + (300 - py) * steps / 20))
    settle
    steps=$((steps + 1))
done
settle
xdotool mouseup 1
settle
activate "$target"
xdotool key --clearmodifiers ctrl+s
settle
activate "$source"
xdotool key --clearmodifiers ctrl+s
settle
set -- $(graphics_of "$work/target.vlojson")
[ "${1:-0}" -eq 4 ] || fail "after the drag the target holds ${1:-no} graphics, not 4"
set -- $(graphics_of "$work/source.vlojson")
[ "${1:-0}" -eq 2 ] || fail "after the drag the source holds ${1:-no} graphics, not its 2"

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$failures" -ne 0 ]; then
    cat "$work/err"
    echo "work folder: $work"
    exit 1
fi
rm -rf "$work"
echo "paste, paste in place and a drag between windows: ok"
