// Reshaping the selected paths by replacing each with new graphics: reverse, double or halve the
// vertices, smooth, shape or round. Graphics a command does not take are deselected with the
// others and left as they are; only the new graphics end selected.
#include "canvas/CLVDocumentView.h"

#include "canvas/arrange/CanvasOrient.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathConversionRole.h"

namespace velloran {

namespace {

enum class PathShape { Reverse, Double, Halve, Smooth };

// The graphic's replacement under the command, none when it does not take it.
CLVDocumentView::GraphicList replacementOf(CLVGraphic &graphic, PathShape shape, double factor)
{
    switch (shape) {
    case PathShape::Reverse:
        // A path reverses itself in place: a copy takes the reversal, so that the original stays
        // as it was for the undo.
        if (const auto *conversion = static_cast<const CLVGraphic &>(graphic).role<PathConversionRole>(); conversion && conversion->acceptsReversePath())
            if (std::shared_ptr<CLVGraphic> copy = graphic.copyWithZone())
                if (auto *copyConversion = copy->role<PathConversionRole>())
                    if (std::shared_ptr<CLVGraphic> reversed = copyConversion->reversePath())
                        return {reversed};
        return {};
    case PathShape::Double:
        if (auto *path = graphic.role<PathRole>())
            return path->doubleVertices();
        return {};
    case PathShape::Halve:
        if (graphic.acceptsHalveVertices())
            if (auto *bezier = graphic.role<PathRole>())
                if (std::shared_ptr<CLVGraphic> halved = bezier->halveVertices())
                    return {halved};
        return {};
    case PathShape::Smooth:
        if (auto *path = graphic.role<PathRole>(); path && graphic.acceptsSmoothPath())
            return path->shapePathWithFactor(factor);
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
        } else if (!replaceGraphicWithGraphics(canvasContextOf(view), graphic, replacement)) {
            continue;
        }
        made.insert(made.end(), replacement.begin(), replacement.end());
    }
    view.selectGraphics(made);
    frame.postSelectionDidChange();
    frame.nameStep(stepName);
}

} // namespace

namespace {

// A menu command: the pass, then the offer to Repeat under the main menu item's title.
void pathShapeMenuCommand(CLVDocumentView &view, PathShape shape, double factor, const char *stepName,
                          const char *action, const char *enabler, const char *itemTitle)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument())
        return;
    replacePaths(view, frame, shape, factor, stepName);
    frame.offerRepeat(action, enabler, itemTitle);
}

} // namespace

void CLVDocumentView::reversePathMenuAction()
{
    pathShapeMenuCommand(*this, PathShape::Reverse, 0, "Reverse Path", "reversePathMenuAction:",
                         "reversePathMenuActionEnabled:", "Reverse Path");
}

void CLVDocumentView::doubleVerticesMenuAction()
{
    pathShapeMenuCommand(*this, PathShape::Double, 0, "Double Vertices", "doubleVerticesMenuAction:",
                         "doubleVerticesMenuActionEnabled:", "Double Vertices");
}

void CLVDocumentView::halveVerticesMenuAction()
{
    pathShapeMenuCommand(*this, PathShape::Halve, 0, "Halve Vertices", "halveVerticesMenuAction:",
                         "halveVerticesMenuActionEnabled:", "Halve Vertices");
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
    switch (which) {
    case PathShapeFactor::Smooth:
        pathShapeMenuCommand(*this, PathShape::Smooth, 0.25, "Smooth Graphic", "smoothPathMenuAction:",
                             "shapeMenuActionEnabled:", "Smooth Path");
        break;
    case PathShapeFactor::Shape:
        pathShapeMenuCommand(*this, PathShape::Smooth, 0.125, "Smooth Graphic", "shapePathMenuAction:",
                             "shapeMenuActionEnabled:", "Shape Path");
        break;
    case PathShapeFactor::Round:
        pathShapeMenuCommand(*this, PathShape::Smooth, 0, "Smooth Graphic", "roundPathMenuAction:",
                             "shapeMenuActionEnabled:", "Round Path");
        break;
    }
}

bool CLVDocumentView::pathShapeEnabled(bool (*accepts)(const CLVGraphic &graphic)) const
{
    for (const std::shared_ptr<CLVGraphic> &graphic : selectedGraphics())
        if (graphic->acceptsDoubleVertices())
            return accepts(*graphic);
    return false;
}

} // namespace velloran
