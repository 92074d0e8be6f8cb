// The canvas as the host of the graphics' creation steps: the view's geometry on the screen, the
// autoscroll of a drag near the window's edge and the drawing's tablet.
#include "canvas/CLVDocumentView.h"

#include "canvas/creation/CanvasCreationEvents.h"
#include "platform/EventTracking.h"

namespace velloran {

Point CLVDocumentView::checkEdgesAndGetPointFromEvent(const CreationEvent &event)
{
    // A release never scrolls; every other event scrolls as a drag would.
    TrackedMouseEvent tracked;
    tracked.type = event.type == CreationEventType::LeftMouseUp ? TrackedMouseEventType::LeftMouseUp
                                                                 : TrackedMouseEventType::LeftMouseDragged;
    tracked.locationInWindow = event.locationInWindow;
    tracked.modifierFlags = event.modifierFlags;
    return checkEdgesAndGetPointFromEvent(tracked);
}

Point CLVDocumentView::pointSnap(Point point, CLVGraphic &graphic)
{
    return GraphicViewHost::pointSnap(point, graphic);
}

Rect CLVDocumentView::viewBounds() const
{
    return geometry_.canvasRect();
}

Point CLVDocumentView::convertWindowPointToScreen(Point windowPoint) const
{
    const QPointF onScreen = window()->mapToGlobal(QPointF(windowPoint.x, windowPoint.y));
    return {onScreen.x(), onScreen.y()};
}

std::optional<Rect> CLVDocumentView::enclosingScrollViewFrameOnScreen() const
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    return Rect{{double(origin.x()), double(origin.y())}, {double(width()), double(height())}};
}

} // namespace velloran
