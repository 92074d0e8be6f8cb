/*
 * Runs one move of the selection, from the press to the release, as a small state machine fed by
 * mouse events, modifier changes and a timer. The first step decides between the context menu, a
 * plain click and a drag, and fixes what moves and the point it is measured from. Later steps
 * recompute the whole vector from the press, constrain and snap it, and move the graphics by the
 * difference from where they already are. Whatever way the move ends, it passes through finish(),
 * which runs once and undoes the locks, flags, sync hold-off and drag image set up before.
 */
#include "canvas/dispatch/CanvasMoveSession.h"

#include "canvas/drawing/CanvasOverlays.h"

#include "canvas/cursors/CanvasTape.h"
#include "canvas/cursors/CanvasTape.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/context/DocumentWindowParts.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "canvas/dispatch/CanvasGesturesHost.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridPairMoveRole.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/page/CLVPagesSpec.h"
#include "model/guides/CLVGuideLine.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/MoveServiceRoles.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"

#include <QTimer>

#include <cmath>

namespace velloran {

namespace {

// Drawn around the drag image so that its antialiased edge goes with it.
constexpr double kDragImageRepaintOutset = 2.5;
// The tape point and the extra repaint of a cancelled move sit this far below the start bounds.
constexpr double kCancelledRepaintOffset = 1.5;
// Adding 0.5 before the cast rounds to the nearest millisecond: a product that comes out as
// 499.9999 gives 500, not 499.
constexpr std::uint64_t kPressAndHoldMilliseconds = std::uint64_t(kPressAndHoldDelaySeconds * 1000 + 0.5);

bool isGuideLineKey(const CLVGraphic &graphic)
{
    return graphic.role<GuideLineRole>() != nullptr;
}

// A graphic edited as a group in "Free" mode or below passes the next click to its next member.
void tickleGroupAfterCancelledMove(const std::shared_ptr<CLVGraphic> &host, const CanvasGraphicList &moving, Point pointer)
{
    // The host wins when there is one; without it a graphic counts only if it moved alone, since
    // several graphics give no single group to pass the click to.
    CLVGraphic *candidate = host ? host.get() : (moving.size() == 1 ? moving.front().get() : nullptr);
    auto *group = CLVGroup::asGroup(candidate);
    if (group && group->determineGroupEdit() <= kGroupEditFree)
        group->clickTickledWithMousePoint(pointer);
}

int millisecondsOfSeconds(double seconds)
{
    return int(std::lround(seconds * 1000));
}

} // namespace

// Adjusts the vector of a dragged guide in place, in the role that moveSnapVectorPointer() has for
// other graphics. When it returns early the vector stays as the mouse made it.
void CanvasMoveSession::snapGuideToRulerTicks(Point *vector, std::uint64_t modifierFlags)
{
    // Comes before the early return, so that snaps shown by the previous step also go when Command
    // is pressed in mid-drag.
    context_.snaps().clearSnaps();
    CLVDocument *document = context_.document();
    DocumentGridPair *pair = document ? documentContextOf(document)->gridPair() : nullptr;
    auto *guide = dynamic_cast<CLVGuideLine *>(key_.get());
    // Command, or rulers hidden, leaves the guide where the mouse puts it.
    if (!pair || !guide || (modifierFlags & kCommandKeyModifierFlag) || !layerDocumentContextOf(document)->pagesSpec().displayRulers())
        return;
    CanvasWindowControl *window = context_.windowControl();
    DocumentWindowParts *parts = window ? window->windowParts() : nullptr;
    // Shift keeps to the labelled ticks.
    const double spacing = parts ? parts->rulerTickSpacing((modifierFlags & kShiftKeyModifierFlag) == 0) : 0;
    (void)guide->snapVectorPointer(vector, reference_, pair->gridOrigin(), spacing);
}

// Sets up what must hold from the press on, before it is known whether a drag follows. What
// depends on the moved graphics waits for takeFirst(), because the selection and the keys may
// still count differently by then.
CanvasMoveSession::CanvasMoveSession(CanvasContext &context, CanvasGestures &gestures, CanvasGesturesHost &gesturesHost,
                                     const CanvasEvent &mouseDown, Finished finished)
    : context_(context), gestures_(gestures), gesturesHost_(gesturesHost), alive_(context.weakReference()),
      mouseDown_(mouseDown), finished_(std::move(finished)),
      tracking_(std::make_unique<TrackingInProgressGuard>()),
      timer_(new QTimer, [](QTimer *timer) {
          // The session can end inside the timer's own timeout, for instance when the menu opens,
          // so the timer is stopped at once but deleted later from the event loop.
          timer->stop();
          timer->deleteLater();
      })
{
    CLVDocument *document = context_.document();
    SyncHoldOffRole *controller = context_.controller() ? context_.syncHoldOff() : nullptr;
    downPoint_ = context_.documentPointFromWindow(mouseDown.locationInWindow);
    scrollOriginAtDown_ = context_.geometry().scrollOrigin();
    // Stays null without a document or a grid pair; the later steps then move the graphics
    // unsnapped.
    grid_ = document && documentContextOf(document)->gridPair() ? documentContextOf(document)->gridPair()->gridPairMove() : nullptr;
    halfHandle_ = controller ? canvasHalfHandleWidth(context_) : 0;
    imageSetting_ = gestures_.moveImage();
    lastWindowLocation_ = mouseDown.locationInWindow;
    lastFlags_ = mouseDown.modifierFlags;
    lastTimestamp_ = mouseDown.timestamp;
    // Steps registered before the press stay steps of their own.
    if (UndoManager *undo = context_.undoManager())
        undo->closeEventGroup();
    // The hold-off must be popped as often as it is pushed. The flag remembers the push, so that
    // finish() pops just when this constructor pushed.
    if (controller) {
        controller->pushHoldOffSync(HoldOffLevel::Attributes);
        holdOffPushed_ = true;
    }
    context_.setDocViewFlag(kLastFocusClickValidBit, false);
    // The timer is started with the delay as its interval, and its first timeout switches it to
    // the period. The switch comes before the tick is handled, so that a restart made by the tick
    // itself, with a new delay, is not overwritten.
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (timer_->interval() != millisecondsOfSeconds(timerPeriodSeconds_))
            timer_->setInterval(millisecondsOfSeconds(timerPeriodSeconds_));
        periodicTick();
    });
    // Press and hold: the context menu instead of a drag.
    startPeriodic(kPressAndHoldDelaySeconds, kAutoscrollSlowPeriodSeconds);
    // Once the press is shown, and before the pointer moves, the canvas makes ready what the
    // drag's steps will show of the graphic it would move.
    if (imageSetting_ == CanvasGestures::kMoveImageLiveGraphic) {
        // The token dies with the session: a session gone meanwhile is not touched.
        QTimer::singleShot(0, [this, alive = std::weak_ptr<int>(lifetime_)] {
            if (!alive.expired())
                prepareLikelyDrag();
        });
    }
}

