// The context menu's node items on the vertex under the menu's point: Split, Drop, Halve, Remove
// and Delete. The menu sets their enabled states itself; a command that finds nothing there does
// nothing.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/pathops/BezierNodeCommands.h"

namespace velloran {

namespace {

const CanvasCommandEntry kNodeCommands[] = {
    {"splitBezierNode:", [](CLVDocumentView &view, QObject *) { splitBezierNode(canvasContextOf(view)); }},
    {"dropBezierNode:", [](CLVDocumentView &view, QObject *) { dropBezierNode(canvasContextOf(view)); }},
    {"halveBezierNode:", [](CLVDocumentView &view, QObject *) { halveBezierNode(canvasContextOf(view)); }},
    {"removeBezierNode:", [](CLVDocumentView &view, QObject *) { removeBezierNode(canvasContextOf(view)); }},
    {"deleteBezierNode:", [](CLVDocumentView &view, QObject *) { deleteBezierNode(canvasContextOf(view)); }},
};

} // namespace

CanvasCommandSet nodeCommands()
{
    return kNodeCommands;
}

} // namespace velloran
