// The move of the selection: one modal drag that moves the selected graphics live, snapped and
// constrained, duplicated first with Option, scrolled near the window's edges, and recorded as
// the undo step "Move".
#include "canvas/tracking/CanvasGestures.h"

#include "canvas/CanvasTape.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/drag/CanvasDragImage.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "canvas/tracking/GridPairMoveRole.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/EventTracking.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Drawn around the drag image so that its antialiased edge goes with it.
constexpr double kDragImageRepaintOutset = 2.5;
// The tape point and the extra repaint of a cancelled move sit this far below the start bounds.
constexpr double kCancelledRepaintOffset = 1.5;

// Undoes what the move set up, on every path out of the loop.
class MoveCleanup {
public:
    // The hold-off pushed here is popped in the destructor, so the two stay paired whichever
    // return the move takes.
    MoveCleanup(CLVDocumentView &view, CLVDocumentController &controller) : view_(&view), controller_(&controller)
    {
        controller_->pushHoldOffSync(HoldOffLevel::Attributes);
    }
    // The order matters: connections are unlocked and the drag image removed first, then the
    // after-move work runs, and the hold-off is popped last so that removing originals still falls
    // under it. The view is tested because it may have gone during the modal loop.
    ~MoveCleanup()
    {
        if (connectionLocked_)
            clearMoveConnectionLocksWithGraphics(lockedGraphics_);
        if (view_) {
            view_->setKnobsHidden(false);
            clearDragImage();
        }
        if (afterMove_)
            afterMove_();
        controller_->popHoldOffSync();
    }
    MoveCleanup(const MoveCleanup &) = delete;
    MoveCleanup &operator=(const MoveCleanup &) = delete;

    // Keeps its own copy of the list. The move later replaces its list with the duplicates, but
    // the locks must be cleared on the graphics that received them.
    void lockConnections(const CanvasGraphicList &graphics)
    {
        lockedGraphics_ = graphics;
        connectionLocked_ = setMoveConnectionLocksWithGraphics(graphics);
    }
    void setAfterMove(std::function<void()> work) { afterMove_ = std::move(work); }
    void clearDragImage()
    {
        // The area is computed from the image and its point, so it is marked before both are
        // reset.
        CanvasOverlays &overlays = view_->drawing().overlays();
        if (!overlays.dragImage.isNull())
            view_->setNeedsDisplayInRect(imageArea());
        overlays.dragImage = QImage();
        overlays.currentImagePoint = {0, 0};
    }
    // The drawn image, whose bottom-left corner is the current image point, with its edge.
    [[nodiscard]] Rect imageArea() const
    {
        const CanvasOverlays &overlays = view_->drawing().overlays();
        const Size size{double(overlays.dragImage.width()), double(overlays.dragImage.height())};
        // The rectangle's origin is its top edge, so the height is subtracted. An image 40 by 50
        // at the point (20, 80) covers y 30 to 80, before the outset of 2.5 on each side.
        const Rect drawn{{overlays.currentImagePoint.x, overlays.currentImagePoint.y - size.height}, size};
        return view_->centerScanRect(rectInset(drawn, -kDragImageRepaintOutset, -kDragImageRepaintOutset));
    }

private:
    QPointer<CLVDocumentView> view_;
    CLVDocumentController *controller_;
    CanvasGraphicList lockedGraphics_;
    bool connectionLocked_ = false;
    std::function<void()> afterMove_;
};

bool isGuideLineKey(const CLVGraphic &graphic)
{
    return graphic.isKindOfClassNamed(kCLVGuideLineClassName);
}

// A graphic edited as a group in "Free" mode or below passes the next click to its next member.
void tickleGroupAfterCancelledMove(const std::shared_ptr<CLVGraphic> &host, const CanvasGraphicList &moving, Point pointer)
{
    // The host is the group when a member of it was dragged. Without a host, a single moved
    // graphic may itself be the group; several moved graphics give no candidate.
    CLVGraphic *candidate = host ? host.get() : (moving.size() == 1 ? moving.front().get() : nullptr);
    auto *group = CLVGroup::asGroup(candidate);
    if (group && group->determineGroupEdit() <= kGroupEditFree)
        group->clickTickledWithMousePoint(pointer);
}

} // namespace

