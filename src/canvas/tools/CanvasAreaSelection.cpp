/*
 * Runs the two area drags as sessions that share the canvas's rubber-band overlay, which holds the
 * current outline and the graphics caught so far. Each pointer step marks the old look for
 * redrawing, replaces the outline, tests the selectable graphics against it, brings the caught
 * list into line and marks the new look. The selection of graphics is left alone until the
 * release, when the caught list is applied inside one undo group and the overlay is emptied. Node
 * selection differs: with the node edit tool the rectangle changes it at each step.
 */
#include "canvas/tools/CanvasAreaSelection.h"

#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/tools/CanvasToolTracking.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVNode.h"
#include "model/hosts/GraphicRoles.h"
#include "platform/ModifierFlags.h"
#include "platform/UndoManager.h"
#include "model/roles/KnobEditingRole.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/MoveServiceRoles.h"


#include <algorithm>

namespace velloran {

namespace {

// The lasso ignores pointer positions this close to its start, in steps of two half handles.
constexpr double kLassoStartDeadZoneFraction = 0.1;

// Falls back to the arrow tool when there is no window control, or when its palette does not have
// the action tool role.
int areaActionTool(const CanvasContext &context)
{
    const CanvasWindowControl *window = context.windowControl();
    const auto *tools = window ? dynamic_cast<const CanvasActionToolRole *>(window->toolPalette()) : nullptr;
    return tools ? tools->toolPalletTool() : kArrowActionTool;
}

// Feeds the document's tape read-out the pointer during an area drag.
void feedAreaCursorTape(CanvasContext &context, Point point)
{
    if (context.cursorTracking().showCursorTape())
        context.cursorTracking().loadCursorTapePoint(point);
}

// The last cursor slot steps of both area drags: the anchor goes, slot 0 follows the mouse.
void finishAreaCursors(CanvasContext &context, Point fallback)
{
    context.cursorTracking().clearCursor(1);
    context.cursorTracking().checkAndUpdateCursor(
        0, context.graphicViewHost().mouseLocationOutsideOfEventStream().value_or(fallback));
}

// Empties the list and the path together, since the sessions read them as a pair. Anything that
// must be redrawn or selected from them has to be taken before this call.
void clearAreaOverlay(CanvasContext &context)
{
    CanvasOverlays &overlays = context.overlays();
    overlays.rubberbandGraphics.clear();
    overlays.rubberbandPath.removeAllPoints();
}

// The selection changes of an area's mouse-up are one undo group of their own: the automatic
// group would close on a queued call, which a later tracking loop could run at any time.
class AreaUndoGroup {
public:
    // Without a document there is no undo manager, and the group then does nothing at either end.
    explicit AreaUndoGroup(CanvasContext &context)
        : undo_(context.document() ? &context.document()->undoManager() : nullptr)
    {
        if (undo_) {
            // The automatic group is closed before the new one opens, so that the area's changes
            // do not land inside it.
            undo_->closeEventGroup();
            undo_->beginUndoGrouping();
        }
    }
    ~AreaUndoGroup()
    {
        // Ending the group here pairs it with the constructor on every way out of the scope.
        if (undo_)
            undo_->endUndoGrouping();
    }
    // A copy would end the same undo group a second time.
    AreaUndoGroup(const AreaUndoGroup &) = delete;
    AreaUndoGroup &operator=(const AreaUndoGroup &) = delete;

private:
    UndoManager *undo_;
};

} // namespace

void invalidateRubberbandGraphics(CanvasContext &context, const CanvasAreaGraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // Auto-dimensions connected to a graphic are drawn outside its own bounds, so they are
        // marked separately.
        for (const std::shared_ptr<CLVGraphic> &connected : graphic->connectedGraphics()) {
            if (connected && connected->role<AutoDimensionRole>())
                context.setMarksNeedDisplayInRect(connected->selectedBounds());
        }
        context.setMarksNeedDisplayInRect(graphic->selectedBounds());
    }
}

void rubberbandSelectNodesWithGraphics(CanvasContext &context, const CanvasAreaGraphicList &graphics, const Rect &rect,
                                       std::uint64_t modifierFlags)
{
    if (graphics.empty())
        return;
    // With Shift held this pass is skipped, and nodes selected earlier stay even when they lie
    // outside the rectangle.
    if (!(modifierFlags & kShiftKeyModifierFlag)) {
        // Works on a copy, because deselectNode changes the very collection being walked.
        const std::vector<CLVNode> selected(context.selection().selectedNodes().begin(), context.selection().selectedNodes().end());
        for (const CLVNode &node : selected) {
            const auto owner = std::find_if(graphics.begin(), graphics.end(), [&](const std::shared_ptr<CLVGraphic> &g) {
                return g->graphicTag() == node.graphicTagNode();
            });
            // The owner test comes first: the knob's position can only be asked of a graphic that
            // was found.
            if (owner == graphics.end() || !rectContainsPoint(rect, (*owner)->pointForKnob(node.knobNode())))
                context.selection().deselectNode(node);
        }
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto *editing = graphic->role<KnobEditingRole>();
        if (!editing)
            continue;
        // The list handed to the role starts as the current node selection and is read afresh for
        // each graphic, so it includes what the graphics before it added. Only additions are
        // carried back below; a node the role took out of the list would stay selected.
        std::vector<CLVNode> nodes(context.selection().selectedNodes().begin(), context.selection().selectedNodes().end());
        editing->selectNodes(nodes, rect);
        for (const CLVNode &node : nodes) {
            if (!context.selection().selectedNode(node))
                context.selection().selectNode(node);
        }
    }
}

