#include "canvas/knife/CanvasKnifeLineTracking.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "model/knife/CLVKnife.h"
#include "platform/EventTracking.h"

#include <utility>

namespace velloran {

void knifeLineStep(CLVDocumentView &view, CLVKnife &line, Point point, std::uint64_t modifierFlags,
                   const KnifeLineStep &afterStep)
{
    view.setMarksNeedDisplayInRect(line.visibleBounds());
    line.movePointAtIndexToPoint(1, point);
    line.runIntersectCheckWithFlags(static_cast<std::uint32_t>(modifierFlags));
    if (view.showCursorTape())
        view.loadCursorTapePoint(point);
    line.didChange();
    if (afterStep)
        afterStep(point, modifierFlags);
    view.setMarksNeedDisplayInRect(line.visibleBounds());
}

CanvasKnifeLineSession::CanvasKnifeLineSession(CLVDocumentView &view, std::shared_ptr<CLVKnife> line,
                                               KnifeLineStep afterStep, KnifeLineFinished finished)
    : view_(&view), line_(std::move(line)), afterStep_(std::move(afterStep)), finished_(std::move(finished))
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
    if (done_ || !view_)
        return;
    const Point point = view_->canvasContext().trackedPointFromEvent(event);
    knifeLineStep(*view_, *line_, point, event.modifierFlags, afterStep_);
}

void CanvasKnifeLineSession::finish()
{
    if (done_)
        return;
    done_ = true;
    if (!view_)
        return;
    view_->setMarksNeedDisplayInRect(line_->visibleBounds());
    const KnifeLineFinished finished = std::move(finished_);
    view_->canvasContext().sessions().dragSessionDidFinish();
    if (finished)
        finished();
}

bool beginKnifeLine(CLVDocumentView &view, std::shared_ptr<CLVKnife> line, const CanvasEvent &mouseDown,
                    KnifeLineStep afterStep, KnifeLineFinished finished)
{
    if (mouseDown.type == CanvasEventType::LeftMouseUp || !line || view.canvasContext().sessions().toolSession())
        return false;
    view.canvasContext().sessions().beginDragSession(
        std::make_shared<CanvasKnifeLineSession>(view, std::move(line), std::move(afterStep), std::move(finished)));
    return true;
}

} // namespace velloran