// A session dropped without an end still has to release its locks and hold-off. No `finished` call
// is made from here.
CanvasMoveSession::~CanvasMoveSession()
{
    if (!done_)
        finish(false, false);
}

// Sets the delay before the first tick; the period is only stored here and takes effect at that
// tick. Calling it while the timer runs starts the wait afresh.
void CanvasMoveSession::startPeriodic(double delaySeconds, double periodSeconds)
{
    timerPeriodSeconds_ = periodSeconds;
    timer_->start(millisecondsOfSeconds(delaySeconds));
}

void CanvasMoveSession::stopPeriodic()
{
    timer_->stop();
}

// Gives 0 when no ticks are due. Before the first tick of a run it gives the delay rather than the
// period.
int CanvasMoveSession::periodicIntervalMilliseconds() const
{
    return timer_->isActive() ? timer_->interval() : 0;
}

// The first event that counts goes to takeFirst(), which sets up the move without moving anything;
// from the next one on, track() does the moving.
void CanvasMoveSession::mouseDragged(const CanvasEvent &event)
{
    const Step step{Kind::Dragged, event.locationInWindow, event.modifierFlags, event.timestamp};
    if (first_)
        takeFirst(step);
    else
        track(step);
}

void CanvasMoveSession::mouseUp(const CanvasEvent &event)
{
    const Step step{Kind::Up, event.locationInWindow, event.modifierFlags, event.timestamp};
    if (first_)
        takeFirst(step);
    else
        track(step);
}

