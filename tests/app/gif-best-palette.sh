#!/bin/sh
# Converts a drawing of gradient and pattern fills to GIF with the program's converter, as a user
# would: the picture's own "best" palette must lead with black and white (after the transparent
# entry when the picture has one) and hold no colour twice (the unused entries at its end are
# black), and the image must follow it.
set -u
program="$1"
drawing="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

env -u DISPLAY -u WAYLAND_DISPLAY "$program" -C -t gif -o "$work" "$drawing" >"$work/gif.log" 2>&1 ||
    { echo "FAIL: the GIF conversion exited $? ($(cat "$work/gif.log"))"; exit 1; }
gif=$(ls "$work"/*.gif 2>/dev/null | head -1)
[ -n "$gif" ] || { echo "FAIL: no GIF written ($(cat "$work/gif.log"))"; exit 1; }

python3 - "$gif" <<'EOF'
import sys

data = open(sys.argv[1], "rb").read()
failures = []
if data[:6] != b"GIF89a":
    sys.exit("FAIL: not a GIF89a file")
packed = data[10]
if not packed & 0x80:
    sys.exit("FAIL: no global colour table")
entries = 2 ** ((packed & 7) + 1)
table = [data[13 + 3 * i:16 + 3 * i] for i in range(entries)]
at = 13 + 3 * entries
transparent = None
# Extensions before the image: a graphic control extension names the transparent index.
while data[at] == 0x21:
    if data[at + 1] == 0xF9 and data[at + 3] & 1:
        transparent = data[at + 6]
    at += 2
    while data[at]:
        at += data[at] + 1
    at += 1
if data[at] != 0x2C:
    sys.exit("FAIL: no image descriptor after the table")
first = 1 if transparent == 0 else 0
if table[first] != b"\x00\x00\x00" or table[first + 1] != b"\xff\xff\xff":
    failures.append("the palette does not lead with black and white: %r" % table[:first + 2])
used = [entry for entry in table[first:] if entry != b"\x00\x00\x00"]
if len(set(used)) != len(used):
    failures.append("a colour stands twice in the palette")
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
EOF
status=$?
[ "$status" -eq 0 ] && echo "GIF best palette: all checks passed"
exit "$status"
