#include "canvas/tools/CanvasAreaSelection.h"

#include "canvas/CanvasActionTool.h"
#include "canvas/CanvasToolPalette.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/tools/CanvasToolTracking.h"
#include "canvas/tracking/CanvasGestures.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVNode.h"
#include "model/hosts/GraphicRoles.h"
#include "platform/EventTracking.h"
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
    if (view.showCursorTape())
        view.loadCursorTapePoint(point);
}

// The last cursor slot steps of both area drags: the anchor goes, slot 0 follows the mouse.
void finishAreaCursors(CLVDocumentView &view, Point fallback)
{
    view.clearCursor(1);
    view.checkAndUpdateCursor(0, view.mouseLocationOutsideOfEventStream().value_or(fallback));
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
        const std::vector<CLVNode> selected(view.selectedNodes().begin(), view.selectedNodes().end());
        for (const CLVNode &node : selected) {
            const auto owner = std::find_if(graphics.begin(), graphics.end(), [&](const std::shared_ptr<CLVGraphic> &g) {
                return g->graphicTag() == node.graphicTagNode();
            });
            if (owner == graphics.end() || !rectContainsPoint(rect, (*owner)->pointForKnob(node.knobNode())))
                view.deselectNode(node);
        }
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto *editing = graphic->role<KnobEditingRole>();
        if (!editing)
            continue;
        std::vector<CLVNode> nodes(view.selectedNodes().begin(), view.selectedNodes().end());
        editing->selectNodes(nodes, rect);
        for (const CLVNode &node : nodes) {
            if (!view.selectedNode(node))
                view.selectNode(node);
        }
    }
}

void rubberbandSelectWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown, CanvasAreaTest test)
{
    CanvasToolTracking tracking(view);
    if (!tracking.ready())
        return;
    CLVDocumentController *controller = &tracking.controller();
    const Point start = view.convertPointFromWindow(mouseDown.locationInWindow);
    const double w = view.drawing().rubberBandRectStrokeWidth();
    const int tool = areaActionTool(view);
    const double flatness = BezierPath().flatness();
    CanvasOverlays &overlays = view.drawing().overlays();
    Rect oldRect = kZeroRect;

    if (!tracking.open())
        return;
    tracking.source()->startPeriodicEvents(kPressAndHoldDelaySeconds, kAutoscrollSlowPeriodSeconds);
    std::optional<TrackedMouseEvent> event = tracking.next(kLeftMouseUpMask | kLeftMouseDraggedMask | kPeriodicMask);
    tracking.source()->stopPeriodicEvents();
    if (!tracking.viewAlive())
        return;
    if (event && event->isPeriodic()) {
        tracking.close();
        if (CanvasMenuPresenter *menus = view.gestures().menuPresenter())
            menus->popUpContextMenu(mouseDown);
        if (tracking.viewAlive())
            finishAreaCursors(view, start);
        return;
    }
    view.checkAndUpdateCursor(1, start);
    CanvasAreaGraphicList found;
    while (event && !event->isMouseUp()) {
        const Point point = view.checkEdgesAndGetPointFromEvent(*event);
        feedAreaCursorTape(view, point);
        view.checkAndUpdateCursor(0, point);
        if (point == start) {
            if (!overlays.rubberbandPath.isEmpty()) {
                view.setMarksNeedDisplayInRect(rectInset(oldRect, -2 * w, -2 * w));
                invalidateRubberbandGraphics(view, overlays.rubberbandGraphics);
            }
            clearAreaOverlay(view);
            // A band dragged back out to the same rectangle must be tested again.
            oldRect = kZeroRect;
        } else {
            const Rect rect = rectFromPoints(start, point);
            if (rect != oldRect) {
                view.setMarksNeedDisplayInRect(rectInset(oldRect, -2 * w, -2 * w));
                invalidateRubberbandGraphics(view, overlays.rubberbandGraphics);
                overlays.rubberbandPath = BezierPath::withRect(rect);
                found.clear();
                graphicsCaughtByArea(test, view.onScreen().selectableGraphics(), overlays.rubberbandPath, flatness, found);
                addGraphicsConservingOrder(found, overlays.rubberbandGraphics);
                if (tool == kNodeEditActionTool)
                    rubberbandSelectNodesWithGraphics(view, overlays.rubberbandGraphics, rect, event->modifierFlags);
                view.setMarksNeedDisplayInRect(rectInset(rect, -2 * w, -2 * w));
                invalidateRubberbandGraphics(view, overlays.rubberbandGraphics);
                oldRect = rect;
            }
        }
        event = tracking.next(kLeftMouseUpMask | kLeftMouseDraggedMask | kFlagsChangedMask);
        if (!tracking.viewAlive())
            return;
    }
    tracking.close();
    const CanvasAreaGraphicList caught = overlays.rubberbandGraphics;
    {
        AreaUndoGroup group(view);
        if (view.docViewFlag(kSelectionSubtractsBit)) {
            controller->pushHoldOffSync(HoldOffLevel::Full);
            for (const std::shared_ptr<CLVGraphic> &graphic : caught)
                view.deselectGraphicAction(graphic);
            controller->popHoldOffSync();
        } else if (!caught.empty()) {
            view.selectGraphics(caught);
        }
    }
    if (oldRect != kZeroRect)
        view.setMarksNeedDisplayInRect(rectInset(oldRect, -2 * w, -2 * w));
    clearAreaOverlay(view);
    finishAreaCursors(view, start);
}

void freeLassoSelectWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown, CanvasAreaTest test)
{
    CanvasToolTracking tracking(view);
    if (!tracking.ready())
        return;
    CLVDocument *document = &tracking.document();
    CLVDocumentController *controller = &tracking.controller();
    const Point start = view.convertPointFromWindow(mouseDown.locationInWindow);
    const double h = controller->graphicHalfHandleWidth();
    const double step = 2 * h;
    // The zoom's flatness is handed to the tests; nothing process-wide changes, since loading
    // threads flatten paths at the same time.
    const double flatness = document->flatnessFromZoom();
    CanvasOverlays &overlays = view.drawing().overlays();
    CanvasLassoOutline lasso(start, h);
    overlays.rubberbandPath = lasso.path();
    const auto redrawLasso = [&] {
        view.setMarksNeedDisplayInRect(rectInset(overlays.rubberbandPath.bounds(), -step, -step));
        for (const std::shared_ptr<CLVGraphic> &graphic : overlays.rubberbandGraphics)
            view.setMarksNeedDisplayInRect(graphic->selectedBounds());
    };

    tracking.open();
    std::optional<TrackedMouseEvent> event = tracking.next();
    CanvasAreaGraphicList found;
    while (tracking.viewAlive() && event && !event->isMouseUp()) {
        const Point point = view.checkEdgesAndGetPointFromEvent(*event);
        feedAreaCursorTape(view, point);
        if (pointDistance(point, start) > step * kLassoStartDeadZoneFraction) {
            redrawLasso();
            lasso.growByPoint(point);
            overlays.rubberbandPath = lasso.path();
            found.clear();
            graphicsCaughtByArea(test, view.onScreen().selectableGraphics(), overlays.rubberbandPath, flatness, found);
            addGraphicsConservingOrder(found, overlays.rubberbandGraphics);
            redrawLasso();
            view.checkAndUpdateCursor(0, point);
        }
        event = tracking.next();
    }
    if (!tracking.viewAlive())
        return;
    tracking.close();
    const CanvasAreaGraphicList caught = overlays.rubberbandGraphics;
    {
        AreaUndoGroup group(view);
        if (view.docViewFlag(kSelectionSubtractsBit))
            view.deselectGraphicsAction(caught);
        else
            view.selectGraphicsAction(caught);
    }
    view.setMarksNeedDisplayInRect(rectInset(overlays.rubberbandPath.bounds(), -step, -step));
    clearAreaOverlay(view);
}

} // namespace velloran