void CanvasMoveSession::flagsChanged(const CanvasEvent &event)
{
    // Before the first drag only a drag, the release or the hold count.
    if (first_ || done_)
        return;
    // The pointer has not moved, so the last location is used again: pressing Shift with the mouse
    // at rest constrains the move at once.
    track({Kind::FlagsChanged, lastWindowLocation_, event.modifierFlags, event.timestamp});
}

bool CanvasMoveSession::keyDown(const CanvasEvent &event)
{
    (void)event;
    // Keys are reported as handled while the move runs, and change nothing in it.
    return true;
}

void CanvasMoveSession::periodicTick()
{
    if (done_)
        return;
    // A tick has no event behind it, so it repeats the location, keys and time of the last one.
    const Step step{Kind::Periodic, lastWindowLocation_, lastFlags_, lastTimestamp_};
    if (first_)
        takeFirst(step);
    else
        track(step);
}

// Ends the move without telling `finished`. With the canvas still there, finish() already calls
// dragSessionDidFinish(); the second call in abandonToolSession() then finds no session and
// returns.
void CanvasMoveSession::abandonSession()
{
    if (!done_)
        finish(false, false);
}

// Takes the first drag, release or tick and picks the outcome: a tick means the context menu, a
// release means a click, and a drag prepares the move. Each early return has to go through
// finish(), since the constructor has already changed shared state.
void CanvasMoveSession::takeFirst(const Step &given)
{
    CLVDocument *document = context_.document();
    if (alive_.expired() || !document || !context_.controller()) {
        finish(false, true);
        return;
    }
    // Ends the press-and-hold wait; if a drag follows, advanceTimer() below uses the same timer
    // for autoscrolling.
    stopPeriodic();
    Step first = given;
    // An event that comes after the hold time stands behind the tick that would have come first.
    if (first.kind != Kind::Periodic && first.timestamp >= mouseDown_.timestamp + kPressAndHoldMilliseconds)
        first = {Kind::Periodic, mouseDown_.locationInWindow, mouseDown_.modifierFlags, first.timestamp};
    if (first.kind == Kind::Periodic) {
        // The menu shows once the move has let go of what it set up.
        CanvasMenuPresenter *presenter = gestures_.menuPresenter();
        // The press is copied because the callback runs late in finish(), and holding its own copy
        // it needs nothing from the session.
        const CanvasEvent down = mouseDown_;
        finish(false, true, [presenter, down] {
            if (presenter)
                presenter->popUpContextMenu(down);
        });
        return;
    }
    // From here on events go to track(), and a pending prepareLikelyDrag() finds nothing to do.
    first_ = false;
    lastWindowLocation_ = first.locationInWindow;
    lastFlags_ = first.modifierFlags;
    lastTimestamp_ = first.timestamp;

    const Point firstPoint = context_.documentPointFromWindow(first.locationInWindow);
    const bool optionAtDown = (mouseDown_.modifierFlags & kOptionKeyModifierFlag) != 0;
    // The list is narrowed and widened in this order: the selected graphics as the keys modify
    // them, then the guides sorted out, then the linked text added. An empty result ends the move
    // before anything is locked.
    moving_ = groupModifiedSelectedGraphics(context_, firstPoint, first.modifierFlags, optionAtDown);
    moving_ = cleanGuides(context_, moving_, &anyGuides_);
    moving_ = includeBridgedTextLinks(moving_);
    if (moving_.empty()) {
        finish(false, true);
        return;
    }
    // A duplicating drag replaces moving_ further down, so the locked graphics are kept apart:
    // finish() must unlock these, not the copies.
    lockedGraphics_ = moving_;
    connectionLocked_ = setMoveConnectionLocksWithGraphics(moving_);
    // Taken before anything moves. The drag image, the snapping and the repaint of a cancelled
    // move all measure from these start bounds.
    startSelected_ = viewSettingsOf(document)->selectedBoundsForGraphics(moving_);
    startVisible_ = viewSettingsOf(document)->visibleBoundsForGraphics(moving_);
    startHidden_ = viewSettingsOf(document)->hiddenBoundsForGraphics(moving_, false);
    host_ = groupHostGraphic(context_, firstPoint, first.modifierFlags);
    key_ = moving_.front();
    keyIsGuide_ = isGuideLineKey(*key_);
    // The point that is snapped, which need not be where the mouse was pressed. reference_ stays
    // fixed for the whole move, while currentReference_ follows the graphics, so their difference
    // is the distance moved so far.
    reference_ = grid_ ? grid_->gridRefPointWithRect(key_->hiddenBounds(), *key_, downPoint_) : downPoint_;
    currentReference_ = reference_;
    // A release with no drag before it is a click. It comes after the locks were set, and finish()
    // clears them.
    if (first.kind == Kind::Up) {
        finish(false, true);
        return;
    }

    // Option counts as it is at the first drag, not at the press. The duplicate changes the
    // selection, so the moving graphics and their host are collected again.
    if (first.modifierFlags & kOptionKeyModifierFlag) {
        gestures_.duplicateDragWithEvent();
        moving_ = groupModifiedSelectedGraphics(context_, firstPoint, first.modifierFlags, true);
        UndoManager &undo = documentContextOf(document)->undoManager();
        undo.beginUndoGrouping();
        unlockGraphics(moving_);
        undo.endUndoGrouping();
        host_ = groupHostGraphic(context_, firstPoint, first.modifierFlags);
    }

    // With grid snapping on, neither list is built. Otherwise either kind of object snapping sets
    // useSnapList_, which track() passes on at each step.
    if (grid_ && !keyIsGuide_ && !grid_->snapsToGrid()) {
        if (grid_->snapEnds() || grid_->snapGuidelines()) {
            grid_->buildSnapListWithMovingGraphics(moving_, grid_->snapEnds(), grid_->snapGuidelines());
            useSnapList_ = true;
        }
        if (grid_->snapDrawing()) {
            grid_->recordStartingBounds(startHidden_, *key_);
            useSnapList_ = true;
        }
    }
    pointer_ = firstPoint;
    if (tellsTranslations())
        tellDragStarting(*moving_.front());
    advanceTimer();
}

