/*
 * Holds the one running press session of a view, turns the widget's mouse events into tracked
 * events and passes them on. A press leaves through end, after a release or once the session
 * reports itself finished, or through abandon when it is lost. Both take the session out of the
 * holder and drop the tracking guard before calling the session's last method.
 */
#include "ui/palettes/brushes/BrushViewPressSession.h"

#include <QMouseEvent>

namespace velloran {

namespace {

TrackedMouseEvent brushViewTrackedEvent(TrackedMouseEventType type, const QMouseEvent &event, const std::function<Point(const QPointF &)> &viewPoint)
{
    TrackedMouseEvent tracked;
    tracked.type = type;
    tracked.locationInWindow = viewPoint ? viewPoint(event.position()) : Point{event.position().x(), event.position().y()};
    tracked.modifierFlags = modifierFlagsFromQtModifiers(int(event.modifiers()));
    tracked.timestamp = event.timestamp();
    return tracked;
}

} // namespace

BrushViewPressSessions::BrushViewPressSessions(std::function<Point(const QPointF &)> viewPoint) : viewPoint_(std::move(viewPoint)) {}

BrushViewPressSessions::~BrushViewPressSessions()
{
    abandon();
}

void BrushViewPressSessions::begin(std::unique_ptr<BrushViewPressSession> session)
{
    abandon();
    if (!session)
        return;
    session_ = std::move(session);
    tracking_ = std::make_unique<TrackingInProgressGuard>();
}

bool BrushViewPressSessions::mouseMoveEvent(const QMouseEvent &event)
{
    if (!session_)
        return false;
    if (!(event.buttons() & Qt::LeftButton)) {
        abandon();
        return true;
    }
    // Handing on the move can end the session and delete this holder, so no member is read after
    // it.
    deliver(brushViewTrackedEvent(TrackedMouseEventType::LeftMouseDragged, event, viewPoint_));
    return true;
}

bool BrushViewPressSessions::mouseReleaseEvent(const QMouseEvent &event)
{
    // Another button's release is not taken and leaves the session running.
    if (!session_ || event.button() != Qt::LeftButton)
        return false;
    deliver(brushViewTrackedEvent(TrackedMouseEventType::LeftMouseUp, event, viewPoint_));
    return true;
}

void BrushViewPressSessions::deliver(const TrackedMouseEvent &event)
{
    if (!session_)
        return;
    if (event.isMouseUp()) {
        session_->mouseUp(event);
        end();
        return;
    }
    if (event.type == TrackedMouseEventType::LeftMouseDragged)
        session_->mouseDragged(event);
    // A session finished by a move is gone before the button goes up, and mouseReleaseEvent then
    // answers false for that release.
    if (session_ && session_->finished())
        end();
}

void BrushViewPressSessions::abandon()
{
    if (!session_)
        return;
    // Emptying session_ first makes a nested call to abandon or deliver from abandonSession find
    // nothing to do.
    std::unique_ptr<BrushViewPressSession> lost = std::move(session_);
    tracking_.reset();
    lost->abandonSession();
}

void BrushViewPressSessions::end()
{
    std::unique_ptr<BrushViewPressSession> done = std::move(session_);
    tracking_.reset();
    // May delete the view, and this holder with it: only the local session is touched.
    done->sessionDidFinish();
}

} // namespace velloran
