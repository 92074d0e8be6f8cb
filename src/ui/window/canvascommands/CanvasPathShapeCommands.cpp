// Tools > Flip's path items: reverse, double and halve the vertices, smooth, round and shape the
// selected paths. Each offers itself to Repeat; its enabler asks the first selected graphic that
// can double its vertices.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/PathConversionRole.h"

namespace velloran {

namespace {

using Shape = CLVDocumentView::PathShapeFactor;

template <bool (CLVGraphic::*Accepts)() const>
bool pathShapeAccepted(CLVDocumentView &view, QAction *)
{
    return view.pathShapeEnabled([](const CLVGraphic &graphic) { return (graphic.*Accepts)(); });
}

bool reverseAccepted(CLVDocumentView &view, QAction *)
{
    return view.pathShapeEnabled([](const CLVGraphic &graphic) {
        const auto *conversion = graphic.role<PathConversionRole>();
        return conversion && conversion->acceptsReversePath();
    });
}

template <Shape Which>
void performPathShape(CLVDocumentView &view, QObject *)
{
    view.shapePathMenuAction(Which);
}

const CanvasCommandEntry kPathShapeCommands[] = {
    {"reversePathMenuAction:", [](CLVDocumentView &view, QObject *) { view.reversePathMenuAction(); },
     reverseAccepted, "reversePathMenuActionEnabled:"},
    {"doubleVerticesMenuAction:", [](CLVDocumentView &view, QObject *) { view.doubleVerticesMenuAction(); },
     pathShapeAccepted<&CLVGraphic::acceptsDoubleVertices>, "doubleVerticesMenuActionEnabled:"},
    {"halveVerticesMenuAction:", [](CLVDocumentView &view, QObject *) { view.halveVerticesMenuAction(); },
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
