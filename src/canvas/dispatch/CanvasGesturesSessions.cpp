// The tool sessions the gestures run: which one takes the events, the start and finish of a drag
// session, and the end of whichever runs when the canvas goes away.
#include "canvas/dispatch/CanvasGestures.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/drawing/CanvasOverlays.h"

#include <QMetaObject>
#include <QWidget>

namespace velloran {

void CanvasGestures::releaseAfterEvent(std::shared_ptr<CanvasToolSession> finished)
{
    // Released from the event loop, with the viewport: pending calls go with the canvas.
    if (QWidget *viewport = context_.eventWidget())
        QMetaObject::invokeMethod(viewport, [finished] {}, Qt::QueuedConnection);
}

CanvasToolSession *CanvasGestures::toolSession() const
{
    if (createSession_)
        return createSession_.get();
    return dragSession_.get();
}

void CanvasGestures::beginDragSession(std::shared_ptr<CanvasToolSession> session)
{
    if (!session || toolSession())
        return;
    dragSession_ = std::move(session);
    context_.overlays().toolSession = dragSession_;
}

void CanvasGestures::dragSessionDidFinish()
{
    if (!dragSession_)
        return;
    // The session is still on the call stack: it goes once the current event is done.
    std::shared_ptr<CanvasToolSession> finished = std::move(dragSession_);
    if (context_.overlays().toolSession == finished)
        context_.overlays().toolSession.reset();
    releaseAfterEvent(std::move(finished));
    std::vector<std::function<void()>> after;
    after.swap(afterDragSession_);
    for (const std::function<void()> &work : after)
        work();
}

void CanvasGestures::afterGesture(std::function<void()> work)
{
    if (dragSession_)
        afterDragSession_.push_back(std::move(work));
    else if (work)
        work();
}

void CanvasGestures::abandonToolSession()
{
    // The canvas goes away: nothing of the dispatch waits for the session any more.
    afterDragSession_.clear();
    if (createSession_)
        createSessionDidFinishAccepted(false);
    if (dragSession_) {
        const std::shared_ptr<CanvasToolSession> running = dragSession_;
        running->abandonSession();
        dragSessionDidFinish();
    }
}

} // namespace velloran