void CanvasMoveSession::prepareLikelyDrag()
{
    // The call was queued at the press, and by now the move may have begun or ended, or the canvas
    // may have closed.
    if (done_ || !first_ || alive_.expired() || !context_.document() || !context_.controller())
        return;
    // What the first drag would move if it came where the press was, with the press's keys; a
    // duplicate drag moves copies, not the graphic prepared for.
    const std::uint64_t flags = mouseDown_.modifierFlags;
    if (flags & kOptionKeyModifierFlag)
        return;
    CanvasGraphicList likely = groupModifiedSelectedGraphics(context_, downPoint_, flags, false);
    bool guides = false;
    likely = includeBridgedTextLinks(cleanGuides(context_, likely, &guides));
    // Matches the test in tellsTranslations(): one graphic and no host. The live-graphic setting
    // was already checked before this call was queued.
    if (likely.size() == 1 && likely.front() && !groupHostGraphic(context_, downPoint_, flags))
        tellDragStarting(*likely.front());
}

// Can be reached twice for one drag, from prepareLikelyDrag() and again from takeFirst(); the
// remembered pointer makes the second call for the same graphic do nothing.
void CanvasMoveSession::tellDragStarting(const CLVGraphic &graphic)
{
    // The connectors attached to the graphic change shape at each of its steps: no picture of
    // what lies around it stands in for them, and making the pictures would only slow the first.
    if (&graphic == toldStarting_ || !graphic.connectedGraphics().empty())
        return;
    toldStarting_ = &graphic;
    context_.graphicDragStarting(graphic);
}

bool CanvasMoveSession::tellsTranslations() const
{
    // A lone graphic dragged live is told to the canvas as moved whole, so that it may show the
    // graphic's picture moved.
    return imageSetting_ == CanvasGestures::kMoveImageLiveGraphic && moving_.size() == 1 && moving_.front() && !host_;
}

