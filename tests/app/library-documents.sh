#!/bin/sh
# Library files opened from the command line in the real program on the X11 platform (under
# xvfb-run), driven by curl: a JSON library of two rectangles, written here by hand, is one of
# the program's library documents and the automation interface lists its two elements; a
# truncated library opens with its message and, after the program quits, holds the same bytes.
set -u
program="$1"
. "$(dirname "$0")/automation-rig.sh"

library_uuid=0B5E55ED-0000-4000-8000-0000000000AA
cat > "$home/shapes.vlojsonlib" <<JSON
{
	"DisplayMode":	"Element",
	"Serialization":	"Flat",
	"LibCollection":	{
		"ClassElement":	"CLVLibCollectionElement",
		"uuid":	"$library_uuid",
		"LibElements":	[
			{
				"ClassElement":	"CLVLibGraphicElement",
				"NameElement":	"Wide",
				"uuid":	"0B5E55ED-0000-4000-8000-0000000000A1",
				"GraphicElement":	{
					"Class":	"CLVRectangle",
					"Bounds":	"{{0, 0}, {60, 20}}"
				}
			},
			{
				"ClassElement":	"CLVLibGraphicElement",
				"NameElement":	"Tall",
				"uuid":	"0B5E55ED-0000-4000-8000-0000000000A2",
				"GraphicElement":	{
					"Class":	"CLVRectangle",
					"Bounds":	"{{0, 0}, {20, 60}}"
				}
			}
		]
	}
}
JSON
head -c 200 "$home/shapes.vlojsonlib" > "$home/broken.vlojsonlib"
cp "$home/broken.vlojsonlib" "$home/broken.expected"

"$program" "$home/shapes.vlojsonlib" "$home/broken.vlojsonlib" >"$home/program.log" 2>&1 &
pid=$!
await_server || exit 1

# The library of the command line is listed, with its two elements, as its palette shows it.
library_listed() {
    api GET /v1/libraries | grep -q "$1"
}
wait_until 20 library_listed "$library_uuid" ||
    fail "the command line's library is not listed: $(api GET /v1/libraries)"
answer=$(api GET "/v1/libraries/$library_uuid/elements")
[ "$(status_of "$answer")" = 200 ] || fail "the library's elements answered $answer"
[ "$(json_field "$(body_of "$answer")" '[0]["nameElement"], v[1]["nameElement"], len(v)')" = "('Wide', 'Tall', 2)" ] \
    || fail "the library's elements read $answer"
answer=$(api POST /v1/libraries --data-binary "{\"path\": \"$home/shapes.vlojsonlib\"}")
[ "$(status_of "$answer")" = 200 ] || fail "opening the open library again answered $answer"
[ "$(json_field "$(body_of "$answer")" '["elementsCount"]')" = 2 ] || fail "the library reopened reads $answer"

# The truncated library is refused by the interface with why, and said at launch.
answer=$(api POST /v1/libraries --data-binary "{\"path\": \"$home/broken.vlojsonlib\"}")
[ "$(status_of "$answer")" = 422 ] || fail "opening the truncated library answered $answer"
body_of "$answer" | grep -q 'could not be read' || fail "the truncated library gave no clear reason: $answer"
grep -q 'broken.vlojsonlib' "$home/program.log" || fail "the truncated library was not said: $(cat "$home/program.log")"

kill -TERM "$pid"
wait "$pid"
pid=
cmp -s "$home/broken.vlojsonlib" "$home/broken.expected" || fail "the truncated library was written over"
cmp -s "$home/shapes.vlojsonlib" "$home/broken.expected" && fail "the library was lost"
[ "$failures" -eq 0 ] && echo "library documents: all checks passed"
exit "$failures"
