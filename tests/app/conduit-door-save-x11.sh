#!/bin/sh
# A drawing of a conduit whose wall settings carry a door, window proportions, a dimension line, a
# corner preference and an entry this version does not read, written by hand, as a user keeps it:
# opened in the window and saved with Ctrl+S, it holds every setting with its text; opened and
# saved again, every entry of the file is the same text (but for the save's time stamp and the
# preview picture, which carries the time it was made); and the converter's XML and JSON forms
# of it keep the settings too. Run under xvfb-run with the program and the
# drawing.
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"

# The wall settings of a JSON drawing's first graphic, an index into its match store resolved, as
# sorted key=value lines.
cat >"$work/wallspec.py" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
wall = document["CLVLayersList"][0]["GraphicsList"][0]
assert wall["Class"] == "CLVPathPath", wall["Class"]
spec = dict(wall["WallSpecification"])
if "index" in spec:
    index = int(spec.pop("index"))
    for store in document["ArchiveMatchStore"]["Archive_Stores"]:
        if store["Class_Store"] != "CLVWallSpec":
            continue
        for hashed in store["Match_Hashes"]:
            if int(hashed["BinIndex"]) == index % 16:
                resolved = dict(hashed["BinMatches"][index // 16])
                for key, value in spec.items():
                    resolved.setdefault(key, value)
                spec = resolved
for key in sorted(spec):
    print(key + "=" + spec[key])
PY

# Opens a drawing in the window, saves it with Ctrl+S and quits; fails when the file is not written.
save_in_window() {
    before=$(md5sum "$1")
    "$program" -platform xcb "$1" >>"$work/run.log" 2>&1 &
    pid=$!
    window=$(front_drawing_window "$(basename "$1")") || { fail "no drawing window for $1"; kill "$pid"; return 1; }
    # The save's time stamp is in whole seconds: a save in the second of the one before would
    # write the same bytes, so the next save waits for the clock's next second.
    wait_until 3 differs_from "${saved_second:-}" date +%s
    xdotool key --clearmodifiers ctrl+s
    wait_until 20 differs_from "$before" md5sum "$1"
    saved_second=$(date +%s)
    settle
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ "$(md5sum "$1")" != "$before" ] || fail "Ctrl+S did not write $1"
}

python3 "$work/wallspec.py" "$drawing" >"$work/fixture.spec" || fail "the fixture does not read"
[ "$(grep -c . "$work/fixture.spec")" -eq 23 ] || fail "the fixture holds $(grep -c . "$work/fixture.spec") wall settings"

source="$work/conduit.vlojson"
cp "$drawing" "$source"
save_in_window "$source"
cp "$source" "$work/first.vlojson"
python3 "$work/wallspec.py" "$source" >"$work/saved.spec" || fail "the saved drawing does not read"
cmp -s "$work/fixture.spec" "$work/saved.spec" || { fail "the window's save changed the wall settings"; diff "$work/fixture.spec" "$work/saved.spec"; }

save_in_window "$source"
python3 - "$work/first.vlojson" "$source" <<'PY' || fail "saved again, the drawing changed"
import json, sys
first, second = (json.load(open(path)) for path in sys.argv[1:])
for document in (first, second):
    for key in ("CLVSaveTimeStamp", "AAA_CLVQuicklookData"):
        document.pop(key, None)
if first != second:
    for key in sorted(set(first) | set(second)):
        if first.get(key) != second.get(key):
            print("changed:", key)
    sys.exit(1)
PY
json=$(converted_json "$source") || fail "the converter does not read the saved drawing"
python3 "$work/wallspec.py" "$json" >"$work/converted.spec" || fail "the converted drawing does not read"
cmp -s "$work/fixture.spec" "$work/converted.spec" || { fail "the converter changed the wall settings"; diff "$work/fixture.spec" "$work/converted.spec"; }

script_end "conduit door save: passed"