// Returns true only when a move was completed and its undo step registered. A click, a press and
// hold, a cancelled move and a drag out of the window all return false. The graphics are moved
// during the loop, step by step, so the end has only to record the move or take it back.
bool CanvasGestures::moveSelectedGraphicsWithEvent(const CanvasEvent &mouseDown)
{
    CLVDocument *document = view_.graphicDocument();
    CLVDocumentController *controller = view_.graphicController();
    if (!document || !controller)
        return false;
    QPointer<CLVDocumentView> alive(&view_);
    TrackingInProgressGuard tracking;
    const Point downPoint = view_.convertPointFromWindow(mouseDown.locationInWindow);
    // Taken before any autoscrolling, so that the drag-out code can be told where the view stood
    // at the press.
    const Point scrollOriginAtDown = view_.canvasGeometry().scrollOrigin();
    auto *grid = document->gridPair() ? document->gridPair()->gridPairMove() : nullptr;
    const double h = controller->graphicHalfHandleWidth();
    // Read once, so the way the drag is shown cannot change halfway through.
    const int imageSetting = moveImage();
    UndoManager &undo = document->undoManager();
    // Steps registered before the press stay steps of their own.
    undo.closeEventGroup();
    // Declared before the event source, so it is destroyed after it: the tracking has ended by the
    // time the cleanup runs.
    MoveCleanup cleanup(view_, *controller);
    cleanup.setAfterMove([this] { removeDraggedOffOriginals(); });
    view_.setLastFocusClickValid(false);

    std::unique_ptr<MouseTrackingSource> source = beginMouseTracking();
    if (!source)
        return false;
    // Press and hold: the context menu instead of a drag.
    source->startPeriodicEvents(kPressAndHoldDelaySeconds, kAutoscrollSlowPeriodSeconds);
    std::optional<TrackedMouseEvent> first
        = source->nextEventMatchingMask(kLeftMouseUpMask | kLeftMouseDraggedMask | kPeriodicMask);
    source->stopPeriodicEvents();
    if (!alive)
        return false;
    // Tracking that yields no event is treated as a release at the press point, which leads to the
    // plain click return below.
    if (!first)
        first = TrackedMouseEvent{TrackedMouseEventType::LeftMouseUp, mouseDown.locationInWindow, mouseDown.modifierFlags,
                                  mouseDown.timestamp};
    if (first->isPeriodic()) {
        // The mouse tracking is given up before the menu opens, because the menu needs the mouse
        // events itself.
        source.reset();
        if (menuPresenter_)
            menuPresenter_->popUpContextMenu(mouseDown);
        return false;
    }

    const Point firstPoint = view_.convertPointFromWindow(first->locationInWindow);
    const bool optionAtDown = (mouseDown.modifierFlags & kOptionKeyModifierFlag) != 0;
    bool anyGuides = false;
    // Locked graphics are let in when Option was down at the press: a copy of a locked graphic can
    // be dragged, and the copies are unlocked further down.
    CanvasGraphicList moving = groupModifiedSelectedGraphics(view_, firstPoint, first->modifierFlags, optionAtDown);
    moving = cleanGuides(view_, moving, &anyGuides);
    moving = includeBridgedTextLinks(moving);
    if (moving.empty())
        return false;
    // Locked before the first step of the move; the cleanup releases the locks on every later
    // return.
    cleanup.lockConnections(moving);
    // All three bounds are measured before anything moves. They later serve for the drag image,
    // the snapping and the repaints.
    const Rect startSelected = document->selectedBoundsForGraphics(moving);
    const Rect startVisible = document->visibleBoundsForGraphics(moving);
    const Rect startHidden = document->hiddenBoundsForGraphics(moving, false);
    std::shared_ptr<CLVGraphic> host = groupHostGraphic(view_, firstPoint, first->modifierFlags);
    const std::shared_ptr<CLVGraphic> key = moving.front();
    const bool keyIsGuide = isGuideLineKey(*key);
    // The grid may choose a reference point on the key graphic; without a grid it is the press
    // point. From here on the progress of the move is kept as positions of this point, and the
    // undo step uses the same two positions.
    const Point reference = grid ? grid->gridRefPointWithRect(key->hiddenBounds(), *key, downPoint) : downPoint;
    Point currentReference = reference;
    // Tested before the duplication, so an Option-click without a drag makes no copies.
    if (first->isMouseUp())
        return false;

    // duplicateDragWithEvent leaves the copies selected, so the list and the host are read again
    // from the selection. Without that the drag would go on moving the originals.
    if (first->modifierFlags & kOptionKeyModifierFlag) {
        duplicateDragWithEvent();
        moving = groupModifiedSelectedGraphics(view_, firstPoint, first->modifierFlags, true);
        undo.beginUndoGrouping();
        view_.unlockGraphics(moving);
        undo.endUndoGrouping();
        host = groupHostGraphic(view_, firstPoint, first->modifierFlags);
    }

    bool useSnapList = false;
    // The snap list serves the case where the grid itself does not snap. Ends and guidelines take
    // precedence over snapping by the distance moved from the starting bounds.
    if (grid && !grid->snapsToGrid()) {
        if (grid->snapEnds() || grid->snapGuidelines()) {
            grid->buildSnapListWithMovingGraphics(moving, grid->snapEnds(), grid->snapGuidelines());
            useSnapList = true;
        } else if (grid->snapDrawing()) {
            grid->recordStartingBounds(startHidden, *key);
            useSnapList = true;
        }
    }

    AutoscrollTimer timer;
    int edgeCode = 0;
    bool started = false;
    Point pointer = firstPoint;
    Point lastWindowLocation = first->locationInWindow;
    Point totalVector{0, 0};
    Point dragImagePoint{0, 0};
    TrackedMouseEvent event = *first;
    // Each pass waits for one event, works out the whole travel since the press, and applies only
    // the part not yet applied. The event that began the drag is not replayed: the next one covers
    // its travel, since the travel is measured from the press.
    do {
        // The edge code found by the previous pass decides whether periodic events start, restart
        // or stop, and which events the wait accepts.
        const AutoscrollTimerStep step = advanceAutoscrollTimer(timer, edgeCode, keyIsGuide);
        if (step.action == AutoscrollTimerStep::Action::Start || step.action == AutoscrollTimerStep::Action::Restart)
            source->startPeriodicEvents(step.delaySeconds, step.periodSeconds);
        else if (step.action == AutoscrollTimerStep::Action::Stop)
            source->stopPeriodicEvents();
        std::optional<TrackedMouseEvent> next = source->nextEventMatchingMask(step.mask);
        // The wait can let the view be destroyed, so nothing of it may be touched before this
        // test.
        if (!alive)
            return false;
        // A drag that can go on no longer ends where the pointer last was.
        event = next ? *next
                     : TrackedMouseEvent{TrackedMouseEventType::LeftMouseUp, lastWindowLocation, event.modifierFlags,
                                         event.timestamp};
        if (event.isPeriodic()) {
            if (!keyIsGuide) {
                const double fraction = autoscrollMoveFraction(timer.counter);
                if (fraction > 0)
                    controller->scrollDragForWindowPosition(edgeCode, fraction);
                // Scrolling shifts the content under a resting pointer. The same window location
                // therefore gives a new view point, and the graphics keep up with the pointer.
                pointer = view_.convertPointFromWindow(lastWindowLocation);
            }
        } else if (!event.isFlagsChanged()) {
            lastWindowLocation = event.locationInWindow;
            pointer = view_.convertPointFromWindow(lastWindowLocation);
            view_.checkAndUpdateCursor(kPointerCursorSlot, pointer);
        }
        if (CanvasTape *tape = view_.tape())
            tape->loadCursorTapePoint(pointer);
        view_.setKnobsHidden(true);

        // Shift constrains the total first and the grid snaps afterwards, so the grid has the last
        // word on the position. Both work on the travel since the press, not on single steps, so
        // their corrections do not pile up.
        totalVector = pointer - downPoint;
        if (event.modifierFlags & kShiftKeyModifierFlag)
            totalVector = constrainMoveVector(totalVector, h);
        if (grid)
            grid->moveSnapVectorPointer(&totalVector, reference, *key, useSnapList, event.modifierFlags);
        // Turns the total into the part still missing. With the reference at x 100, a total of 10
        // gives a step of 10 and a current reference of 110; a following total of 14 gives 100 +
        // 14 - 110 = 4. If snapping pulls the total back to 8, the step is -2.
        const Point stepVector = reference + totalVector - currentReference;

        CanvasOverlays &overlays = view_.drawing().overlays();
        // The image is built once, at the first real displacement, and not at all when graphics
        // are shown live. If no image comes back, the next displacement tries again.
        if (overlays.dragImage.isNull() && imageSetting != kMoveImageLiveGraphic && operations_
            && (std::abs(stepVector.x) > 0.001 || std::abs(stepVector.y) > 0.001)) {
            if (std::optional<CanvasDragImage> image = operations_->buildDragImage(moving, startVisible, startHidden, imageSetting);
                image && !image->image.isNull()) {
                overlays.dragImage = image->image;
                // The image hangs on the bottom-left corner of the starting visible bounds,
                // corrected for what was clipped. Bounds at (20, 30) sized 40 by 50 give (20, 80)
                // plus the offset.
                dragImagePoint = Point{startVisible.minX(), startVisible.maxY()} + image->clippedOffset;
                view_.setNeedsDisplayInRect(startSelected);
                overlays.currentImagePoint = dragImagePoint;
            }
        }
        if (!overlays.dragImage.isNull()) {
            // Marked at the old point and again at the new one; with one mark missing the image
            // would leave a trail or appear cut off.
            view_.setMarksNeedDisplayInRect(cleanup.imageArea());
            overlays.currentImagePoint = dragImagePoint + totalVector;
            view_.setMarksNeedDisplayInRect(cleanup.imageArea());
        }

        const Point newReference = currentReference + stepVector;
        // Until the travel passes the threshold, the current reference stays at the start and
        // nothing moves, so a small tremble of a click shifts no graphic. The step that crosses
        // the threshold carries the full travel, so no distance is lost. Once started, the move
        // does not fall back below the threshold.
        if (!started) {
            const Point travel = newReference - reference;
            started = std::hypot(travel.x, travel.y) > kMoveStartThresholdHalfHandles * h;
        }
        if (started) {
            currentReference = newReference;
            moveSelectedGraphics(&view_, moving, stepVector, host.get());
            if (controller->graphicDetailsDrawerOpen())
                controller->syncGDetailsDrawer();
        }

        // Periodic and modifier events keep the edge code as it was, so scrolling continues while
        // the pointer rests at the edge. With guides in the move the code stays 0, and guides
        // neither scroll the view nor leave the window.
        if (!event.isPeriodic() && !event.isFlagsChanged() && !anyGuides) {
            edgeCode = event.isMouseUp() ? 0 : view_.mousePositionOnWindow(event.locationInWindow);
            if (operations_ && !event.isMouseUp()) {
                // Hands over the vector applied so far, not the pointer's travel; the two differ
                // through the threshold, Shift and snapping.
                const CanvasDragOutContext dragOut{moving, currentReference - reference, host,
                                                   dragImagePoint - Point{startVisible.minX(), startVisible.maxY()},
                                                   scrollOriginAtDown};
                edgeCode = operations_->mouseDraggedOffOurWindow(mouseDown, edgeCode, dragOut);
            }
        }
    } while (!event.isMouseUp() && edgeCode != 2);
    source->stopPeriodicEvents();
    source.reset();
    view_.setKnobsHidden(false);

    // Code 2 ends the loop without a release, and no undo step is registered here for it. A drag
    // that never passed the threshold has moved nothing, so it needs none either.
    if (!event.isMouseUp() || !started || edgeCode == 2)
        return false;
    // The values are unsigned. If the release is not later than the press, the result is 0 and not
    // a huge wrapped number.
    const std::uint64_t elapsed = event.timestamp > mouseDown.timestamp ? event.timestamp - mouseDown.timestamp : 0;
    if (moveIsCancelled(elapsed, reference, currentReference, h)) {
        // The graphics have already moved, so they are sent back by the reverse of the applied
        // vector. No undo step is recorded, and the gesture then counts as a click for a group.
        moveSelectedGraphics(&view_, moving, reference - currentReference, host.get());
        tickleGroupAfterCancelledMove(host, moving, pointer);
        const Point travel = pointer - downPoint;
        view_.setNeedsDisplayInRect(startVisible);
        // The starting bounds shifted by the pointer's travel and 1.5. With y from 10 to 30 and a
        // travel of 4, the top is 30 + 1.5 + 4 - 20 = 15.5.
        view_.setNeedsDisplayInRect(
            {{startVisible.minX() + travel.x, startVisible.maxY() + kCancelledRepaintOffset + travel.y - startVisible.height()},
             startVisible.size});
        return false;
    }
    undo.beginUndoGrouping();
    QPointer<CLVDocumentView> weakView(&view_);
    // Only the way back is registered, because the move has been done live. The step holds the
    // graphics and the host strongly but the view weakly, so it still works on the document after
    // the view has closed.
    undo.registerUndo(document, [weakView, moving, from = currentReference, to = reference, host] {
        undoMoveSelectedGraphics(weakView.data(), moving, from, to, host);
    });
    undo.setActionName(clvLocalizedString(QStringLiteral("Move")));
    undo.endUndoGrouping();
    return true;
}

