#!/bin/sh
# The modified circles drawn through the real program on the X11 platform, as a user draws them:
# an empty drawing is opened, the Technical palette opened from the toolbar's Tech item, and from
# its row 8 the Cog, Key, Flat Circle and Slice Circle cells each chosen and dragged out from a
# centre 50 points to the right. A screen grab shows the cog's circle on the far side and its
# notch: ink at the tip, none on the circle across the gap. Ctrl+S saves one of each class, with
# the main radius 1.2 times the drag (60) and the modification at the pointer (50). The cog's tip
# knob dragged past its centre saves a tip at 0; Edit > Undo brings back 50.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program, an empty
# drawing and the screen probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# Ctrl+S, and a wait until the file changes.
save_cut_circles() {
    before=$(md5sum <"$drawing")
    xdotool key --clearmodifiers ctrl+s
    wait_until 20 differs_from "$before" md5sum_of "$drawing"
    [ "$(md5sum <"$drawing")" = "$before" ] && fail "Ctrl+S saved nothing"
    settle
}

drawing="$work/cut-circles.vlojson"
cp "$empty_drawing" "$drawing"
chmod u+w "$drawing"
"$program" -platform xcb "$drawing" >>"$work/run.log" 2>&1 &
pid=$!
if window=$(front_drawing_window "$(basename "$drawing")"); then
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    xwd -root -silent >"$work/grab.xwd"
    if origin=$("$probe" "$work/grab.xwd" page-origin $((wx + 60)) $((wy + 150))); then
        set -- $origin
        ox=$1 oy=$2
        xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
        if technical=$(window_named "Technical"); then
            xdotool windowmove "$technical" 1000 300
            settle
            # Row 8 of four columns of 42-point cells 8 apart inside a 12-point border; each
            # shape dragged from its centre, 150 points apart.
            for column in 0 1 2 3; do
                set -- $(window_geometry "$technical")
                xdotool mousemove $(($1 + (12 + column * 50 + 21) * $3 / 216)) $(($2 + (12 + 8 * 50 + 21) * $4 / 516)) click 1
                settle
                xdotool windowactivate --sync "$window" 2>/dev/null
                settle
                cx=$((ox + 100 + 150 * column))
                drag "$cx" $((oy + 100)) $((cx + 50)) $((oy + 100))
                settle
            done
            # A click below the shapes takes the selection off.
            xdotool mousemove $((ox + 300)) $((oy + 300)) click 1
            settle
            xwd -root -silent >"$work/drawn.xwd"
            tip=$("$probe" "$work/drawn.xwd" ink $((ox + 148)) $((oy + 98)) $((ox + 152)) $((oy + 102)))
            [ "${tip:-0}" -gt 0 ] || fail "no ink at the cog's tip ($tip)"
            back=$("$probe" "$work/drawn.xwd" ink $((ox + 38)) $((oy + 96)) $((ox + 42)) $((oy + 104)))
            [ "${back:-0}" -gt 0 ] || fail "no ink on the cog's circle opposite its notch ($back)"
            gap=$("$probe" "$work/drawn.xwd" ink $((ox + 158)) $((oy + 97)) $((ox + 162)) $((oy + 103)))
            [ "${gap:-0}" -eq 0 ] || fail "ink on the circle across the cog's gap ($gap)"
            save_cut_circles
            # The cog selected by its circle, its tip dragged past the centre: the tip goes to the
            # centre; Edit > Undo puts it back where it was.
            click_at $((ox + 40)) $((oy + 100))
            drag $((ox + 150)) $((oy + 100)) $((ox + 60)) $((oy + 100))
            settle
            save_cut_circles
            tip=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"][0].get("SecondRadiusModifiedCircle"))' "$drawing")
            [ "$tip" = "0" ] || fail "the cog's tip dragged past its centre is saved at $tip, not 0"
            xdotool key --clearmodifiers ctrl+z
            settle
            save_cut_circles
        else
            fail "the toolbar's Tech item opened no Technical palette"
        fi
    else
        fail "no page in the window"
    fi
else
    fail "no drawing window"
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

python3 - "$drawing" <<'PY' || failures=$((failures + 1))
import json, math, sys
graphics = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"]
kinds = [g["Class"] for g in graphics]
problems = []
if kinds != ["CLVCogCircle", "CLVKeyCircle", "CLVFlatCircle", "CLVDoubleFlatCircle"]:
    problems.append(f"saved {kinds}, not a cog, a key, a flat and a double flat circle")
for g in graphics:
    main, second = float(g.get("MainRadiusModifiedCircle", 0)), float(g.get("SecondRadiusModifiedCircle", 0))
    if abs(main - 60) > 1.5 or abs(second - 50) > 1.5:
        problems.append(f"{g['Class']}: radii {main} and {second}, not 60 and 50")
    if g["Class"] in ("CLVFlatCircle", "CLVDoubleFlatCircle"):
        if abs(float(g.get("FlatAngleModifiedCircle", 9))) > 0.02:
            problems.append(f"{g['Class']}: flat angle {g.get('FlatAngleModifiedCircle')}, not 0")
        if g.get("MajorArcModifiedCircle") != "YES":
            problems.append(f"{g['Class']}: not the major arc without Ctrl")
    elif abs(math.remainder(float(g["StartAngleModifiedCircle"]) - math.radians(15), 2 * math.pi)) > 0.02:
        problems.append(f"{g['Class']}: start angle {g['StartAngleModifiedCircle']}, not 15 degrees")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY

script_end "cut circles: all checks passed"
