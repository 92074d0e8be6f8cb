#!/bin/sh
# What the user made is kept, through the real program on the X11 platform under a window
# manager, driven by xdotool as a new user works:
# - a picture of a red disc on white: Format > Images > Instant Alpha and a drag on the white
#   clear it; the picture selected, copied and pasted; saved, both pictures hold "AlphaMask", so
#   the pasted copy shows the white cleared as the original does;
# - a group of two boxes drawn at half opacity (an SVG written by hand): Arrange > Ungroup
#   (Ctrl+Alt+Shift+G) leaves the screen as it was, and the saved drawing holds the two boxes alone;
# - two boxes: the Connector tool of the Technical palette dragged from one to the other makes a
#   connector whose ends name both boxes in the saved drawing.
# Run under xvfb-run with the program, the disc picture, the faded group, the two-box drawing and
# the screen probe.
set -u
program="$1"
picture="$2"
faded="$3"
boxes="$4"
probe="$5"
. "$(dirname "$0")/x11-script.sh"

grab() { xwd -root -silent >"$work/$1.xwd"; }

# The bounding boxes on the screen of the runs of a colour in a grab's window area: "X0 Y0 X1 Y1"
# per blob from left to right. The colour is "R,G,B" within 30 on each channel.
cat >"$work/blobs.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[1])
wx, wy, ww, wh = map(int, sys.argv[2:6])
want = [int(v) for v in sys.argv[6].split(",")]
columns = {}
for y in range(wy + 80, wy + wh - 30, 2):
    for x in range(wx, wx + ww, 2):
        p = pixel(x, y)
        if p and all(abs(a - b) <= 30 for a, b in zip(p, want)):
            columns.setdefault(x, []).append(y)
blobs, current = [], None
for x in sorted(columns):
    if current and x - current[2] <= 4:
        current[2] = x
        current[1] = min(current[1], min(columns[x]))
        current[3] = max(current[3], max(columns[x]))
    else:
        current = [x, min(columns[x]), x, max(columns[x])]
        blobs.append(current)
for b in blobs:
    if b[2] - b[0] > 10 and b[3] - b[1] > 10:
        print(*b)
PY

# How many pixels of a region differ by more than 3 on a channel between two grabs.
cat >"$work/differ.py" <<'PY'
import sys
import screenprobe as probe
_, _, a = probe.read_xwd(sys.argv[1])
_, _, b = probe.read_xwd(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
print(sum(1 for y in range(y0, y1) for x in range(x0, x1)
          if any(abs(p - q) > 3 for p, q in zip(a(x, y) or (0, 0, 0), b(x, y) or (0, 0, 0)))))
PY

# The saved drawing's graphics at the top of its layers, "Class" each, with "mask" after a
# picture holding "AlphaMask" and the connector's two end names.
cat >"$work/saved.py" <<'PY'
import json, sys
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for g in layer.get("GraphicsList", []):
        kind = g.get("Class")
        if kind == "CLVImage":
            print(kind, "mask" if isinstance(g.get("AlphaMask"), dict) else "no-mask")
        elif kind == "CLVConnector":
            t = g.get("TargetInfo", {})
            print(kind, t.get("GraphicIdStart", "-"), t.get("GraphicIdEnd", "-"))
        else:
            print(kind, g.get("GraphicID", "-"))
PY

open_named() {
    "$program" -platform xcb "$1" >>"$work/run.log" 2>&1 &
    pid=$!
    window=$(front_drawing_window "$2") || { fail "$1: no drawing window"; kill "$pid"; return 1; }
    tools_palette=$(window_named "Tools") || tools_palette=
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2 ww=$3 wh=$4
}

# Format > Images > Instant Alpha with the mouse, waiting for each menu to settle: the submenu
# taken is the one that opens beside the Images row (a window manager may be slow to show it).
choose_instant_alpha() {
    xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
    settle
    format=$(open_menu "$window" "${tools_palette:-}")
    [ -n "$format" ] || { fail "the Format menu does not open"; return 1; }
    set -- $(window_geometry "$format")
    fx=$1 fy=$2 fw=$3 fh=$4
    pitch=$(((fh - 4) / 19))
    rowy=$((fy + 13 * pitch + 2 + pitch / 2))
    # Moves along the row away from any submenu already open, which would otherwise stay open
    # for a pointer on its way to it.
    xdotool mousemove $((fx + 60)) "$rowy"
    settle
    xdotool mousemove $((fx + 40)) $((rowy + 1))
    settle
    xdotool mousemove $((fx + 20)) "$rowy"
    images=
    images_submenu_shows() {
        for id in $(xdotool search --onlyvisible --class velloran 2>/dev/null); do
            case " $format $window ${tools_palette:-} " in *" $id "*) continue ;; esac
            set -- $(window_geometry "$id")
            [ "$1" -ge $((fx + fw - 10)) ] && [ "$2" -le "$rowy" ] && [ $(($2 + $4)) -ge "$rowy" ] && images=$id
        done
        [ -n "$images" ]
    }
    wait_until 20 images_submenu_shows
    [ -n "$images" ] || { fail "no Images submenu opens beside its row"; xdotool key Escape Escape; return 1; }
    set -- $(window_geometry "$images")
    xdotool mousemove $(($1 + 30)) "$rowy"
    settle
    xdotool mousemove $(($1 + 40)) $(($2 + 2 * pitch + pitch / 2))
    settle
    xdotool click 1
    settle
}

