#!/bin/sh
# The ui library's floors: window, menus and responder are its root, which includes the other
# rooms and is included by none of them; context is the floor every room may include, and it
# includes no other ui room. A room is a folder below src/ui (its top-level files are one room,
# "."); every folder is checked, new ones included.
# Usage: room-includes.sh <src/ui>
set -u
ui=$1
root='window menus responder'
# The rooms that still include the root, each struck as it moves off it. The list only shrinks:
# a room listed here that no longer includes the root fails too, so that it is struck.
still_to_move='
toolbar
'
status=0
include_lines() {
    # $1: the room's folder; for the top level, only its own files.
    if [ "$1" = . ]; then
        grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"ui/' "$ui"/*.h "$ui"/*.cpp 2>/dev/null
    else
        grep -rnHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"ui/' "$ui/$1"
    fi
}
is_root() {
    for r in $root; do [ "$1" = "$r" ] && return 0; done
    return 1
}
listed() {
    for r in $still_to_move; do [ "$1" = "$r" ] && return 0; done
    return 1
}
rooms=". $(cd "$ui" && find . -mindepth 1 -maxdepth 1 -type d | sed 's|^\./||' | sort)"
for room in $still_to_move; do
    if [ ! -d "$ui/$room" ]; then
        echo "room $room is listed as still to move but there is no such room: strike it"
        status=1
    fi
done
for room in $rooms; do
    is_root "$room" && continue
    if [ "$room" = context ]; then
        found=$(include_lines context | grep -vE '#[[:space:]]*include[[:space:]]+"ui/context/')
        if [ -n "$found" ]; then
            echo "context includes another ui room:"
            echo "$found"
            status=1
        fi
        continue
    fi
    found=$(include_lines "$room" | grep -E '#[[:space:]]*include[[:space:]]+"ui/(window|menus|responder)/')
    if listed "$room"; then
        if [ -z "$found" ]; then
            echo "room $room no longer includes the root: strike it from the list still to move"
            status=1
        fi
    elif [ -n "$found" ]; then
        echo "room $room includes the ui root:"
        echo "$found"
        status=1
    fi
done
exit $status