namespace {

// Layer-select modes in which graphics of other layers can be selected, and so copied into
// their own layers.
bool selectsOtherLayers(LayerSelectMode mode)
{
    switch (mode) {
    case LayerSelectMode::SelectOthers:
    case LayerSelectMode::SelectAbove:
    case LayerSelectMode::SelectBelow:
    case LayerSelectMode::SelectAllAbove:
    case LayerSelectMode::SelectAllBelow:
        return true;
    default:
        return false;
    }
}

// The place just after the key. In a layer of 5 graphics, key 2 gives 3 and key 4 gives 5. An
// unknown key gives the end, and a missing layer gives 0.
Index clampedInsertionIndex(Index key, const CLVLayer *layer)
{
    const Index count = layer ? Index(layer->graphics().size()) : 0;
    return key == kNotFound ? count : std::min(key + 1, count);
}

} // namespace

// Makes copies of the selection, selects them in place of the originals and remembers the
// originals. The drag then moves the copies, and removeDraggedOffOriginals decides the originals'
// fate when the move ends.
void CanvasGestures::duplicateDragWithEvent()
{
    CLVDocument *document = view_.graphicDocument();
    if (!document)
        return;
    const GraphicList originals = expandToIncludeContainedText(view_.orderedSelectedGraphics());
    if (originals.empty())
        return;
    optionDraggingOriginals_ = originals;
    UndoManager &undo = document->undoManager();
    undo.beginUndoGrouping();
    CLVLayer *active = document->activeLayer();
    // Both conditions are needed: the mode must reach other layers and at least one original must
    // lie outside the active one. Otherwise the copies go into the active layer as one block.
    const bool acrossLayers = selectsOtherLayers(document->layerSelect())
        && std::any_of(originals.begin(), originals.end(), [active](const auto &g) { return g->graphicLayer() != active; });
    GraphicList copies;
    if (acrossLayers) {
        // Each copy into its original's own layer, right above it.
        for (const std::shared_ptr<CLVGraphic> &original : originals) {
            GraphicList one = CLVDocumentView::dupGraphics({original});
            if (one.empty() || !original->graphicLayer())
                continue;
            CLVLayer *layer = original->graphicLayer();
            view_.newPasteIDsWithArray(one);
            // The index is worked out anew for each original, since copies inserted before it in
            // the same layer have shifted the positions.
            view_.insertGraphicsAtKeyIndex(one, clampedInsertionIndex(CLVDocumentView::keyIndexWithGraphic(*original), layer), layer);
            copies.push_back(one.front());
        }
        // Puts the user's active layer back in case the insertions changed it.
        if (active && document->activeLayer() != active)
            document->setActiveLayer(active);
    } else {
        copies = CLVDocumentView::dupGraphics(originals);
        view_.newPasteIDsWithArray(copies);
        // The block goes in after the first original, so the copies stay together.
        view_.insertGraphicsAtKeyIndex(copies, clampedInsertionIndex(CLVDocumentView::keyIndexWithGraphic(*originals.front()), active));
    }
    view_.deselectGraphics(originals);
    // Connectors are checked over the whole set of copies, before the selection and the undo group
    // are completed.
    CLVDocumentView::checkAndSnapConnectors(copies);
    view_.selectGraphics(copies);
    undo.setActionName(clvLocalizedString(QStringLiteral("Drag Duplicate")));
    undo.endUndoGrouping();
}

// Run by the move's cleanup on every way out, hence also after moves without a duplicate; those
// return at the test below.
void CanvasGestures::removeDraggedOffOriginals()
{
    // Once a duplicating drag has left the window the originals go: the copies travel in the
    // system drag and stay selected, and the selection never keeps a graphic that left the
    // drawing.
    GraphicList originals;
    // The list and the flag are cleared before any return, so that a later move cannot find the
    // originals or the flag of this one.
    originals.swap(optionDraggingOriginals_);
    const bool draggedOff = view_.docViewFlag(kMoveDraggedOffWindowBit);
    view_.setDocViewFlag(kMoveDraggedOffWindowBit, false);
    CLVDocument *document = view_.graphicDocument();
    if (!draggedOff || originals.empty() || !document)
        return;
    // The removal forms its own undo group, named like an ordinary move.
    UndoManager &undo = document->undoManager();
    undo.beginUndoGrouping();
    view_.deselectGraphics(originals);
    for (const std::shared_ptr<CLVGraphic> &original : originals)
        document->removeGraphic(original);
    undo.setActionName(clvLocalizedString(QStringLiteral("Move")));
    undo.endUndoGrouping();
}

} // namespace velloran