// Called after the set-up and after each step that leaves the move running, so that the timer
// follows the edge the pointer is at. An action other than start, restart or stop leaves the timer
// as it is.
void CanvasMoveSession::advanceTimer()
{
    const AutoscrollTimerStep step = advanceAutoscrollTimer(autoscroll_, edgeCode_, keyIsGuide_);
    if (step.action == AutoscrollTimerStep::Action::Start || step.action == AutoscrollTimerStep::Action::Restart)
        startPeriodic(step.delaySeconds, step.periodSeconds);
    else if (step.action == AutoscrollTimerStep::Action::Stop)
        stopPeriodic();
}

// Carries out one step in a fixed order: find the pointer, work out the snapped vector, update the
// drag image, move the graphics, then look at the window's edge. The release runs through the same
// steps before it ends the move, so the last stretch is included.
void CanvasMoveSession::track(const Step &step)
{
    CanvasWindowControl *window = context_.windowControl();
    const DocumentControllerHost *drawers = context_.document() ? documentContextOf(context_.document())->graphicController() : nullptr;
    if (done_ || alive_.expired() || !context_.controller() || !window) {
        if (!done_)
            finish(false, false);
        return;
    }
    lastFlags_ = step.modifierFlags;
    lastTimestamp_ = step.timestamp;
    const bool periodic = step.kind == Kind::Periodic;
    const bool flags = step.kind == Kind::FlagsChanged;
    const bool up = step.kind == Kind::Up;
    if (periodic) {
        // The window scrolls first and the unchanged window location is converted again
        // afterwards. It now falls on another document point, which is how the graphics keep
        // moving while the mouse rests at the edge. Guides do not scroll the window.
        if (!keyIsGuide_) {
            const double fraction = autoscrollMoveFraction(autoscroll_.counter);
            if (fraction > 0)
                window->scrollDragForWindowPosition(edgeCode_, fraction);
            pointer_ = context_.documentPointFromWindow(lastWindowLocation_);
        }
    } else if (!flags) {
        lastWindowLocation_ = step.locationInWindow;
        pointer_ = context_.documentPointFromWindow(lastWindowLocation_);
        context_.cursorTracking().checkAndUpdateCursor(kPointerCursorSlot, pointer_);
    }
    if (CanvasTape *tape = context_.cursorTracking().tape())
        tape->loadCursorTapePoint(pointer_);
    context_.setDocViewFlag(kKnobsHiddenBit, true);

    // Measured from the press each time, not from the previous event, so that snapping does not
    // add up small errors and the graphics come back exactly when the mouse does.
    Point totalVector = pointer_ - downPoint_;
    // Shift is applied before the snapping, which therefore starts from the constrained vector.
    if (step.modifierFlags & kShiftKeyModifierFlag)
        totalVector = constrainMoveVector(totalVector, halfHandle_);
    if (keyIsGuide_)
        snapGuideToRulerTicks(&totalVector, step.modifierFlags);
    else if (grid_)
        grid_->moveSnapVectorPointer(&totalVector, reference_, *key_, useSnapList_, step.modifierFlags);
    // Only what is still missing is moved. With reference_ at (100, 100), currentReference_ at
    // (110, 100) and a total of (15, 0), the step is (5, 0).
    const Point stepVector = reference_ + totalVector - currentReference_;

    CanvasOverlays &overlays = context_.overlays();
    CanvasGestureOperations *operations = gestures_.operations();
    // The image is built at the first step that really goes somewhere, and once it exists this
    // block is skipped. Until a build succeeds, later steps try again.
    if (overlays.dragImage.isNull() && imageSetting_ != CanvasGestures::kMoveImageLiveGraphic && operations
        && (std::abs(stepVector.x) > 0.001 || std::abs(stepVector.y) > 0.001)) {
        if (std::optional<CanvasDragImage> image = operations->buildDragImage(moving_, startVisible_, startHidden_, imageSetting_);
            image && !image->image.isNull()) {
            overlays.dragImage = image->image;
            // The point is the left end of the image's edge at maxY, not its minY corner;
            // imageArea() subtracts the height to get the rectangle.
            dragImagePoint_ = Point{startVisible_.minX(), startVisible_.maxY()} + image->clippedOffset;
            context_.setNeedsDisplayInRect(startSelected_);
            overlays.currentImagePoint = dragImagePoint_;
        }
    }
    if (!overlays.dragImage.isNull()) {
        // Marked twice, before and after the point changes, so that the old place is erased and
        // the new one drawn.
        context_.setMarksNeedDisplayInRect(imageArea());
        overlays.currentImagePoint = dragImagePoint_ + totalVector;
        context_.setMarksNeedDisplayInRect(imageArea());
    }

    const Point newReference = currentReference_ + stepVector;
    // Small movements do not count until the snapped travel exceeds the threshold, which keeps a
    // slightly shaky click from moving anything. Once set, started_ stays set, even if the pointer
    // comes back to the start.
    if (!started_) {
        const Point travel = newReference - reference_;
        started_ = std::hypot(travel.x, travel.y) > kMoveStartThresholdHalfHandles * halfHandle_;
    }
    if (started_) {
        // Advanced only when the graphics move. Before the start it stays at reference_, so the
        // first real step covers the whole distance gathered so far: after 2 and then 6 units to
        // the right, that step is 6.
        currentReference_ = newReference;
        const bool told = tellsTranslations();
        // The canvas is told of the graphic before the move and given null after it, so that just
        // the changes made in between count as this translation.
        if (told) {
            context_.graphicTranslating(moving_.front().get(), stepVector);
            translationsTold_ = true;
        }
        moveSelectedGraphics(&context_, moving_, stepVector, host_.get());
        if (told)
            context_.graphicTranslating(nullptr, {});
        if (drawers && drawers->graphicDetailsDrawerOpen())
            documentContextOf(context_.document())->graphicController()->syncGDetailsDrawer();
    }

    // Ticks and key changes keep the last edge code, so that autoscrolling goes on while the mouse
    // is still. Moves that include guides stay at the initial code and never look for the edge.
    if (!periodic && !flags && !anyGuides_) {
        edgeCode_ = up ? 0 : gesturesHost_.mousePositionOnWindow(step.locationInWindow);
        if (operations && !up) {
            const CanvasDragOutContext dragOut{moving_, currentReference_ - reference_, host_,
                                               dragImagePoint_ - Point{startVisible_.minX(), startVisible_.maxY()},
                                               scrollOriginAtDown_};
            // The operations get the last word on the code and may turn it into 2, which ends this
            // move just below.
            edgeCode_ = operations->mouseDraggedOffOurWindow(mouseDown_, edgeCode_, dragOut);
        }
    }
    if (up) {
        finishWithRelease(step);
        return;
    }
    if (edgeCode_ == 2) {
        // A system drag takes the graphics out of the window: no move of its own.
        finish(false, true);
        return;
    }
    advanceTimer();
}

