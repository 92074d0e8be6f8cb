#include "canvas/CanvasViewCreationHost.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "platform/EventTracking.h"

namespace velloran {

CLVDocument *CanvasViewCreationHost::graphicDocument() const
{
    return view_.graphicDocument();
}

Point CanvasViewCreationHost::convertPointFromWindow(Point windowPoint) const
{
    return view_.convertPointFromWindow(windowPoint);
}

Point CanvasViewCreationHost::checkEdgesAndGetPointFromEvent(const CreationEvent &event)
{
    // A release never scrolls; every other event scrolls as a drag would.
    CanvasEvent tracked;
    tracked.type = event.type == CreationEventType::LeftMouseUp ? CanvasEventType::LeftMouseUp
                                                                 : CanvasEventType::LeftMouseDragged;
    tracked.locationInWindow = event.locationInWindow;
    tracked.modifierFlags = event.modifierFlags;
    return view_.canvasContext().trackedPointFromEvent(tracked);
}

Point CanvasViewCreationHost::pointSnap(Point point, CLVGraphic &graphic)
{
    return static_cast<GraphicViewHost &>(view_).pointSnap(point, graphic);
}

Rect CanvasViewCreationHost::viewBounds() const
{
    return view_.canvasGeometry().canvasRect();
}

Point CanvasViewCreationHost::convertWindowPointToScreen(Point windowPoint) const
{
    const QPointF onScreen = view_.window()->mapToGlobal(QPointF(windowPoint.x, windowPoint.y));
    return {onScreen.x(), onScreen.y()};
}

std::optional<Rect> CanvasViewCreationHost::enclosingScrollViewFrameOnScreen() const
{
    const QPoint origin = view_.mapToGlobal(QPoint(0, 0));
    return Rect{{double(origin.x()), double(origin.y())}, {double(view_.width()), double(view_.height())}};
}

bool CanvasViewCreationHost::showCursorTape() const
{
    return view_.showCursorTape();
}

void CanvasViewCreationHost::loadCursorTapePoint(Point point)
{
    view_.loadCursorTapePoint(point);
}

void CanvasViewCreationHost::checkAndUpdateCursor(Point point)
{
    view_.checkAndUpdateCursor(0, point);
}

void CanvasViewCreationHost::clearSnaps()
{
    view_.clearSnaps();
}

void CanvasViewCreationHost::checkAndUpdateCursors(Point point, const Rect &bounds)
{
    view_.cursorTracking().checkAndUpdateCursors(point, bounds);
}

double CanvasViewCreationHost::zoomPercent() const
{
    return view_.canvasGeometry().zoomPercent();
}

} // namespace velloran
