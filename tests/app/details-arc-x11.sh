#!/bin/sh
# The details drawer's arc page in the real program, driven by xdotool as a user drives it: a
# drawing with a quarter arc (centre 250, 180, radius 100, from 180 to 270 degrees) is opened,
# the arc clicked, Tools > Graphic Details (Ctrl+Shift+D) opens the drawer on its "Arc" page; 60
# typed as its radius with Return and Ctrl+S: the saved arc has radius 60 about the same centre;
# Edit > Undo (Ctrl+Z) and Ctrl+S again: radius 100. Run under xvfb-run with a window manager,
# the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

saved_arc() {
    python3 - "$source" <<'PY'
import json, sys
graphic = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"][0]
print(graphic["Class"], graphic.get("ClArcRadius"), graphic.get("ClArcCenter"))
PY
}

source="$work/quarter-arc.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    # On the arc halfway along it, at 225 degrees: a click selects a graphic on its outline.
    # Below the attribute bar's pop-up, the selector's combo box and the content metric's field
    # (the report pop-up is no white box): the size field, which shows the radius.
    details_field_edit_and_undo 179 109 4 60 saved_arc "CLVArc 60 {250, 180}" "CLVArc 100 {250, 180}"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

script_end "details arc: passed"