close_program() {
    kill -TERM "$pid" 2>/dev/null
    wait_until 10 process_gone "$pid"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# --- a cleared picture copied and pasted ---------------------------------------------------------
cp "$picture" "$work/disc.png"
if open_named "$work/disc.png" "disc.png"; then
    grab disc
    set -- $(python3 "$work/blobs.py" "$work/disc.xwd" "$wx" "$wy" "$ww" "$wh" 255,0,0 | head -n 1)
    if [ $# -eq 4 ]; then
        # The disc is 90 pixels across in a 330 by 160 picture whose middle it is: the white to
        # its left, a quarter of the way in.
        cy=$((($2 + $4) / 2))
        white=$(($1 - ($3 - $1) * 100 / 90))
        # Select the picture with a click on the disc, then Format > Images > Instant Alpha.
        xdotool mousemove $((($1 + $3) / 2)) "$cy" click 1
        settle
        choose_instant_alpha
        drag "$white" "$cy" $((white + ($3 - $1) / 3)) "$cy"
        settle
        xdotool mousemove $((wx + ww - 60)) $((wy + wh - 80))
        settle
        # The picture is still selected: copy it and paste the copy.
        xdotool key --clearmodifiers ctrl+c
        settle
        xdotool key --clearmodifiers ctrl+v
        settle
        if save_as "$work/cleared.vlojson"; then
            settle
            saved=$(python3 "$work/saved.py" "$work/cleared.vlojson" | tr '\n' ';')
            echo "cleared and pasted: $saved"
            [ "$saved" = "CLVImage mask;CLVImage mask;" ] || fail "the pasted picture does not keep the cleared colour: $saved"
        fi
    else
        fail "no red disc on the screen"
    fi
    close_program
fi

# --- a faded group taken apart -----------------------------------------------------------------
cp "$faded" "$work/faded-group.svg"
if open_named "$work/faded-group.svg" "faded-group.*"; then
    # Half of blue over white.
    grab grouped
    python3 "$work/blobs.py" "$work/grouped.xwd" "$wx" "$wy" "$ww" "$wh" 128,128,255 >"$work/boxes"
    if [ "$(wc -l <"$work/boxes")" -eq 2 ]; then
        set -- $(head -n 1 "$work/boxes")
        left="$*"
        set -- $(tail -n 1 "$work/boxes")
        region="$(echo "$left" | cut -d' ' -f1) $(echo "$left" | cut -d' ' -f2) $3 $4"
        set -- $left
        xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)) click 1
        settle
        xdotool key --clearmodifiers ctrl+alt+shift+g
        settle
        # Nothing selected for the grab, as before: a click on the page away from the boxes.
        xdotool mousemove $((($1 + $3) / 2)) $(($4 + 60)) click 1
        settle
        grab ungrouped
        set -- $region
        differing=$(python3 "$work/differ.py" "$work/grouped.xwd" "$work/ungrouped.xwd" $(($1 - 10)) $(($2 - 10)) $(($3 + 10)) $(($4 + 10)))
        echo "ungrouped: $differing pixels differ"
        [ "$differing" -eq 0 ] || fail "Ungroup changed $differing pixels of the faded boxes"
        if save_as "$work/ungrouped.vlojson"; then
            settle
            saved=$(python3 "$work/saved.py" "$work/ungrouped.vlojson" | cut -d' ' -f1 | tr '\n' ';')
            echo "saved: $saved"
            [ "$saved" = "CLVRectangle;CLVRectangle;" ] || fail "the ungrouped drawing holds $saved"
        fi
    else
        fail "not two faded boxes on the screen: $(tr '\n' ';' <"$work/boxes")"
    fi
    close_program
