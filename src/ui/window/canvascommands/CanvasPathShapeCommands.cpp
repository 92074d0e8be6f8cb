// Tools > Flip's path items: reverse, double and halve the vertices, smooth, round and shape the
// selected paths. Each offers itself to Repeat; its enabler asks the first selected graphic that
// can double its vertices, and Reverse Path's whether a selected graphic reverses.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/pathops/PathShapeCommands.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/PathConversionRole.h"

namespace velloran {

namespace {

using Shape = PathShapeFactor;

template <bool (CLVGraphic::*Accepts)() const>
bool pathShapeAccepted(CLVDocumentView &view, QAction *)
{
    return pathShapeEnabled(canvasContextOf(view), [](const CLVGraphic &graphic) { return (graphic.*Accepts)(); });
}

bool reverseAccepted(CLVDocumentView &view, QAction *)
{
    return reversePathEnabled(canvasContextOf(view));
}

template <Shape Which>
void performPathShape(CLVDocumentView &view, QObject *)
{
    shapePathMenuAction(canvasContextOf(view), Which);
}

const CanvasCommandEntry kPathShapeCommands[] = {
    {"reversePathMenuAction:", [](CLVDocumentView &view, QObject *) { reversePathMenuAction(canvasContextOf(view)); },
     reverseAccepted, "reversePathMenuActionEnabled:"},
    {"doubleVerticesMenuAction:", [](CLVDocumentView &view, QObject *) { doubleVerticesMenuAction(canvasContextOf(view)); },
     pathShapeAccepted<&CLVGraphic::acceptsDoubleVertices>, "doubleVerticesMenuActionEnabled:"},
    {"halveVerticesMenuAction:", [](CLVDocumentView &view, QObject *) { halveVerticesMenuAction(canvasContextOf(view)); },
     pathShapeAccepted<&CLVGraphic::acceptsHalveVertices>, "halveVerticesMenuActionEnabled:"},
    {"smoothPathMenuAction:", performPathShape<Shape::Smooth>, pathShapeAccepted<&CLVGraphic::acceptsSmoothPath>,
     "shapeMenuActionEnabled:"},
    {"shapePathMenuAction:", performPathShape<Shape::Shape>, pathShapeAccepted<&CLVGraphic::acceptsSmoothPath>,
     "shapeMenuActionEnabled:"},
    {"roundPathMenuAction:", performPathShape<Shape::Round>, pathShapeAccepted<&CLVGraphic::acceptsSmoothPath>,
     "shapeMenuActionEnabled:"},
};

} // namespace

CanvasCommandSet pathShapeCommands()
{
    return kPathShapeCommands;
}

} // namespace velloran
