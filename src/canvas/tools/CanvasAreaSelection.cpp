#include "canvas/tools/CanvasAreaSelection.h"

#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/tools/CanvasToolTracking.h"
#include "canvas/tracking/CanvasGestures.h"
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


#include <algorithm>

namespace velloran {

namespace {

// The lasso ignores pointer positions this close to its start, in steps of two half handles.
constexpr double kLassoStartDeadZoneFraction = 0.1;

int areaActionTool(const CLVDocumentView &view)
{
    const CLVDocumentController *controller = view.graphicController();
    const auto *tools = controller ? dynamic_cast<const CanvasActionToolRole *>(controller->toolPalette()) : nullptr;
    return tools ? tools->toolPalletTool() : kArrowActionTool;
}

// Feeds the document's tape read-out the pointer during an area drag.
void feedAreaCursorTape(CLVDocumentView &view, Point point)
{
    if (view.cursorTracking().showCursorTape())
        view.cursorTracking().loadCursorTapePoint(point);
}

// The last cursor slot steps of both area drags: the anchor goes, slot 0 follows the mouse.
void finishAreaCursors(CLVDocumentView &view, Point fallback)
{
    view.cursorTracking().clearCursor(1);
    view.cursorTracking().checkAndUpdateCursor(0, view.mouseLocationOutsideOfEventStream().value_or(fallback));
}

void clearAreaOverlay(CLVDocumentView &view)
{
    CanvasOverlays &overlays = view.drawing().overlays();
    overlays.rubberbandGraphics.clear();
    overlays.rubberbandPath.removeAllPoints();
}

// The selection changes of an area's mouse-up are one undo group of their own: the automatic
// group would close on a queued call, which a later tracking loop could run at any time.
class AreaUndoGroup {
public:
    explicit AreaUndoGroup(CLVDocumentView &view)
        : undo_(view.graphicDocument() ? &view.graphicDocument()->undoManager() : nullptr)
    {
        if (undo_) {
            undo_->closeEventGroup();
            undo_->beginUndoGrouping();
        }
    }
    ~AreaUndoGroup()
    {
        if (undo_)
            undo_->endUndoGrouping();
    }
    AreaUndoGroup(const AreaUndoGroup &) = delete;
    AreaUndoGroup &operator=(const AreaUndoGroup &) = delete;

private:
    UndoManager *undo_;
};

} // namespace

void invalidateRubberbandGraphics(CLVDocumentView &view, const CanvasAreaGraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        for (const std::shared_ptr<CLVGraphic> &connected : graphic->connectedGraphics()) {
            if (connected && connected->role<AutoDimensionRole>())
                view.setMarksNeedDisplayInRect(connected->selectedBounds());
        }
        view.setMarksNeedDisplayInRect(graphic->selectedBounds());
    }
}

void rubberbandSelectNodesWithGraphics(CLVDocumentView &view, const CanvasAreaGraphicList &graphics, const Rect &rect,
                                       std::uint64_t modifierFlags)
{
    if (graphics.empty())
        return;
    if (!(modifierFlags & kShiftKeyModifierFlag)) {
        const std::vector<CLVNode> selected(view.selection().selectedNodes().begin(), view.selection().selectedNodes().end());
        for (const CLVNode &node : selected) {
            const auto owner = std::find_if(graphics.begin(), graphics.end(), [&](const std::shared_ptr<CLVGraphic> &g) {
                return g->graphicTag() == node.graphicTagNode();
            });
            if (owner == graphics.end() || !rectContainsPoint(rect, (*owner)->pointForKnob(node.knobNode())))
                view.selection().deselectNode(node);
        }
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto *editing = graphic->role<KnobEditingRole>();
        if (!editing)
            continue;
        std::vector<CLVNode> nodes(view.selection().selectedNodes().begin(), view.selection().selectedNodes().end());
        editing->selectNodes(nodes, rect);
        for (const CLVNode &node : nodes) {
            if (!view.selection().selectedNode(node))
                view.selection().selectNode(node);
        }
    }
}

namespace {

// The rectangle: its outline and what it catches follow the pointer; at the release the caught
// graphics join the selection or leave it.
class RubberbandSession final : public CanvasToolDragSession {
public:
    RubberbandSession(CLVDocumentView &view, const CanvasEvent &mouseDown, CanvasAreaTest test)
        : CanvasToolDragSession(view, mouseDown, true), test_(test),
          start_(view.convertPointFromWindow(mouseDown.locationInWindow)), w_(view.drawing().rubberBandRectStrokeWidth()),
          tool_(areaActionTool(view)), flatness_(BezierPath().flatness())
    {
    }

private:
    void began() override { context().cursorTracking().checkAndUpdateCursor(1, start_); }
    [[nodiscard]] bool takesModifierChanges() const override { return true; }
    void held() override { finishAreaCursors(view(), start_); }