namespace {

// The rectangle: its outline and what it catches follow the pointer; at the release the caught
// graphics join the selection or leave it.
class RubberbandSession final : public CanvasToolDragSession {
public:
    RubberbandSession(CanvasContext &context, const CanvasEvent &mouseDown, CanvasAreaTest test)
        : CanvasToolDragSession(context, mouseDown, true), test_(test),
          start_(context.documentPointFromWindow(mouseDown.locationInWindow)),
          w_(context.drawing().rubberBandRectStrokeWidth()), tool_(areaActionTool(context)),
          flatness_(BezierPath().flatness())
    {
    }

private:
    // Cursor slot 1 holds the fixed corner of the band, while slot 0 follows the pointer in step.
    void began() override { context().cursorTracking().checkAndUpdateCursor(1, start_); }
    [[nodiscard]] bool takesModifierChanges() const override { return true; }
    void held() override { finishAreaCursors(context(), start_); }

    void step(const CanvasEvent &event) override
    {
        CanvasContext &canvas = context();
        CanvasOverlays &overlays = canvas.overlays();
        const Point point = context().trackedPointFromEvent(event);
        feedAreaCursorTape(canvas, point);
        canvas.cursorTracking().checkAndUpdateCursor(0, point);
        // The pointer is back on the exact start, so there is no rectangle to test. What was drawn
        // is marked for redrawing first, as the outline and the list are gone once the overlay is
        // cleared.
        if (point == start_) {
            if (!overlays.rubberbandPath.isEmpty()) {
                canvas.setMarksNeedDisplayInRect(rectInset(oldRect_, -2 * w_, -2 * w_));
                invalidateRubberbandGraphics(canvas, overlays.rubberbandGraphics);
            }
            clearAreaOverlay(canvas);
            // A band dragged back out to the same rectangle must be tested again.
            oldRect_ = kZeroRect;
            return;
        }
        const Rect rect = rectFromPoints(start_, point);
        // An unchanged rectangle would catch the same graphics, so the costly tests are skipped.
        if (rect == oldRect_)
            return;
        // The negative inset grows the rectangle to take in the stroke: at a stroke width of 1 the
        // redrawn area reaches 2 beyond the band on each side. This and the next line must run
        // before the overlay changes, or graphics that drop out of the band would keep their old
        // preview.
        canvas.setMarksNeedDisplayInRect(rectInset(oldRect_, -2 * w_, -2 * w_));
        invalidateRubberbandGraphics(canvas, overlays.rubberbandGraphics);
        overlays.rubberbandPath = BezierPath::withRect(rect);
        // The tests fill a fresh list, which is then merged into the overlay so that graphics
        // still caught keep their places.
        CanvasAreaGraphicList found;
        graphicsCaughtByArea(test_, canvas.onScreen().selectableGraphics(), overlays.rubberbandPath, flatness_, found);
        addGraphicsConservingOrder(found, overlays.rubberbandGraphics);
        // Uses the list just merged, so without Shift the nodes of a graphic that has left the
        // band are dropped in the same step.
        if (tool_ == kNodeEditActionTool)
            rubberbandSelectNodesWithGraphics(canvas, overlays.rubberbandGraphics, rect, event.modifierFlags);
        canvas.setMarksNeedDisplayInRect(rectInset(rect, -2 * w_, -2 * w_));
        // The second pass covers the graphics that have just come into the band.
        invalidateRubberbandGraphics(canvas, overlays.rubberbandGraphics);
        oldRect_ = rect;
    }

    void ended(const CanvasEvent &up) override
    {
        (void)up;
        CanvasContext &canvas = context();
        CanvasOverlays &overlays = canvas.overlays();
        // A copy, so the selection calls below work on a list of their own and not on the shared
        // overlay.
        const CanvasAreaGraphicList caught = overlays.rubberbandGraphics;
        {
            AreaUndoGroup group(canvas);
            if (canvas.docViewFlag(kSelectionSubtractsBit)) {
                // Graphics leave the selection one at a time, so syncing is held off around the
                // loop. The push and the pop test the same pointer and so stay paired.
                SyncHoldOffRole *hold = canvas.syncHoldOff();
                if (hold)
                    hold->pushHoldOffSync(HoldOffLevel::Full);
                for (const std::shared_ptr<CLVGraphic> &graphic : caught)
                    canvas.selection().deselectGraphicAction(graphic);
                if (hold)
                    hold->popHoldOffSync();
            } else if (!caught.empty()) {
                // An empty catch makes no selection call at all.
                canvas.selection().selectGraphics(caught);
            }
        }
        // A zero rectangle means that no band is showing, as after a click without a drag or a
        // return to the start.
        if (oldRect_ != kZeroRect)
            canvas.setMarksNeedDisplayInRect(rectInset(oldRect_, -2 * w_, -2 * w_));
        clearAreaOverlay(canvas);
        finishAreaCursors(canvas, start_);
    }

