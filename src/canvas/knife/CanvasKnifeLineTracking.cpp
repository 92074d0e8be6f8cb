/*
 * Moves the free end of a knife line with the mouse, event by event, until a release or an
 * abandoned session ends the drag. beginKnifeLine hands a session to the canvas's session host;
 * the session turns each event into a tracked point and passes it to knifeLineStep, which moves
 * the line, checks its crossings and marks the redraw. The session holds the context weakly and
 * the line strongly, so an event that comes after the canvas has gone does nothing.
 */
#include "canvas/knife/CanvasKnifeLineTracking.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "model/knife/CLVKnife.h"
#include "platform/EventTracking.h"

#include <utility>

namespace velloran {

void knifeLineStep(CanvasContext &context, CLVKnife &line, Point point, std::uint64_t modifierFlags,
                   const KnifeLineStep &afterStep)
{
    // Must come before the move: once point 1 has changed, visibleBounds no longer gives the area
    // the old line covered.
    context.setMarksNeedDisplayInRect(line.visibleBounds());
    line.movePointAtIndexToPoint(1, point);
    // Runs on the line's new position, so it has to follow the move. The cast keeps only the low
    // 32 bits of the flags.
    line.runIntersectCheckWithFlags(static_cast<std::uint32_t>(modifierFlags));
    if (context.cursorTracking().showCursorTape())
        context.cursorTracking().loadCursorTapePoint(point);
    line.didChange();
    if (afterStep)
        afterStep(point, modifierFlags);
    context.setMarksNeedDisplayInRect(line.visibleBounds());
}

CanvasKnifeLineSession::CanvasKnifeLineSession(CanvasContext &context, std::shared_ptr<CLVKnife> line,
                                               KnifeLineStep afterStep, KnifeLineFinished finished)
    : context_(context.weakReference()), line_(std::move(line)), afterStep_(std::move(afterStep)), finished_(std::move(finished))
{
}

CanvasKnifeLineSession::~CanvasKnifeLineSession() = default;

void CanvasKnifeLineSession::mouseDragged(const CanvasEvent &event)
{
    step(event);
}

void CanvasKnifeLineSession::mouseUp(const CanvasEvent &event)
{
    step(event);
    finish();
}

void CanvasKnifeLineSession::abandonSession()
{
    finish();
}

void CanvasKnifeLineSession::step(const CanvasEvent &event)
{
    const std::shared_ptr<CanvasContext> context = context_.lock();
    if (done_ || !context)
        return;
    const Point point = context->trackedPointFromEvent(event);
    knifeLineStep(*context, *line_, point, event.modifierFlags, afterStep_);
}

void CanvasKnifeLineSession::finish()
{
    if (done_)
        return;
    // Set before anything is called, so that a call coming back into step or finish returns at
    // once.
    done_ = true;
    const std::shared_ptr<CanvasContext> context = context_.lock();
    if (!context)
        return;
    context->setMarksNeedDisplayInRect(line_->visibleBounds());
    // Taken out of the member first, so that the callback can still run if the host lets go of
    // this session in dragSessionDidFinish.
    const KnifeLineFinished finished = std::move(finished_);
    if (CanvasSessionHost *gestures = &context->sessions())
        gestures->dragSessionDidFinish();
    if (finished)
        finished();
}

bool beginKnifeLine(CanvasContext &context, std::shared_ptr<CLVKnife> line, const CanvasEvent &mouseDown,
                    KnifeLineStep afterStep, KnifeLineFinished finished)
{
    CanvasSessionHost *gestures = &context.sessions();
    if (mouseDown.type == CanvasEventType::LeftMouseUp || !line || !gestures || gestures->toolSession())
        return false;
    gestures->beginDragSession(
        std::make_shared<CanvasKnifeLineSession>(context, std::move(line), std::move(afterStep), std::move(finished)));
    return true;
}

} // namespace velloran