    void step(const CanvasEvent &event) override
    {
        CLVDocumentView &view = this->view();
        CanvasOverlays &overlays = view.drawing().overlays();
        const Point point = context().trackedPointFromEvent(event);
        feedAreaCursorTape(view, point);
        view.cursorTracking().checkAndUpdateCursor(0, point);
        if (point == start_) {
            if (!overlays.rubberbandPath.isEmpty()) {
                view.setMarksNeedDisplayInRect(rectInset(oldRect_, -2 * w_, -2 * w_));
                invalidateRubberbandGraphics(view, overlays.rubberbandGraphics);
            }
            clearAreaOverlay(view);
            // A band dragged back out to the same rectangle must be tested again.
            oldRect_ = kZeroRect;
            return;
        }
        const Rect rect = rectFromPoints(start_, point);
        if (rect == oldRect_)
            return;
        view.setMarksNeedDisplayInRect(rectInset(oldRect_, -2 * w_, -2 * w_));
        invalidateRubberbandGraphics(view, overlays.rubberbandGraphics);
        overlays.rubberbandPath = BezierPath::withRect(rect);
        CanvasAreaGraphicList found;
        graphicsCaughtByArea(test_, view.onScreen().selectableGraphics(), overlays.rubberbandPath, flatness_, found);
        addGraphicsConservingOrder(found, overlays.rubberbandGraphics);
        if (tool_ == kNodeEditActionTool)
            rubberbandSelectNodesWithGraphics(view, overlays.rubberbandGraphics, rect, event.modifierFlags);
        view.setMarksNeedDisplayInRect(rectInset(rect, -2 * w_, -2 * w_));
        invalidateRubberbandGraphics(view, overlays.rubberbandGraphics);
        oldRect_ = rect;
    }

    void ended(const CanvasEvent &up) override
    {
        (void)up;
        CLVDocumentView &view = this->view();
        CanvasOverlays &overlays = view.drawing().overlays();
        const CanvasAreaGraphicList caught = overlays.rubberbandGraphics;
        {
            AreaUndoGroup group(view);
            if (view.docViewFlag(kSelectionSubtractsBit)) {
                controller().pushHoldOffSync(HoldOffLevel::Full);
                for (const std::shared_ptr<CLVGraphic> &graphic : caught)
                    view.selection().deselectGraphicAction(graphic);
                controller().popHoldOffSync();
            } else if (!caught.empty()) {
                view.selection().selectGraphics(caught);
            }
        }
        if (oldRect_ != kZeroRect)
            view.setMarksNeedDisplayInRect(rectInset(oldRect_, -2 * w_, -2 * w_));
        clearAreaOverlay(view);
        finishAreaCursors(view, start_);
    }

    CanvasAreaTest test_;
    Point start_;
    double w_;
    int tool_;
    double flatness_;
    Rect oldRect_ = kZeroRect;
};

// The free lasso: the outline grows by each pointer position beyond the dead zone of its start.
class LassoSession final : public CanvasToolDragSession {
public:
    LassoSession(CLVDocumentView &view, const CanvasEvent &mouseDown, CanvasAreaTest test)
        : CanvasToolDragSession(view, mouseDown, false), test_(test),
          start_(view.convertPointFromWindow(mouseDown.locationInWindow)),
          step_(2 * view.graphicController()->graphicHalfHandleWidth()),
          // The zoom's flatness is handed to the tests; nothing process-wide changes, since
          // loading threads flatten paths at the same time.
          flatness_(view.graphicDocument()->flatnessFromZoom()),
          lasso_(start_, view.graphicController()->graphicHalfHandleWidth())
    {
        view.drawing().overlays().rubberbandPath = lasso_.path();
    }

private:
    void redrawLasso()
    {
        CanvasOverlays &overlays = context().overlays();
        view().setMarksNeedDisplayInRect(rectInset(overlays.rubberbandPath.bounds(), -step_, -step_));
        for (const std::shared_ptr<CLVGraphic> &graphic : overlays.rubberbandGraphics)
            view().setMarksNeedDisplayInRect(graphic->selectedBounds());
    }

    void step(const CanvasEvent &event) override
    {
        CLVDocumentView &view = this->view();
        CanvasOverlays &overlays = view.drawing().overlays();
        const Point point = context().trackedPointFromEvent(event);
        feedAreaCursorTape(view, point);
        if (!(pointDistance(point, start_) > step_ * kLassoStartDeadZoneFraction))
            return;
        redrawLasso();
        lasso_.growByPoint(point);
        overlays.rubberbandPath = lasso_.path();
        CanvasAreaGraphicList found;
        graphicsCaughtByArea(test_, view.onScreen().selectableGraphics(), overlays.rubberbandPath, flatness_, found);
        addGraphicsConservingOrder(found, overlays.rubberbandGraphics);
        redrawLasso();
        view.cursorTracking().checkAndUpdateCursor(0, point);
    }

    void ended(const CanvasEvent &up) override
    {
        (void)up;
        CLVDocumentView &view = this->view();
        CanvasOverlays &overlays = view.drawing().overlays();
        const CanvasAreaGraphicList caught = overlays.rubberbandGraphics;
        {
            AreaUndoGroup group(view);
            if (view.docViewFlag(kSelectionSubtractsBit))
                view.selection().deselectGraphicsAction(caught);
            else
                view.selection().selectGraphicsAction(caught);
        }
        view.setMarksNeedDisplayInRect(rectInset(overlays.rubberbandPath.bounds(), -step_, -step_));
        clearAreaOverlay(view);
    }

    CanvasAreaTest test_;
    Point start_;
    double step_;
    double flatness_;
    CanvasLassoOutline lasso_;
};

} // namespace

void rubberbandSelectWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown, CanvasAreaTest test)
{
    if (view.graphicDocument() && view.graphicController())
        CanvasToolDragSession::begin(std::make_shared<RubberbandSession>(view, mouseDown, test));
}

void freeLassoSelectWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown, CanvasAreaTest test)
{
    if (view.graphicDocument() && view.graphicController())
        CanvasToolDragSession::begin(std::make_shared<LassoSession>(view, mouseDown, test));
}

} // namespace velloran
