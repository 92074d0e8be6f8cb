// Combining two shapes into one outline: union, difference and intersection. The geometry is the
// segment kernel's (geometry/PathCombine); here the operands are chosen, the result's class and
// attributes decided, and the two shapes replaced inside one undo step.
#include "canvas/pathops/PathCombineCommands.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "geometry/PathCombine.h"
#include "geometry/PathEditing.h"
#include "geometry/PathQueries.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/ShapeClassNames.h"

#include "attributes/CLVGraphicStyle.h"

namespace velloran {

namespace {

// The chaining gap without a window: twice the canvas's usual half handle width.
constexpr double kCombineFallbackGap = 8.0;

// Shares ownership of both shapes, so they outlive their removal from the document while a command
// still uses them.
struct CombineOperands {
    std::shared_ptr<CLVGraphic> lower;
    std::shared_ptr<CLVGraphic> upper;
};

// Exactly two graphics, both accepting a combination.
std::optional<CombineOperands> combineOperandsOf(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    // The roles follow list order alone: element 0 becomes lower. combineKeepInside therefore
    // passes the ordered selection, as lower gives the result its place and attributes.
    if (graphics.size() != 2 || !graphics[0] || !graphics[1])
        return std::nullopt;
    if (!graphics[0]->acceptsCombine() || !graphics[1]->acceptsCombine())
        return std::nullopt;
    return CombineOperands{graphics[0], graphics[1]};
}

// The outline the graphic draws; a graphic without a drawing path has none.
BezierPath combineOutlineOf(CLVGraphic &graphic)
{
    // The drawing path role takes precedence over bezPath(). An empty path stands for no outline,
    // which spares the callers an optional.
    auto *drawn = graphic.role<DrawingPathRole>();
    std::optional<BezierPath> path = drawn ? drawn->bezPathForDrawing() : graphic.bezPath();
    return path ? std::move(*path) : BezierPath();
}

// The path graphic whose path and attributes the result takes: the lower shape itself, or the
// member a group stands for.
const CLVBezier *combineAttributeSource(CLVGraphic &lower)
{
    // The pointer is borrowed from lower or from its group's focus graphic and must not outlive
    // them. Null makes combineResultGraphic load null properties instead.
    if (const auto *bezier = lower.role<PathRole>())
        return &bezier->pathGraphic();
    if (auto *group = CLVGroup::asGroup(&lower))
        if (const CLVGraphic *focus = group->focusGraphic(); focus && focus->role<PathRole>())
            return &focus->role<PathRole>()->pathGraphic();
    return nullptr;
}

// Needs a result whose path is set, since it is dereferenced unchecked; combineKeepInside handles
// the missing path before it calls. The graphic is returned outside any layer, and null means none
// could be made.
std::shared_ptr<CLVBezier> combineResultGraphic(CLVGraphic &lower, const CombineResult &result, CLVDocument &document)
{
    // Straight and closed gives a polygon, straight and open a plain path, and anything with
    // curves the general Bezier class, for which the name stays null.
    const char *className = result.straight ? (result.closed ? kCLVPolygonClassName : kCLVPathClassName) : nullptr;
    const CLVGraphicClass *graphicClass =
        className ? graphicClassNamed(QString::fromLatin1(className)) : &CLVBezier::staticGraphicClass();
    // A class name that is not registered falls back to the Bezier class.
    if (!graphicClass)
        graphicClass = &CLVBezier::staticGraphicClass();
    auto made = pathGraphicPointerOf(graphicClass->make ? graphicClass->make() : nullptr);
    if (!made)
        return nullptr;

    // A curved result is promoted as a whole, so straight pieces in it take the curved form as
    // well.
    BezierPath path = result.straight ? *result.path : promoteToCurved(*result.path);
    if (!pathIsExplicitlyClosed(path))
        path.closePath();

    // The source brings its own path and style, so this must run before the winding rule and the
    // combined path are set below, or it would overwrite them.
    if (const CLVBezier *source = combineAttributeSource(lower))
        made->clvinitWithCLVBez(*source);
    else
        made->loadNullProperties();
    // Outlines inside outlines are holes: the result fills by the even-odd rule.
    const std::shared_ptr<const CLVGraphicStyle> style = made->graphicStyle();
    // Styles are shared and immutable, so the rule is changed on a copy that replaces the old one.
    // A style that already fills by even-odd is kept as it is.
    if (!style || style->clvWindingRule() != WindingRule::EvenOdd) {
        CLVMutableGraphicStyle evenOdd = style ? CLVMutableGraphicStyle(*style) : CLVMutableGraphicStyle();
        evenOdd.setCLVWindingRule(WindingRule::EvenOdd);
        made->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(evenOdd));
    }
    // The path carries the same rule as the style. A ray from a point in a hole crosses two
    // outlines, an even count, and stays unfilled; from the ring around it, it crosses one and is
    // filled.
    path.setWindingRule(WindingRule::EvenOdd);
    made->setBezPath(std::move(path));
    made->setGraphicDocument(&document);
    // Comes after the new path is set, so bounds are not kept from the source's path.
    made->invalidateBounds();
    return made;
}

} // namespace

