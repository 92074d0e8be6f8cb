#!/bin/sh
# The canvas view stays behind its interfaces: outside the canvas and the drawing window, code
# reaches it through controller.canvasContext() and controller.canvasWidget(). This fails when a
# file outside src/canvas and src/ui/window includes canvas/CLVDocumentView.h, or when a file of
# a ui room other than window names the class.
# Usage: view-border.sh <src>
set -u
src=$1
status=0

cd "$src" || exit 1

includers=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"canvas/CLVDocumentView\.h"' . \
    | sed 's|^\./||' | grep -vE '^(canvas|ui/window)/' | sort)
if [ -n "$includers" ]; then
    echo "outside the canvas and the drawing window, these include canvas/CLVDocumentView.h:"
    echo "$includers"
    status=1
fi

naming=$(grep -rlw 'CLVDocumentView' ui | grep -v '^ui/window/' | sort)
if [ -n "$naming" ]; then
    echo "ui rooms other than window name CLVDocumentView (take controller.canvasContext()):"
    echo "$naming"
    status=1
fi
exit $status