fi

# --- a connector drawn between two boxes -----------------------------------------------------
python3 - "$boxes" "$work/boxes.vlojson" <<'PY'
import json, sys
drawing = json.load(open(sys.argv[1]))
blue = {"DrawsFill": "YES", "DrawsLine": "NO",
        "FillRGB": {"RedPlus": "0", "GreenPlus": "0", "BluePlus": "1", "OpacityPlus": "1", "ColorSpacePlus": "CLVsRgbColorSpace"}}
for layer in drawing["CLVLayersList"]:
    layer["GraphicsList"] = [dict(g, GraphicStyle=blue) for g in layer["GraphicsList"] if g.get("Class") == "CLVRectangle"]
json.dump(drawing, open(sys.argv[2], "w"))
PY
if open_named "$work/boxes.vlojson" "boxes.vlojson"; then
    grab boxes
    python3 "$work/blobs.py" "$work/boxes.xwd" "$wx" "$wy" "$ww" "$wh" 0,0,255 >"$work/found"
    if [ "$(wc -l <"$work/found")" -eq 2 ]; then
        set -- $(head -n 1 "$work/found"); fromx=$3 fromy=$((($2 + $4) / 2))
        set -- $(tail -n 1 "$work/found"); tox=$1 toy=$((($2 + $4) / 2))
        # The toolbar's Tech item opens the Technical palette; the Connector is its row 0, column 2.
        xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
        if technical=$(window_named "Technical"); then
            xdotool windowmove "$technical" 1000 300
            settle
            set -- $(window_geometry "$technical")
            xdotool mousemove $(($1 + (12 + 2 * 50 + 21) * $3 / 216)) $(($2 + (12 + 21) * $4 / 516)) click 1
            settle
            xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
            settle
            drag "$fromx" "$fromy" "$tox" "$toy"
            settle
            source="$work/boxes.vlojson"
            save_drawing
            saved=$(python3 "$work/saved.py" "$source")
            echo "saved: $(echo "$saved" | tr '\n' ';')"
            tags=$(echo "$saved" | awk '$1 == "CLVRectangle" {print $2}' | tr '\n' ' ')
            set -- $(echo "$saved" | grep '^CLVConnector')
            if [ $# -eq 3 ]; then
                case " $tags" in *" $2 "*) ;; *) fail "the connector starts on $2, not on a box ($tags)" ;; esac
                case " $tags" in *" $3 "*) ;; *) fail "the connector ends on $3, not on a box ($tags)" ;; esac
                [ "$2" != "$3" ] || fail "both ends of the connector are on one box"
            else
                fail "the Connector tool made no connector"
            fi
        else
            fail "the toolbar's Tech item opened no Technical palette"
        fi
    else
        fail "not two boxes on the screen: $(tr '\n' ';' <"$work/found")"
    fi
    close_program
fi

script_end "a cleared picture pasted kept its mask, a faded group ungrouped looked the same, and the Connector tool joined two boxes"
