#!/bin/sh
# The ui library's floors, as src/ui/README.md writes them ("What each room may include"). A room
# is a folder below src/ui (its top-level files are one room, "."); every folder is checked, new
# ones included.
#  - The root (window, menus, responder) may include any room; no other room includes it.
#  - The kits: frame includes only "." and context; panels only ".", context and frame.
#  - The top level and context include no other ui room.
#  - The rooms between the root and the kits (drawers, bars, palettes, windows of their own) may
#    include one another, but never in a ring: no room reaches itself through the others.
# Usage: room-includes.sh <src/ui>
set -u
ui=$1
root='window menus responder'
status=0
include_lines() {
    # $1: the room's folder; for the top level, only its own files.
    if [ "$1" = . ]; then
        grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"ui/' "$ui"/*.h "$ui"/*.cpp 2>/dev/null
    else
        grep -rnHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"ui/' "$ui/$1"
    fi
}
# The room an include line reaches: the first folder of its path, "." for a top-level file.
included_rooms() {
    sed -E 's|^[^"]*"ui/([^"]*)".*$|\1|' | sed -E 's|^([^/]*)/.*$|\1|; t; s|^.*$|.|'
}
is_root() {
    for r in $root; do [ "$1" = "$r" ] && return 0; done
    return 1
}
# The rooms a room may include besides itself, for the floors with a fixed list.
allowed_for() {
    case $1 in
        .|context) echo '' ;;
        frame) echo '. context' ;;
        panels) echo '. context frame' ;;
        *) echo '*' ;;
    esac
}
rooms=". $(cd "$ui" && find . -mindepth 1 -maxdepth 1 -type d | sed 's|^\./||' | sort)"
edges=''
for room in $rooms; do
    is_root "$room" && continue
    lines=$(include_lines "$room")
    found=$(printf '%s\n' "$lines" | grep -E '#[[:space:]]*include[[:space:]]+"ui/(window|menus|responder)/')
    if [ -n "$found" ]; then
        echo "room $room includes the ui root:"
        echo "$found"
        status=1
    fi
    allowed=$(allowed_for "$room")
    for to in $(printf '%s\n' "$lines" | grep . | included_rooms | sort -u); do
        [ "$to" = "$room" ] && continue
        edges="$edges$room $to
"
        [ "$allowed" = '*' ] && continue
        case " $allowed " in
            *" $to "*) ;;
            *)
                echo "room $room may include only: ${allowed:-no other ui room}; it includes $to:"
                printf '%s\n' "$lines" | grep -E "\"ui/$( [ "$to" = . ] && echo '[^/"]*"' || echo "$to/")"
                status=1
                ;;
        esac
    done
done
# The rings among the rooms below the root: a room that reaches another that reaches it back.
rings=$(printf '%s' "$edges" | awk '
    { reach[$1, $2] = 1; node[$1] = 1; node[$2] = 1 }
    END {
        for (k in node) for (i in node) if ((i, k) in reach) for (j in node) if ((k, j) in reach) reach[i, j] = 1
        for (i in node) {
            ring = ""
            for (j in node) if (i != j && (i, j) in reach && (j, i) in reach) ring = ring " " j
            if (ring != "") print i ring
        }
    }' | while read -r ring; do
        printf '%s\n' $ring | sort | tr '\n' ' '
        echo
    done | sort -u)
if [ -n "$rings" ]; then
    echo "rooms below the root include one another in a ring:"
    echo "$rings"
    status=1
fi
exit $status
