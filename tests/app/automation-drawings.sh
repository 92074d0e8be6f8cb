#!/bin/sh
# The drawing routes of the automation interface in the real program on the X11 platform (under
# xvfb-run), driven by curl with the token: status, a new drawing whose window appears, the list,
# two pages across, a save that the converter reads back, the named dash patterns, hatches, arrow
# forms and crossover styles a client picks from, an unknown drawing, and bad input that changes nothing.
set -u
program="$1"
. "$(dirname "$0")/automation-rig.sh"

"$program" >"$home/program.log" 2>&1 &
pid=$!
await_server || exit 1

answer=$(api GET /status)
[ "$(status_of "$answer")" = 200 ] || fail "status answered $(status_of "$answer")"
[ "$(json_field "$(body_of "$answer")" '["transport"]')" = tcp ] || fail "status names no tcp transport: $answer"
[ "$(json_field "$(body_of "$answer")" '["port"]')" = "$port" ] || fail "status names another port: $answer"

answer=$(api POST /v1/drawings --data-binary '{"new": true, "name": "Automated Plan"}')
[ "$(status_of "$answer")" = 201 ] || fail "a new drawing answered $answer"
uuid=$(json_field "$(body_of "$answer")" '["uuid"]')
window=$(window_named "Automated Plan") || fail "no window of the new drawing appeared"
[ -n "${window:-}" ] && { xwininfo -id "$window" | grep -q "IsViewable" || fail "the new drawing's window is not viewable"; }

answer=$(api GET /v1/drawings)
body_of "$answer" | grep -q "$uuid" || fail "the list lacks the new drawing: $answer"

answer=$(api PATCH "/v1/drawings/$uuid/pages" --data-binary '{"pagesAcross": 2}')
[ "$(status_of "$answer")" = 200 ] || fail "two pages across answered $answer"
[ "$(json_field "$(body_of "$answer")" '["pagesAcross"]')" = 2 ] || fail "pages across are not 2: $answer"

# Bad input: clear errors, and the pages stay as they are.
for bad in '{"pagesAcross": "3"}' '{"pagesAcross": 3, "margins": {"left": -1}}' '{"pagesDown": 1e999}' '[' '{"paperSize": {"width": 5}}'; do
    answer=$(api PATCH "/v1/drawings/$uuid/pages" --data-binary "$bad")
    case "$(status_of "$answer")" in
    400 | 422) body_of "$answer" | grep -q '"error"' || fail "$bad answered no error text: $answer" ;;
    *) fail "$bad answered $answer" ;;
    esac
done
answer=$(api GET "/v1/drawings/$uuid/pages")
[ "$(json_field "$(body_of "$answer")" '["pagesAcross"]')" = 2 ] || fail "bad input changed the pages: $answer"
answer=$(api POST /v1/drawings --data-binary "{\"path\": \"$home\"}")
[ "$(status_of "$answer")" = 422 ] || fail "opening a folder answered $answer"

answer=$(api POST "/v1/drawings/$uuid/save" --data-binary "{\"path\": \"$home/plan.vlodoc\"}")
[ "$(status_of "$answer")" = 200 ] || fail "the save answered $answer"
[ -f "$home/plan.vlodoc" ] || fail "the save wrote no $home/plan.vlodoc"
window_named "plan.vlodoc" >/dev/null || fail "the saved drawing's window is not named after its file"
mkdir -p "$home/converted"
"$program" -C -t vlojson -o "$home/converted" "$home/plan.vlodoc" >"$home/convert.log" 2>&1 || fail "the converter refused the saved drawing: $(cat "$home/convert.log")"
ls "$home/converted"/*.vlojson >/dev/null 2>&1 || fail "the converter wrote nothing"

# The named dashes are those of the palettes: the factory set in a fresh home.
answer=$(api GET /v1/dash-patterns)
[ "$(status_of "$answer")" = 200 ] || fail "the dash patterns answered $answer"
[ "$(json_field "$(body_of "$answer")" '["dashPatterns"][0] == {"name": "Long Dash", "pattern": [16, 16]}')" = True ] || fail "the first named dash: $answer"
[ "$(json_field "$(body_of "$answer")" '["dashPatterns"][-1]["name"]')" = Dotted ] || fail "the last named dash: $answer"
# The named hatches are the factory drawing's.
answer=$(api GET /v1/hatch-patterns)
[ "$(json_field "$(body_of "$answer")" '["hatchPatterns"] != [] and all(isinstance(n, str) and n for n in v["hatchPatterns"])')" = True ] || fail "the named hatches: $answer"
answer=$(api GET /v1/arrow-forms)
[ "$(json_field "$(body_of "$answer")" '["arrowForms"][::17]')" = "['Solid', 'Swept', 'Open Diamond']" ] || fail "the arrow forms: $answer"
answer=$(api GET /v1/crossover-styles)
[ "$(json_field "$(body_of "$answer")" '["crossoverStyles"][3]["name"]')" = "Hop (Round)" ] || fail "the crossover styles: $answer"
answer=$(curl -s -w '\n%{http_code}' -H "Authorization: Bearer wrong" "$base/v1/dash-patterns")
[ "$(status_of "$answer")" = 401 ] || fail "the dash patterns with a bad token answered $answer"

answer=$(api GET /v1/drawings/00000000-0000-0000-0000-000000000000)
[ "$(status_of "$answer")" = 404 ] || fail "an unknown drawing answered $answer"
answer=$(api POST /v1/drawings/00000000-0000-0000-0000-000000000000/undo)
[ "$(status_of "$answer")" = 404 ] || fail "undo of an unknown drawing answered $answer"

answer=$(api POST "/v1/drawings/$uuid/undo")
[ "$(json_field "$(body_of "$answer")" '["actionName"]')" = "Change Page Setup" ] || fail "undo named another step: $answer"
answer=$(api DELETE "/v1/drawings/$uuid")
[ "$(status_of "$answer")" = 200 ] || fail "closing answered $answer"

kill -TERM "$pid"
wait "$pid"
pid=
[ "$failures" -eq 0 ] && echo "automation drawings: all checks passed"
exit "$failures"
