#!/bin/sh
# The canvas view stays behind its interfaces: outside the canvas and the drawing window, code
# reaches it through controller.canvasContext() and controller.canvasWidget(). This fails when a
# file outside src/canvas and src/ui/window includes canvas/CLVDocumentView.h, or when a file of
# a ui room other than window names the class. The rooms' files that still name it (taking the
# view from the window's triad) are listed below; a listed file that no longer names it fails
# too, so that the list only shrinks.
# Usage: view-border.sh <src>
set -u
src=$1
status=0

still_naming='
ui/WindowServices.h
ui/menus/palettes/DocumentWindowMenuAdapter.cpp
ui/palettes/ArrangeToolActions.cpp
ui/palettes/ArrangeToolActions.h
ui/palettes/tools/CLVSelectionTools.cpp
ui/palettes/tools/CLVSelectionTools.h
ui/toolbar/CLVZoomToolbarMenuItem.cpp
ui/toolbar/ToolbarCanvasTarget.cpp
ui/toolbar/ToolbarCanvasTarget.h
ui/toolbar/ToolbarChoiceHost.h
ui/toolbar/WindowToolbarHost.cpp
ui/toolbar/WindowToolbarHost.h
ui/toolbar/picks/CLVColorPickToolbarView.cpp
ui/toolbar/picks/CLVGradientPickToolbarView.cpp
ui/toolbar/picks/CLVPatternPickToolbarView.cpp
ui/toolbar/picks/GradientPickCanvasAction.cpp
ui/toolbar/picks/GradientPickCanvasAction.h
ui/toolbar/picks/PatternPickCanvasActions.cpp
ui/toolbar/picks/PatternPickCanvasActions.h
ui/toolbar/picks/TextColorPickCanvasActions.cpp
ui/toolbar/picks/TextColorPickCanvasActions.h
ui/touchbar/CLVTouchBar.cpp
ui/touchbar/CLVTouchBar.h
ui/touchbar/TouchBarController.cpp
'

cd "$src" || exit 1

includers=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"canvas/CLVDocumentView\.h"' . \
    | sed 's|^\./||' | grep -vE '^(canvas|ui/window)/' | sort)
if [ -n "$includers" ]; then
    echo "outside the canvas and the drawing window, these include canvas/CLVDocumentView.h:"
    echo "$includers"
    status=1
fi

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
grep -rlw 'CLVDocumentView' ui | grep -v '^ui/window/' | sort > "$work/naming"
echo "$still_naming" | sed '/^$/d' | sort > "$work/listed"
new=$(comm -23 "$work/naming" "$work/listed")
gone=$(comm -13 "$work/naming" "$work/listed")
if [ -n "$new" ]; then
    echo "ui rooms other than window name CLVDocumentView (take controller.canvasContext()):"
    echo "$new"
    status=1
fi
if [ -n "$gone" ]; then
    echo "no longer name CLVDocumentView: strike them from the list in $0:"
    echo "$gone"
    status=1
fi
exit $status