    CanvasAreaTest test_;
    Point start_;
    double w_;
    int tool_;
    double flatness_;
    // The rectangle last drawn and tested; the zero rectangle stands for none.
    Rect oldRect_ = kZeroRect;
};

// The free lasso: the outline grows by each pointer position beyond the dead zone of its start.
class LassoSession final : public CanvasToolDragSession {
public:
    // Reads the document without a check, so a session may only be built once the document is
    // known to exist, as freeLassoSelectWithEvent makes sure.
    LassoSession(CanvasContext &context, const CanvasEvent &mouseDown, CanvasAreaTest test)
        : CanvasToolDragSession(context, mouseDown, false), test_(test),
          start_(context.documentPointFromWindow(mouseDown.locationInWindow)),
          step_(2 * canvasHalfHandleWidth(context)),
          // The zoom's flatness is handed to the tests; nothing process-wide changes, since
          // loading threads flatten paths at the same time.
          flatness_(context.document()->flatnessFromZoom()),
          lasso_(start_, canvasHalfHandleWidth(context))
    {
        // The overlay has an outline before the first step, so redrawLasso always has a path to
        // take bounds from.
        context.overlays().rubberbandPath = lasso_.path();
    }

private:
    // Marks the outline and the caught graphics as the overlay holds them now, so step calls it
    // once before the change and once after it.
    void redrawLasso()
    {
        CanvasOverlays &overlays = context().overlays();
        context().setMarksNeedDisplayInRect(rectInset(overlays.rubberbandPath.bounds(), -step_, -step_));
        for (const std::shared_ptr<CLVGraphic> &graphic : overlays.rubberbandGraphics)
            context().setMarksNeedDisplayInRect(graphic->selectedBounds());
    }

    void step(const CanvasEvent &event) override
    {
        CanvasContext &canvas = context();
        CanvasOverlays &overlays = canvas.overlays();
        const Point point = context().trackedPointFromEvent(event);
        feedAreaCursorTape(canvas, point);
        // With a half handle of 4 the step is 8, and positions within 0.8 of the start are passed
        // over. The rule also holds later in the drag, when the pointer comes back to the start.
        // Written as a negated comparison, it skips a NaN distance too.
        if (!(pointDistance(point, start_) > step_ * kLassoStartDeadZoneFraction))
            return;
        redrawLasso();
        lasso_.growByPoint(point);
        // The path comes closed from the lasso, so the tests see a complete area while the user is
        // still drawing.
        overlays.rubberbandPath = lasso_.path();
        CanvasAreaGraphicList found;
        graphicsCaughtByArea(test_, canvas.onScreen().selectableGraphics(), overlays.rubberbandPath, flatness_, found);
        addGraphicsConservingOrder(found, overlays.rubberbandGraphics);
        redrawLasso();
        canvas.cursorTracking().checkAndUpdateCursor(0, point);
    }

    void ended(const CanvasEvent &up) override
    {
        (void)up;
        CanvasContext &canvas = context();
        CanvasOverlays &overlays = canvas.overlays();
        // Copied for the same reason as in the rectangle's release: the overlay's list is shared
        // and is emptied below.
        const CanvasAreaGraphicList caught = overlays.rubberbandGraphics;
        {
            AreaUndoGroup group(canvas);
            if (canvas.docViewFlag(kSelectionSubtractsBit))
                canvas.selection().deselectGraphicsAction(caught);
            else
                canvas.selection().selectGraphicsAction(caught);
        }
        // Has to come before the overlay is cleared, as the bounds are those of the path it still
        // holds.
        canvas.setMarksNeedDisplayInRect(rectInset(overlays.rubberbandPath.bounds(), -step_, -step_));
        clearAreaOverlay(canvas);
    }

    CanvasAreaTest test_;
    Point start_;
    double step_;
    double flatness_;
    // Built from start_, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    CanvasLassoOutline lasso_;
};

} // namespace

void rubberbandSelectWithEvent(CanvasContext &context, const CanvasEvent &mouseDown, CanvasAreaTest test)
{
    // Both are checked before the session is made, since its constructor and steps rely on them;
    // otherwise the mouse-down starts nothing.
    if (context.document() && context.controller())
        CanvasToolDragSession::begin(std::make_shared<RubberbandSession>(context, mouseDown, test));
}

void freeLassoSelectWithEvent(CanvasContext &context, const CanvasEvent &mouseDown, CanvasAreaTest test)
{
    if (context.document() && context.controller())
        CanvasToolDragSession::begin(std::make_shared<LassoSession>(context, mouseDown, test));
}

} // namespace velloran
