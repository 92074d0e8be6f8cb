#!/bin/sh
# The PDF fixtures of the capture tests are written by hand in hand/ (no cross-reference table,
# no stream lengths); qpdf tidies each into the file of the same name here, with a sound table.
# Run from anywhere after changing a file in hand/.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for source in "$here"/hand/*.pdf; do
  qpdf --qdf --object-streams=disable --deterministic-id "$source" "$here/$(basename "$source")" || [ $? -eq 3 ]
done
