// The canvas as the host of the graphics' creation steps: the view's geometry on the screen, the
// autoscroll of a drag near the window's edge and the drawing's tablet.
#include "canvas/CLVDocumentView.h"

#include "canvas/creation/CanvasCreationEvents.h"

namespace velloran {

Point CLVDocumentView::checkEdgesAndGetPointFromEvent(const CreationEvent &event)
{
    // A release never scrolls; every other event scrolls as a drag would.
    CanvasEvent tracked;
    tracked.type = event.type == CreationEventType::LeftMouseUp ? CanvasEventType::LeftMouseUp
                                                                 : CanvasEventType::LeftMouseDragged;
    tracked.locationInWindow = event.locationInWindow;
    tracked.modifierFlags = event.modifierFlags;
    return context_.trackedPointFromEvent(tracked);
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
