#!/bin/sh
# The canvas's rooms reach the view only through the interfaces of context/: a room that includes
# a header of the canvas's root (the view, the controller, the hosts over them) fails here.
# Usage: room-includes.sh <src/canvas> [room...]; without rooms, every folder of the canvas.
set -u
canvas=$1
shift
if [ $# -eq 0 ]; then
    set -- $(cd "$canvas" && find . -mindepth 1 -maxdepth 1 -type d | sed 's|^\./||' | sort)
fi
status=0
for room in "$@"; do
    if [ ! -d "$canvas/$room" ]; then
        echo "no room $room under $canvas"
        status=1
        continue
    fi
    found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"canvas/[^/"]+"' "$canvas/$room")
    if [ -n "$found" ]; then
        echo "room $room includes the canvas's root:"
        echo "$found"
        status=1
    fi
done
exit $status
