// Reshaping the selected paths by replacing each with new graphics: reverse, double or halve the
// vertices, smooth, shape or round. Graphics a command does not take are deselected with the
// others and left as they are; only the new graphics end selected.
#include "canvas/CLVDocumentView.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVBezier.h"

namespace velloran {

namespace {

enum class PathShape { Reverse, Double, Halve, Smooth };

// The graphic's replacement under the command, none when it does not take it.
CLVDocumentView::GraphicList replacementOf(CLVGraphic &graphic, PathShape shape, double factor)
{
    switch (shape) {
    case PathShape::Reverse:
        if (graphic.acceptsReversePath())
            if (std::shared_ptr<CLVGraphic> reversed = graphic.reversePath())
                return {reversed};
        return {};
    case PathShape::Double:
        if (dynamic_cast<CLVBezier *>(&graphic))
            return graphic.doubleVertices();
        return {};
    case PathShape::Halve:
        if (graphic.acceptsHalveVertices())
            if (auto *bezier = dynamic_cast<CLVBezier *>(&graphic))
                if (std::shared_ptr<CLVGraphic> halved = bezier->halveVertices())
                    return {halved};
        return {};
    case PathShape::Smooth:
        if (graphic.acceptsSmoothPath())
            return graphic.shapePathWithFactor(factor);
        return {};
    }
    return {};
}

void replacePaths(CLVDocumentView &view, CanvasCommandFrame &frame, PathShape shape, double factor, const char *stepName)
{
    const CLVDocumentView::GraphicList graphics = frame.orderedSelection();
    frame.endEditing();
    view.deselectGraphics(graphics);
    CLVDocumentView::GraphicList made;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const CLVDocumentView::GraphicList replacement = replacementOf(*graphic, shape, factor);
        if (replacement.empty())
            continue;
        if (replacement.size() == 1 && shape != PathShape::Double && shape != PathShape::Smooth) {
            view.replaceGraphic(graphic, replacement.front());
        } else if (!view.replaceGraphicWithGraphics(graphic, replacement)) {
            continue;
        }
        made.insert(made.end(), replacement.begin(), replacement.end());
    }
    view.selectGraphics(made);
    frame.postSelectionDidChange();
    frame.nameStep(stepName);
}

} // namespace

void CLVDocumentView::reversePathMenuAction()
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    replacePaths(*this, frame, PathShape::Reverse, 0, "Reverse Path");
    frame.offerRepeat("reversePathMenuAction:", "reversePathMenuActionEnabled:", "Reverse Path");
}

void CLVDocumentView::doubleVerticesMenuAction()
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    replacePaths(*this, frame, PathShape::Double, 0, "Double Vertices");
    frame.offerRepeat("doubleVerticesMenuAction:", "doubleVerticesMenuActionEnabled:", "Double Vertices");
}

void CLVDocumentView::halveVerticesMenuAction()
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    replacePaths(*this, frame, PathShape::Halve, 0, "Halve Vertices");
    frame.offerRepeat("halveVerticesMenuAction:", "halveVerticesMenuActionEnabled:", "Halve Vertices");
}

void CLVDocumentView::shapePathWithFactor(double factor)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    replacePaths(*this, frame, PathShape::Smooth, factor, "Smooth Graphic");
}

void CLVDocumentView::shapePathMenuAction(PathShapeFactor which)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    switch (which) {
    case PathShapeFactor::Smooth:
        replacePaths(*this, frame, PathShape::Smooth, 0.25, "Smooth Graphic");
        frame.offerRepeat("smoothPathMenuAction:", "shapeMenuActionEnabled:", "Smooth Path");
        break;
    case PathShapeFactor::Shape:
        replacePaths(*this, frame, PathShape::Smooth, 0.125, "Smooth Graphic");
        frame.offerRepeat("shapePathMenuAction:", "shapeMenuActionEnabled:", "Shape Path");
        break;
    case PathShapeFactor::Round:
        replacePaths(*this, frame, PathShape::Smooth, 0, "Smooth Graphic");
        frame.offerRepeat("roundPathMenuAction:", "shapeMenuActionEnabled:", "Round Path");
        break;
    }
}

bool CLVDocumentView::pathShapeEnabled(bool (CLVGraphic::*accepts)() const) const
{
    for (const std::shared_ptr<CLVGraphic> &graphic : selectedGraphics())
        if (graphic->acceptsDoubleVertices())
            return (graphic.get()->*accepts)();
    return false;
}

} // namespace velloran
