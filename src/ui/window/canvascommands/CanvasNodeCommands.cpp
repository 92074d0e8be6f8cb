// The context menu's node items on the vertex under the menu's point: Split, Drop, Halve, Remove
// and Delete. The menu sets their enabled states itself; a command that finds nothing there does
// nothing.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"

namespace velloran {

namespace {

const CanvasCommandEntry kNodeCommands[] = {
    {"splitBezierNode:", [](CLVDocumentView &view, QObject *) { view.splitBezierNode(); }},
    {"dropBezierNode:", [](CLVDocumentView &view, QObject *) { view.dropBezierNode(); }},
    {"halveBezierNode:", [](CLVDocumentView &view, QObject *) { view.halveBezierNode(); }},
    {"removeBezierNode:", [](CLVDocumentView &view, QObject *) { view.removeBezierNode(); }},
    {"deleteBezierNode:", [](CLVDocumentView &view, QObject *) { view.deleteBezierNode(); }},
};

} // namespace

CanvasCommandSet nodeCommands()
{
    return kNodeCommands;
}

} // namespace velloran
