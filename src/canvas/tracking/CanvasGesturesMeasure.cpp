// The measuring tape tool's clicks: measuring by dragging with Option, selecting otherwise.
#include "canvas/tracking/CanvasGestures.h"

#include "canvas/context/CanvasActionTool.h"
#include "canvas/cursors/CanvasTape.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/cursors/ExtendedCursors.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/EventTracking.h"

namespace velloran {

// Option at the press decides for the whole gesture. Without it the press goes to the arrow tool,
// and without an operations object it does nothing.
void CanvasGestures::tapeToolSelectAndTrackMouseWithEvent(const CanvasEvent &event)
{
    if (event.modifierFlags & kOptionKeyModifierFlag)
        measureTapeAndTrackWithEvent(event);
    else if (operations_)
        operations_->actionToolWithEvent(kArrowActionTool, event);
}

namespace {

// The measuring drag, from the press to the release: the document's tape follows the pointer and
// snaps it, the measuring tape's end reads it, and Shift after the first drag keeps the tape to
// angle steps. The tape comes off the tape view when the drag ends.
class MeasureTapeSession final : public CanvasToolSession {
public:
    MeasureTapeSession(CLVDocumentView &view, std::unique_ptr<CanvasMeasuringTape> tape)
        : view_(&view), tape_(std::move(tape))
    {
    }

    void mouseDragged(const CanvasEvent &event) override { step(event); }
    void mouseUp(const CanvasEvent &event) override
    {
        step(event);
        finish();
    }
    void abandonSession() override { finish(); }

private:
    // Handles drags and the release alike, so the tape's end is brought up to date once more
    // before finish. After finish, or once the view is gone, it does nothing.
    void step(const CanvasEvent &event)
    {
        if (done_ || !view_)
            return;
        Point mousePoint = view_->convertPointFromWindow(event.locationInWindow);
        // The first step is left unconstrained even with Shift down; later steps turn the point
        // around the tape's start.
        if (!firstStep_ && tape_ && (event.modifierFlags & kShiftKeyModifierFlag))
            mousePoint = constrainTapePointToAngleSteps(tape_->startTape(), mousePoint);
        firstStep_ = false;
        // The document's tape gets the point first because the end is read back from it below,
        // with whatever snapping it applied. Without a document tape the plain pointer is the end.
        CanvasTape *documentTape = view_->cursorTracking().tape();
        if (documentTape)
            documentTape->loadCursorTapePoint(mousePoint);
        if (!tape_)
            return;
        // The area is marked before and after the end moves, since the old drawing must be erased
        // as well as the new one drawn.
        view_->setNeedsDisplayInRect(tape_->graphicViewBounds());
        tape_->setEndTape(documentTape ? documentTape->cursorTapePoint() : mousePoint);
        view_->setNeedsDisplayInRect(tape_->graphicViewBounds());
        // Option is held to measure at all, so it is taken out of the flags before the tape view
        // sees them.
        tape_->setTapeViewMousePoint(mousePoint, event.modifierFlags & ~kOptionKeyModifierFlag);
        // The figures are hidden only when Option is down and the document's tape reports no
        // cursor state, or there is no such tape. Otherwise they are updated.
        const bool free = !documentTape || documentTape->tapeCursorState() == kTapeCursorStateNone;
        if (free && (event.modifierFlags & kOptionKeyModifierFlag))
            tape_->hideStatsCursorWindow();
        else
            tape_->updateStatsCursorWindowWithModifierFlags(event.modifierFlags);
    }

    // Reached from the release and from an abandoned session; done_ makes the second call
    // harmless.
    void finish()
    {
        if (done_)
            return;
        done_ = true;
        // The bounds come from the tape, so they are marked for redrawing before the tape is
        // destroyed.
        if (view_ && tape_)
            view_->setNeedsDisplayInRect(tape_->graphicViewBounds());
        tape_.reset();
        tracking_.reset();
        // Reported last, when the tape and the tracking guard have already been given up.
        if (view_)
            view_->gestures().dragSessionDidFinish();
    }

    QPointer<CLVDocumentView> view_;
    std::unique_ptr<CanvasMeasuringTape> tape_;
    std::unique_ptr<TrackingInProgressGuard> tracking_ = std::make_unique<TrackingInProgressGuard>();
    bool firstStep_ = true;
    bool done_ = false;
};

} // namespace

// Builds the tape and hands it to a drag session. The tape may be null when there is no factory;
// the session then still moves the document's tape.
void CanvasGestures::measureTapeAndTrackWithEvent(const CanvasEvent &event)
{
    CanvasTape *documentTape = view_.cursorTracking().tape();
    std::unique_ptr<CanvasMeasuringTape> tape = measuringTapeFactory_ ? measuringTapeFactory_() : nullptr;
    if (tape) {
        tape->buildMeasuringTapeImage();
        // The start is the document tape's cursor point when that tape exists, so it agrees with
        // how step reads the end.
        tape->setStartTape(documentTape ? documentTape->cursorTapePoint() : view_.convertPointFromWindow(event.locationInWindow));
        tape->loadStartWithCursor();
    }
    // A release, or a session already running, leaves nothing to track. The tape is then destroyed
    // on return, and its area is marked first.
    if (event.type == CanvasEventType::LeftMouseUp || toolSession()) {
        if (tape)
            view_.setNeedsDisplayInRect(tape->graphicViewBounds());
        return;
    }
    beginDragSession(std::make_shared<MeasureTapeSession>(view_, std::move(tape)));
}

} // namespace velloran