// Sorts a release into three cases: never started, which is a click; started but cancelled, which
// puts the graphics back; or a real move, which becomes one undo step.
void CanvasMoveSession::finishWithRelease(const Step &up)
{
    stopPeriodic();
    CLVDocument *document = context_.document();
    context_.setDocViewFlag(kKnobsHiddenBit, false);
    if (!started_) {
        finish(false, true);
        return;
    }
    // The times are unsigned, so a release stamped before the press has to be caught: 480 against
    // 500 would wrap to a huge number, and gives 0 here instead.
    const std::uint64_t elapsed = up.timestamp > mouseDown_.timestamp ? up.timestamp - mouseDown_.timestamp : 0;
    if (moveIsCancelled(elapsed, reference_, currentReference_, halfHandle_)) {
        // Moves by the exact opposite of what was done. With reference_ at (10, 10) and
        // currentReference_ at (12, 10), the way back is (-2, 0). No undo step is registered for
        // it.
        moveSelectedGraphics(&context_, moving_, reference_ - currentReference_, host_.get());
        tickleGroupAfterCancelledMove(host_, moving_, pointer_);
        const Point travel = pointer_ - downPoint_;
        // Repaints the start bounds and then the same size of area shifted by the pointer's
        // travel, where the graphics were last dragged.
        context_.setNeedsDisplayInRect(startVisible_);
        context_.setNeedsDisplayInRect({{startVisible_.minX() + travel.x,
                                         startVisible_.maxY() + kCancelledRepaintOffset + travel.y - startVisible_.height()},
                                        startVisible_.size});
        finish(false, true);
        return;
    }
    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.beginUndoGrouping();
    // The undo step can outlive the canvas, so it holds the canvas weakly; the moved graphics and
    // the host it keeps itself.
    const std::weak_ptr<CanvasContext> weakCanvas = alive_;
    // Undoing goes from where the graphics ended to where they began, so the two reference points
    // are passed in that order.
    undo.registerUndo(document, [weakCanvas, moving = moving_, from = currentReference_, to = reference_, host = host_] {
        undoMoveSelectedGraphics(weakCanvas.lock().get(), moving, from, to, host);
    });
    undo.setActionName(clvLocalizedString(QStringLiteral("Move")));
    undo.endUndoGrouping();
    finish(true, true);
}

