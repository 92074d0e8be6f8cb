// The context menu's node items on one vertex of a free Bezier path: drop, halve, remove, delete
// and split. Each runs after the menu closed and finds its target again from the stored hit
// point; every miss (no single path under the point, another kind of graphic, no vertex there)
// ends the command silently.
#include "canvas/pathops/BezierNodeCommands.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "foundation/LocalizedStrings.h"
#include "geometry/PathEditing.h"
#include "geometry/PathNodeDeletion.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/path/PathSwaps.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/variants/CLVQuadraticBezier.h"
#include "model/shapes/CLVPath.h"
#include "platform/UndoManager.h"

#include <algorithm>

namespace velloran {

namespace {

// The first element index a node under a point answers.
constexpr Index kFirstVertexKnob = 9;

// Owning the path keeps it alive while a command swaps or removes it from the drawing.
struct NodeTarget {
    std::shared_ptr<CLVBezier> path;
    Index element = 0;
};

// Works from the stored hit point on each call, so it sees the drawing as it is when the command
// runs, not as it was when the menu opened.
std::optional<NodeTarget> nodeTargetAtHitPoint(CanvasContext &canvas)
{
    const Point hit = canvas.menuState().contextMenuHitPoint();
    const CanvasContext::GraphicList under = canvas.graphicsUnderPoint(hit);
    if (under.size() != 1 || !under.front()->graphicClass().plainPath)
        return std::nullopt;
    auto path = pathGraphicPointerOf(under.front());
    if (!path)
        return std::nullopt;
    const Index knob = path->nodeUnderPoint(hit);
    if (knob == 0)
        return std::nullopt;
    // Knob 9 is element 0 and knob 12 is element 3. Knobs 1 to 8 come out negative and are refused
    // below, as is an index past the last element.
    const Index element = knob - kFirstVertexKnob;
    if (element < 0 || element >= path->path().elementCount())
        return std::nullopt;
    return NodeTarget{std::move(path), element};
}

// Shared course of the single-node commands: the change is made on a copy of the path, and the
// swap receives both the new and the old path so that undo can restore the latter. The swap is
// made even if the change altered nothing.
void changeNode(CanvasContext &canvas, void (*change)(BezierPath &, Index), const char *stepName)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    const std::optional<NodeTarget> target = nodeTargetAtHitPoint(canvas);
    if (!target)
        return;
    const BezierPath old = target->path->path();
    BezierPath changed = old;
    change(changed, target->element);
    swapWithUndoCLVBezier(frame.document(), target->path, changed, old);
    frame.undoManager().setActionName(clvLocalizedString(QString::fromLatin1(stepName)));
}

// In a path of 5 elements these are 0 and 4; in a path of one element, 0 is both ends.
bool atPathEnd(const BezierPath &path, Index element)
{
    return element == 0 || element + 1 >= path.elementCount();
}

// The class of a part of a split path by the highest order it holds: 0 straight, 1 quadratic,
// 2 cubic. The curved parts of a continuous path, whose joins stay smooth, are continuous again.
const CLVGraphicClass &splitPartClass(unsigned order, const CLVGraphic &source)
{
    // Classes are compared by address, so the source must be of exactly one of these two kinds. A
    // quadratic part of a CLVContinuousBezier thus becomes a CLVQuadContinuousBezier, whereas from
    // any other source it becomes a CLVQuadraticBezier.
    const CLVGraphicClass &kind = source.graphicClass();
    const bool continuous = &kind == &CLVQuadContinuousBezier::staticGraphicClass()
                            || &kind == &CLVContinuousBezier::staticGraphicClass();
    if (order == 0)
        return CLVPath::staticGraphicClass();
    if (order == 1)
        return continuous ? CLVQuadContinuousBezier::staticGraphicClass() : CLVQuadraticBezier::staticGraphicClass();
    return continuous ? CLVContinuousBezier::staticGraphicClass() : CLVBezier::staticGraphicClass();
}

} // namespace

void dropBezierNode(CanvasContext &canvas)
{
    changeNode(canvas, dropElementAtIndex, "Drop Bezier Node");
}

void halveBezierNode(CanvasContext &canvas)
{
    // At the first element nothing is halved; the swap is still registered.
    changeNode(canvas, [](BezierPath &path, Index i) { if (i > 0) halveElementAtIndex(path, i); }, "Halve Bezier Segment");
}

void removeBezierNode(CanvasContext &canvas)
{
    // An end element has a neighbour on one side only, so it is dropped; removal is kept for
    // elements between two others.
    changeNode(canvas, [](BezierPath &path, Index i) {
        if (atPathEnd(path, i))
            dropElementAtIndex(path, i);
        else
            removeElementAtIndex(path, i);
    }, "Change Bezier Segment");
}

void deleteBezierNode(CanvasContext &canvas)
{
    // Differs from removeBezierNode in the call for inner elements alone; the ends and the step
    // name are the same.
    changeNode(canvas, [](BezierPath &path, Index i) {
        if (atPathEnd(path, i))
            dropElementAtIndex(path, i);
        else
            deleteElementAtIndex(path, i);
    }, "Change Bezier Segment");
}

void splitBezierNode(CanvasContext &canvas)
{
    if (!canvas.document())
        return;
    // No frame is open yet: the split opens its own, and a miss ends here before one exists.
    if (const std::optional<NodeTarget> target = nodeTargetAtHitPoint(canvas))
        splitBezierAtElement(canvas, target->path, target->element);
}