// Goes from the simple tests to the costly one: operands, overlapping bounds, segments, then the
// crossing search. It changes nothing in the document.
bool canCombine(const CanvasContext &canvas)
{
    const std::optional<CombineOperands> operands = combineOperandsOf(canvas.selectedGraphics());
    if (!operands)
        return false;
    const Rect boundsA = operands->lower->hiddenBounds();
    const Rect boundsB = operands->upper->hiddenBounds();
    if (!combineBoundsOverlap(boundsA, boundsB))
        return false;
    const std::optional<CLVBezSegmentList> segmentsA = CLVBezSegment::segmentsForPath(combineOutlineOf(*operands->lower));
    const std::optional<CLVBezSegmentList> segmentsB = CLVBezSegment::segmentsForPath(combineOutlineOf(*operands->upper));
    // An outline that cannot be turned into segments and one that has none are refused alike.
    if (!segmentsA || !segmentsB || segmentsA->empty() || segmentsB->empty())
        return false;
    return combineOutlinesCross(*segmentsA, *segmentsB, combineWatchBox(boundsA, boundsB));
}

bool canDifference(const CanvasContext &canvas)
{
    const std::optional<CombineOperands> operands = combineOperandsOf(canvas.selectedGraphics());
    if (!operands)
        return false;
    // No separate bounds test is needed before this call, as both bounds are handed over with the
    // outlines.
    return combineCanDifference(combineOutlineOf(*operands->lower), operands->lower->hiddenBounds(),
                                combineOutlineOf(*operands->upper), operands->upper->hiddenBounds());
}

// keepInsideA belongs to the lower shape and keepInsideB to the upper. The operand and bounds
// tests are repeated here rather than left to canCombine, and a failed one returns before editing
// is ended or anything is changed.
void combineKeepInside(CanvasContext &canvas, bool keepInsideA, bool keepInsideB)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    const std::optional<CombineOperands> operands = combineOperandsOf(frame.orderedSelection());
    if (!operands)
        return;
    const std::shared_ptr<CLVGraphic> &lower = operands->lower;
    const std::shared_ptr<CLVGraphic> &upper = operands->upper;
    const Rect boundsA = lower->hiddenBounds();
    const Rect boundsB = upper->hiddenBounds();
    if (!combineBoundsOverlap(boundsA, boundsB))
        return;
    frame.endEditing();

    // The distance within which pieces of outline are still chained together.
    const double gap = canvas.controller() ? 2 * canvas.halfKnobWidth() : kCombineFallbackGap;
    // The geometry is finished before the document changes, so the branches below only decide how
    // to replace the shapes.
    const CombineResult result = combineOutlines(combineOutlineOf(*lower), combineOutlineOf(*upper),
                                                 CombineKeep{keepInsideA, keepInsideB}, combineWatchBox(boundsA, boundsB), gap);
    CLVDocument &document = frame.document();
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    // Happens, for instance, when a Difference has an upper shape that covers the whole lower one.
    // Each shape's layer is activated in turn, since the two may lie in different layers.
    if (!result.path) {
        // Nothing of either shape remains: both go, and undo brings them back.
        frame.activateLayerOf(*lower);
        editContextOf(document).removeGraphic(lower);
        frame.activateLayerOf(*upper);
        editContextOf(document).removeGraphic(upper);
        frame.restoreLayers();
        canvas.commandServices().deselectAll();
        frame.releaseSyncs();
        frame.postGraphicDidChange(canvas.notificationSender());
        return;
    }
    // Made while the lower shape is still in place, because its attributes are read from it.
    const std::shared_ptr<CLVBezier> made = combineResultGraphic(*lower, result, document);
    if (!made)
        return;
    // The shapes' texts stay, freed, rather than leave with the shapes they were bound to.
    canvas.commandServices().disconnectTextFromSelection();
    // The place in the layer is what the result takes over, so without a layer there is nothing to
    // replace.
    if (lower->graphicLayer()) {
        frame.activateLayerOf(*lower);
        // Read before the removal and used before the upper shape goes. With lower at 1 and upper
        // at 3, the result lands at 1 and the upper shape is removed afterwards.
        const Index index = lower->graphicLayerIndex();
        editContextOf(document).removeGraphic(lower);
        documentContextOf(document).insertGraphic(made, index);
        if (upper->graphicLayer()) {
            frame.activateLayerOf(*upper);
            editContextOf(document).removeGraphic(upper);
        }
        frame.restoreLayers();
        // Must follow the freeing of the texts above, which works on the selection.
        canvas.commandServices().deselectAll();
        canvas.selectGraphic(made);
    }
    frame.releaseSyncs();
    frame.postGraphicDidChange(&document);
}

namespace {

// combineKeepInside names no step, so that happens here, in a second frame opened after the first
// has ended. The one name serves as both step name and Repeat title.
void runCombineCommand(CanvasContext &canvas, CombineKeep keep, const char *action, const char *enabler,
                       const char *name)
{
    combineKeepInside(canvas, keep.insideA, keep.insideB);
    // A combination that could not run still names the step and offers itself again.
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    frame.nameStep(name);
    frame.offerRepeat(action, enabler, name);
}

} // namespace

void combineUnion(CanvasContext &canvas)
{
    runCombineCommand(canvas, kCombineUnion, "combineUnion:", "combineMenuActionEnabled:", "Union");
}

void combineDifference(CanvasContext &canvas)
{
    // Difference passes an enabler of its own, whereas Union and Intersection share one.
    runCombineCommand(canvas, kCombineDifference, "combineDifference:", "differenceMenuActionEnabled:", "Difference");
}

void combineIntersection(CanvasContext &canvas)
{
    runCombineCommand(canvas, kCombineIntersection, "combineIntersection:", "combineMenuActionEnabled:", "Intersection");
}

} // namespace velloran
