// The measuring tape tool's clicks: measuring by dragging with Option, selecting otherwise.
#include "canvas/dispatch/CanvasGestures.h"

#include "canvas/context/CanvasActionTool.h"
#include "canvas/cursors/CanvasTape.h"
#include "canvas/cursors/CanvasTapeView.h"
#include "canvas/tracking/CanvasMeasuringTape.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/cursors/ExtendedCursors.h"
#include "canvas/tools/CanvasToolTracking.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/EventTracking.h"

namespace velloran {

void CanvasGestures::tapeToolSelectAndTrackMouseWithEvent(const CanvasEvent &event)
{
    if (event.modifierFlags & kOptionKeyModifierFlag)
        measureTapeAndTrackWithEvent(event);
    else if (operations_)
        operations_->actionToolWithEvent(kArrowActionTool, event);
}

namespace {

// The measuring drag, from the press to the release: the document's tape follows the pointer and
// snaps it to the selected graphics, the measuring tape's end reads it one event behind, and
// Shift after the first drag keeps the tape to angle steps. The tape comes off the tape view when
// the drag ends.
class MeasureTapeSession final : public CanvasToolDragSession {
public:
    MeasureTapeSession(CanvasContext &context, const CanvasEvent &mouseDown, std::unique_ptr<CanvasMeasuringTape> tape)
        : CanvasToolDragSession(context, mouseDown, false), tape_(std::move(tape))
    {
    }

private:
    void step(const CanvasEvent &event) override
    {
        CanvasContext &canvas = context();
        Point mousePoint = canvas.documentPointFromWindow(event.locationInWindow);
        if (!firstStep_ && tape_ && (event.modifierFlags & kShiftKeyModifierFlag))
            mousePoint = constrainTapePointToAngleSteps(tape_->startTape(), mousePoint);
        firstStep_ = false;
        CanvasTape *documentTape = canvas.cursorTracking().tape();
        if (!tape_) {
            if (documentTape)
                documentTape->loadCursorTapePoint(mousePoint);
            return;
        }
        // The end takes the point the tape snapped to at the previous event; the tape view's
        // search at this one moves the tape's point for the next.
        canvas.setNeedsDisplayInRect(tape_->graphicViewBounds());
        tape_->setEndTape(documentTape ? documentTape->cursorTapePoint() : mousePoint);
        canvas.setNeedsDisplayInRect(tape_->graphicViewBounds());
        tape_->setTapeViewMousePoint(mousePoint, event.modifierFlags & ~kOptionKeyModifierFlag);
        const bool free = !documentTape || documentTape->tapeCursorState() == kTapeCursorStateNone;
        if (free && (event.modifierFlags & kOptionKeyModifierFlag))
            tape_->hideStatsCursorWindow();
        else
            tape_->updateStatsCursorWindowWithModifierFlags(event.modifierFlags);
    }

    void ended(const CanvasEvent &up) override
    {
        step(up);
        if (tape_)
            context().setNeedsDisplayInRect(tape_->graphicViewBounds());
        tape_.reset();
    }

    std::unique_ptr<CanvasMeasuringTape> tape_;
    bool firstStep_ = true;
};

} // namespace

void CanvasGestures::measureTapeAndTrackWithEvent(const CanvasEvent &event)
{
    CanvasTape *documentTape = context_.cursorTracking().tape();
    // The window's tape view draws the tape; a canvas without one measures nothing.
    CanvasTapeView *tapeView = context_.cursorTracking().tapeView();
    std::unique_ptr<CanvasMeasuringTape> tape = tapeView ? tapeView->makeMeasuringTape() : nullptr;
    if (tape) {
        tape->buildMeasuringTapeImage();
        tape->setStartTape(documentTape ? documentTape->cursorTapePoint()
                                        : context_.documentPointFromWindow(event.locationInWindow));
        tape->loadStartWithCursor();
    }
    if (event.type == CanvasEventType::LeftMouseUp || toolSession()) {
        if (tape)
            context_.setNeedsDisplayInRect(tape->graphicViewBounds());
        return;
    }
    (void)CanvasToolDragSession::begin(std::make_shared<MeasureTapeSession>(context_, event, std::move(tape)));
}

} // namespace velloran