// Replaces the path by its two parts. Everything that can fail is tried first, so each false
// return leaves the drawing unchanged.
bool splitBezierAtElement(CanvasContext &canvas, const std::shared_ptr<CLVBezier> &path, Index element)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument() || !path)
        return false;
    const CLVBezier &source = *path;
    unsigned orderA = 0;
    unsigned orderB = 0;
    std::vector<BezierPath> parts = splitAtVertex(source.path(), element, &orderA, &orderB);
    if (parts.size() != 2)
        return false;
    // Read while the path is still in its layer, because the parts are to go in where it was.
    const Index place = source.graphicLayerIndex();
    if (place == kNotFound)
        return false;
    std::vector<std::shared_ptr<CLVGraphic>> inserted;
    const unsigned orders[2] = {orderA, orderB};
    for (std::size_t k = 0; k < 2; ++k) {
        const CLVGraphicClass &kind = splitPartClass(orders[k], source);
        std::shared_ptr<CLVGraphic> made = kind.make ? kind.make() : nullptr;
        auto part = pathGraphicPointerOf(made);
        if (!part)
            return false;
        // The part first takes over the source's state, then gets its own half of the path. The
        // order matters, since initialising from the source afterwards could bring back the whole
        // path; the bounds are invalidated to match the new half.
        part->clvinitWithCLVBez(source);
        part->setBezPath(std::move(parts[k]));
        part->invalidateBounds();
        inserted.push_back(std::move(part));
    }
    // Text contained in the path is copied once and follows both parts in the list, so it is
    // inserted and selected with them.
    if (const std::shared_ptr<CLVGraphic> text = source.textContained())
        if (std::shared_ptr<CLVGraphic> copy = text->copyWithZone())
            inserted.push_back(std::move(copy));
    // Removal and insertion happen under one hold, with the source's layer active; layers are
    // restored before the syncs are released, and the selection comes last.
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    frame.activateLayerOf(source);
    const std::shared_ptr<CLVGraphic> removed = path;
    frame.document().removeGraphic(removed);
    insertGraphicsAtKeyIndex(canvas, inserted, place);
    frame.restoreLayers();
    frame.releaseSyncs();
    canvas.selectGraphics(inserted);
    return true;
}

// Answers false with a beep when nodes are selected but none can be dropped, and false silently
// when there is no document, node or selected graphic.
bool deleteSelectedNodes(CanvasContext &canvas)
{
    CLVDocument *document = canvas.document();
    CanvasCommandServices &services = canvas.commandServices();
    const std::span<const CLVNode> selectedNodes = services.selectedNodes();
    if (!document || selectedNodes.empty() || canvas.selectedGraphics().empty())
        return false;
    // The paths that hold a deletable selected node, each once, in the order first found.
    const std::span<const std::shared_ptr<CLVGraphic>> selected = canvas.selectedGraphics();
    // Copied because the span belongs to the canvas, not to this function.
    const std::vector<std::shared_ptr<CLVGraphic>> selection(selected.begin(), selected.end());
    std::vector<std::shared_ptr<CLVBezier>> targets;
    for (const CLVNode &node : selectedNodes) {
        CLVGraphic *found = nullptr;
        for (const std::shared_ptr<CLVGraphic> &graphic : selection)
            if ((found = graphic->graphicWithTag(node.graphicTagNode())))
                break;
        auto *path = found ? found->role<PathRole>() : nullptr;
        if (!path || !path->acceptsDropVertex(node.knobNode()))
            continue;
        // Shares ownership of the graphic while pointing at its path object. Equality compares
        // that pointer, so several nodes of one path yield one target.
        std::shared_ptr<CLVBezier> held(found->shared_from_this(), &path->pathGraphic());
        if (held && std::find(targets.begin(), targets.end(), held) == targets.end())
            targets.push_back(std::move(held));
    }
    if (targets.empty()) {
        services.beep();
        return false;
    }
    // Copied before the deselection below, which would otherwise take away the nodes the loop
    // still needs.
    const std::vector<CLVNode> nodes(selectedNodes.begin(), selectedNodes.end());
    document->updateChangeCount();
    // The step keeps the name the node deselection gives it.
    services.deselectAllNodes();
    std::vector<PathSegmentRecord> buffer;
    std::vector<Index> knobs;
    for (const std::shared_ptr<CLVBezier> &path : targets) {
        const BezierPath old = path->path();
        // Sized from the path: 10 elements give 10 * 80 + 4000 = 4800 bytes, turned into a number
        // of records and rounded up by one. The buffer is reused, so a smaller path after a larger
        // one needs no new allocation.
        const std::size_t bytes = std::size_t(old.elementCount()) * 80 + 4000;
        buffer.reserve(bytes / sizeof(PathSegmentRecord) + 1);
        knobs.clear();
        // Gathers each selected knob of this path, including those acceptsDropVertex() refused;
        // one accepted knob was enough to make the path a target.
        for (const CLVNode &node : nodes)
            if (node.graphicTagNode() == path->graphicTag())
                knobs.push_back(node.knobNode());
        // Without a result the path stays as it is and the loop goes on; the function still
        // answers true.
        if (std::optional<BezierPath> changed = pathDeletingNodes(old, knobs, buffer))
            swapWithUndoCLVBezier(*document, path, *changed, old);
    }
    return true;
}

} // namespace velloran
