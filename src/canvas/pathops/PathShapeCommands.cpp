// Reshaping the selected paths by replacing each with new graphics: reverse, double or halve the
// vertices, smooth, shape or round. Graphics a command does not take are deselected with the
// others and left as they are; only the new graphics end selected.
#include "canvas/pathops/PathShapeCommands.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathConversionRole.h"

#include <algorithm>

namespace velloran {

namespace {

using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// Smooth stands for three menu items at once: smooth, shape and round run the same case and differ
// only in the factor they pass.
enum class PathShape { Reverse, Double, Halve, Smooth };

// The graphic's replacement under the command, none when it does not take it.
GraphicList replacementOf(CLVGraphic &graphic, PathShape shape, double factor)
{
    switch (shape) {
    // The checks are nested so that a missing role, a refusal, a failed copy or a failed reversal
    // all fall through to the empty list, which the caller reads as "not taken". The const cast
    // asks for the role through the const graphic; only the copy is asked for it as something to
    // change.
    case PathShape::Reverse:
        // A path reverses itself in place: a copy takes the reversal, so that the original stays
        // as it was for the undo.
        if (const auto *conversion = static_cast<const CLVGraphic &>(graphic).role<PathConversionRole>(); conversion && conversion->acceptsReversePath())
            if (std::shared_ptr<CLVGraphic> copy = graphic.copyWithZone())
                if (auto *copyConversion = copy->role<PathConversionRole>())
                    if (std::shared_ptr<CLVGraphic> reversed = copyConversion->reversePath())
                        return {reversed};
        return {};
    // The answer may hold several graphics, or none, and is handed on as it comes.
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
    // The factor counts in this case alone; the other commands pass 0 and it goes unread.
    case PathShape::Smooth:
        if (auto *path = graphic.role<PathRole>(); path && graphic.acceptsSmoothPath())
            return path->shapePathWithFactor(factor);
        return {};
    }
    // Reached only by a value outside the four enumerators, and then it means the same as a
    // refusal.
    return {};
}

void replacePaths(CanvasContext &canvas, CanvasCommandFrame &frame, PathShape shape, double factor, const char *stepName)
{
    // A list of its own, taken before the deselection below, so the loop still has the graphics
    // once the selection is empty.
    const GraphicList graphics = frame.orderedSelection();
    frame.endEditing();
    canvas.deselectGraphics(graphics);
    GraphicList made;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const GraphicList replacement = replacementOf(*graphic, shape, factor);
        // The graphic was deselected with the rest above and stays in the drawing as it was.
        if (replacement.empty())
            continue;
        // Reverse and halve yield one graphic at most and go through the one-for-one replacement.
        // Double and smooth go through the list replacement even when they yield a single graphic;
        // if that replacement is refused, its graphics are not collected and so do not end up
        // selected.
        if (replacement.size() == 1 && shape != PathShape::Double && shape != PathShape::Smooth) {
            canvas.commandServices().replaceGraphic(graphic, replacement.front());
        } else if (!canvas.commandServices().replaceGraphicWithGraphics(graphic, replacement)) {
            continue;
        }
        made.insert(made.end(), replacement.begin(), replacement.end());
    }
    // With three paths selected and one refusing, the two replacements are selected here and the
    // third path stays deselected.
    canvas.selectGraphics(made);
    frame.postSelectionDidChange();
    frame.nameStep(stepName);
}

} // namespace

namespace {

// A menu command: the pass, then the offer to Repeat under the main menu item's title.
void pathShapeMenuCommand(CanvasContext &canvas, PathShape shape, double factor, const char *stepName,
                          const char *action, const char *enabler, const char *itemTitle)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    // Repeat is offered after the pass and without looking at its outcome, so a pass that replaced
    // nothing still leaves the command to repeat.
    replacePaths(canvas, frame, shape, factor, stepName);
    frame.offerRepeat(action, enabler, itemTitle);
}

} // namespace

void reversePathMenuAction(CanvasContext &canvas)
{
    pathShapeMenuCommand(canvas, PathShape::Reverse, 0, "Reverse Path", "reversePathMenuAction:",
                         "reversePathMenuActionEnabled:", "Reverse Path");
}

void doubleVerticesMenuAction(CanvasContext &canvas)
{
    pathShapeMenuCommand(canvas, PathShape::Double, 0, "Double Vertices", "doubleVerticesMenuAction:",
                         "doubleVerticesMenuActionEnabled:", "Double Vertices");
}

void halveVerticesMenuAction(CanvasContext &canvas)
{
    pathShapeMenuCommand(canvas, PathShape::Halve, 0, "Halve Vertices", "halveVerticesMenuAction:",
                         "halveVerticesMenuActionEnabled:", "Halve Vertices");
}

// Builds its own frame instead of going through pathShapeMenuCommand, because that one ends by
// offering Repeat under a menu item's title, and a free factor has no such item.
void shapePathWithFactor(CanvasContext &canvas, double factor)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    replacePaths(canvas, frame, PathShape::Smooth, factor, "Smooth Graphic");
}

// The three choices share one step name and one enabler; the action and the title offered to
// Repeat differ, so that Repeat runs the same factor again.
void shapePathMenuAction(CanvasContext &canvas, PathShapeFactor which)
{
    switch (which) {
    case PathShapeFactor::Smooth:
        pathShapeMenuCommand(canvas, PathShape::Smooth, 0.25, "Smooth Graphic", "smoothPathMenuAction:",
                             "shapeMenuActionEnabled:", "Smooth Path");
        break;
    case PathShapeFactor::Shape:
        pathShapeMenuCommand(canvas, PathShape::Smooth, 0.125, "Smooth Graphic", "shapePathMenuAction:",
                             "shapeMenuActionEnabled:", "Shape Path");
        break;
    case PathShapeFactor::Round:
        pathShapeMenuCommand(canvas, PathShape::Smooth, 0, "Smooth Graphic", "roundPathMenuAction:",
                             "shapeMenuActionEnabled:", "Round Path");
        break;
    }
}

// One graphic decides for the whole selection: with a graphic that refuses doubling followed by
// paths A and B, only A is passed to the callback, and B is not looked at. An empty selection, or
// one where none accepts doubling, answers false.
bool pathShapeEnabled(const CanvasContext &canvas, bool (*accepts)(const CLVGraphic &graphic))
{
    for (const std::shared_ptr<CLVGraphic> &graphic : canvas.selectedGraphics())
        if (graphic->acceptsDoubleVertices())
            return accepts(*graphic);
    return false;
}

bool reversePathEnabled(const CanvasContext &canvas)
{
    // Unlike pathShapeEnabled, one graphic that reverses is enough wherever it stands in the
    // selection; an empty selection answers false.
    const auto &selected = canvas.selectedGraphics();
    return std::any_of(selected.begin(), selected.end(), [](const std::shared_ptr<CLVGraphic> &graphic) {
        const auto *conversion = static_cast<const CLVGraphic &>(*graphic).role<PathConversionRole>();
        return conversion && conversion->acceptsReversePath();
    });
}

} // namespace velloran
