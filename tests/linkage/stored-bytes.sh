#!/bin/sh
# Every drawing under tests/ in the program's own forms is read by the converter and written back
# in each of them (its own through another), and every SVG fixture is read and written as a native JSON drawing (graphics
# the program makes anew). The SHA-256 of each written file is checked against the table beside
# this script, so a change to how graphics are read, made or stored shows as the files whose
# bytes moved. A file the converter refuses is listed as "refused": that must not change either.
#
#   stored-bytes.sh PROGRAM TESTS_FOLDER TABLE          check
#   stored-bytes.sh PROGRAM TESTS_FOLDER TABLE --write  record the table anew
# With KEEP_WORK set, the copies and every written file are left in the work folder to compare.
set -u
program="$1" tests="$2" table="$3" mode="${4:-}"
# The converter stores the path it read a drawing from ("DocumentFileName"), so the copies are
# read from one fixed folder, and a second run waits for the first to finish with it.
work="${TMPDIR:-/tmp}/velloran-stored-bytes"
exec 9>"$work.lock"
flock 9
rm -rf "$work" && mkdir -p "$work"
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
# The converter's settings, colour lists and caches of a first launch, away from the user's.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
: "${VELLORAN_RESOURCES:=$(dirname "$0")/../../resources}"
export VELLORAN_RESOURCES

# Flat folders of uniquely named copies, one per form: "converter/data/a.vlodoc" becomes
# in-vlodoc/converter_data_a.vlodoc.
for form in vlodoc vlodata vlojson svg; do
    mkdir "$work/in-$form"
    (cd "$tests" && find . -type f -name "*.$form" ! -path './fuzz/*' | sed 's|^\./||' | LC_ALL=C sort) |
        while read -r relative; do
            flat=$(printf '%s' "${relative%.*}" | tr '/' '_')
            cp "$tests/$relative" "$work/in-$form/$flat.$form"
            printf '%s %s\n' "$form/$flat" "$relative" >>"$work/names"
        done
done

convert() {
    type="$1" from="$2" to="$3"
    mkdir -p "$work/$to"
    # Refusals are expected for the broken fixtures; they are recorded below, not reported here.
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
        "$program" -C -t "$type" -o "$work/$to" "$work/$from"/* >/dev/null 2>&1
}
# Each form into the other two; the converter writes no file of the type it reads, so a drawing
# comes back to its own form through another one.
for form in vlodoc vlodata vlojson; do
    for type in vlodoc vlodata vlojson; do
        [ "$type" = "$form" ] || convert "$type" "in-$form" "out-$form-$type"
    done
done
convert vlojson in-svg out-svg-vlojson
convert vlojson out-vlojson-vlodoc out-vlojson-vlojson
convert vlodata out-vlodata-vlojson out-vlodata-vlodata
convert vlodoc out-vlodoc-vlojson out-vlodoc-vlodoc

# A drawing that comes without time stamps is stamped with the time of the conversion, and a
# graphic without an identifier is given a new one (and those that refer to it, that one); those
# are the only bytes that may differ from one run to the next. Time stamps are hashed as one
# placeholder and identifiers are numbered in the order they first appear, so that which graphic
# refers to which still counts.
hash_of() {
    perl -0777 -pe 's/\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4}/TIME/g;
                    s/([">])([0-9A-F]{8})(["<])/$1 . ($id{$2} \/\/= "ID" . ++$n) . $3/ge' "$1" |
        sha256sum | cut -d' ' -f1
}

# One line per input and output type: the fixture's path, the type, the fixture's own hash and
# the written file's hash.
{
    for outputs in "$work"/out-*; do
        pair=$(basename "$outputs")
        pair="${pair#out-}"
        form="${pair%-*}" type="${pair#*-}"
        for input in "$work/in-$form"/*; do
            name=$(basename "$input")
            flat="${name%.*}"
            relative=$(awk -v key="$form/$flat" '$1 == key { print $2; exit }' "$work/names")
            output="$outputs/$flat.$type"
            if [ -f "$output" ]; then
                hash=$(hash_of "$output")
            else
                hash=refused
            fi
            printf '%s %s %s %s\n' "$relative" "$type" "$(sha256sum "$input" | cut -c1-16)" "$hash"
        done
    done
} | LC_ALL=C sort >"$work/now"

if [ "$mode" = "--write" ]; then
    cp "$work/now" "$table"
    echo "recorded $(wc -l <"$table") outputs in $table"
    exit 0
fi
# Fixtures added or edited since the table was recorded have no recorded output to match: they
# are named, not failed, until the table is recorded again.
awk 'NR == FNR { recorded[$1 " " $2 " " $3] = 1; next }
     !(($1 " " $2 " " $3) in recorded) { print "not recorded: " $1 " as " $2 }' "$table" "$work/now"
awk 'NR == FNR { now[$1 " " $2 " " $3] = 1; next } ($1 " " $2 " " $3) in now' "$work/now" "$table" >"$work/expected"
awk 'NR == FNR { expected[$1 " " $2 " " $3] = 1; next } ($1 " " $2 " " $3) in expected' "$work/expected" "$work/now" >"$work/compared"
if ! diff -u "$work/expected" "$work/compared"; then
    echo "FAIL: the written bytes of the drawings above changed (- recorded, + now)"
    exit 1
fi
echo "all $(wc -l <"$work/compared") outputs as recorded"