// The one end of the session. `moved` is the result handed to the callback, `tell` decides whether
// the callback is called at all, and `beforeTelling` runs in between, after the clean-up.
void CanvasMoveSession::finish(bool moved, bool tell, const std::function<void()> &beforeTelling)
{
    if (done_)
        return;
    // Set before anything else, so that a call coming back in from one of the callbacks below
    // returns at once.
    done_ = true;
    stopPeriodic();
    // Comes before the check for the canvas: the graphics are held by the session itself and would
    // stay locked if the canvas had gone first.
    if (connectionLocked_)
        clearMoveConnectionLocksWithGraphics(lockedGraphics_);
    // A local copy, because the canvas may close during the callbacks and is tested again after
    // them. Without a canvas, everything below that touches the context or the gestures is
    // skipped.
    const std::weak_ptr<CanvasContext> canvas = alive_;
    if (canvas.expired())
        return;
    context_.setDocViewFlag(kKnobsHiddenBit, false);
    if (translationsTold_)
        context_.dragTranslationsEnded(moving_);
    clearDragImage();
    // Runs while syncing is still held off, so that the removal of the originals belongs to the
    // same held-off stretch as the move.
    gestures_.removeDraggedOffOriginals();
    if (holdOffPushed_) {
        holdOffPushed_ = false;
        if (SyncHoldOffRole *controller = context_.controller() ? context_.syncHoldOff() : nullptr)
            controller->popHoldOffSync();
    }
    // Work parked during the drag runs once the gesture is done.
    tracking_.reset();
    // The menu runs the event loop, and the canvas may close under it: the session stays until
    // its end here.
    const std::shared_ptr<CanvasMoveSession> self = weak_from_this().lock();
    // Moved into a local so that the callback, and whatever it captured, is released when this
    // function returns, even if the session lives on until the event loop lets it go.
    const Finished finished = std::move(finished_);
    finished_ = nullptr;
    if (beforeTelling)
        beforeTelling();
    // The caller hears of the result before dragSessionDidFinish() runs the work queued by
    // afterGesture(), so that work finds the result already dealt with.
    if (tell && finished)
        finished(moved);
    // Then what the press's dispatch left for the end of the gesture.
    if (!canvas.expired())
        gestures_.dragSessionDidFinish();
}

// The area is marked for repaint first, because imageArea() takes its size from the image that is
// about to be dropped.
void CanvasMoveSession::clearDragImage()
{
    CanvasOverlays &overlays = context_.overlays();
    if (!overlays.dragImage.isNull())
        context_.setNeedsDisplayInRect(imageArea());
    overlays.dragImage = QImage();
    overlays.currentImagePoint = {0, 0};
}

// The rectangle of the drag image with a margin for its soft edge. An image of 40 by 20 at (100,
// 200) is drawn from (100, 180); the outset makes that (97.5, 177.5) with a size of 45 by 25,
// which centerScanRect() then adjusts.
Rect CanvasMoveSession::imageArea() const
{
    const CanvasOverlays &overlays = context_.overlays();
    const Size size{double(overlays.dragImage.width()), double(overlays.dragImage.height())};
    const Rect drawn{{overlays.currentImagePoint.x, overlays.currentImagePoint.y - size.height}, size};
    return context_.geometry().centerScanRect(rectInset(drawn, -kDragImageRepaintOutset, -kDragImageRepaintOutset));
}

} // namespace velloran
