// The measuring tape tool's clicks: measuring by dragging with Option, selecting otherwise.
#include "canvas/tracking/CanvasGestures.h"

#include "canvas/CanvasActionTool.h"
#include "canvas/cursors/CanvasTape.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/cursors/ExtendedCursors.h"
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

void CanvasGestures::measureTapeAndTrackWithEvent(const CanvasEvent &event)
{
    CanvasTape *documentTape = view_.cursorTracking().tape();
    std::unique_ptr<CanvasMeasuringTape> tape = measuringTapeFactory_ ? measuringTapeFactory_() : nullptr;
    if (tape) {
        tape->buildMeasuringTapeImage();
        tape->setStartTape(documentTape ? documentTape->cursorTapePoint() : view_.convertPointFromWindow(event.locationInWindow));
        tape->loadStartWithCursor();
    }
    QPointer<CLVDocumentView> alive(&view_);
    TrackingInProgressGuard tracking;
    std::unique_ptr<MouseTrackingSource> source = event.type == CanvasEventType::LeftMouseUp ? nullptr : beginMouseTracking();
    std::optional<TrackedMouseEvent> current = source ? source->nextEvent() : std::nullopt;
    Point mousePoint = current ? view_.convertPointFromWindow(current->locationInWindow) : Point{};
    while (current && alive) {
        // The document's tape follows the pointer and snaps it; the measuring tape's end reads it.
        if (documentTape)
            documentTape->loadCursorTapePoint(mousePoint);
        if (tape) {
            view_.setNeedsDisplayInRect(tape->graphicViewBounds());
            tape->setEndTape(documentTape ? documentTape->cursorTapePoint() : mousePoint);
            view_.setNeedsDisplayInRect(tape->graphicViewBounds());
            tape->setTapeViewMousePoint(mousePoint, current->modifierFlags & ~kOptionKeyModifierFlag);
            const bool free = !documentTape || documentTape->tapeCursorState() == kTapeCursorStateNone;
            if (free && (current->modifierFlags & kOptionKeyModifierFlag))
                tape->hideStatsCursorWindow();
            else
                tape->updateStatsCursorWindowWithModifierFlags(current->modifierFlags);
        }
        if (current->isMouseUp())
            break;
        current = source->nextEvent();
        if (!current || !alive)
            break;
        mousePoint = view_.convertPointFromWindow(current->locationInWindow);
        if (tape && (current->modifierFlags & kShiftKeyModifierFlag))
            mousePoint = constrainTapePointToAngleSteps(tape->startTape(), mousePoint);
    }
    source.reset();
    if (tape && alive)
        view_.setNeedsDisplayInRect(tape->graphicViewBounds());
}

} // namespace velloran
