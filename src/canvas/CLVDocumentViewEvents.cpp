// Qt's input on the canvas becomes CanvasEvent values through the one event adapter; mouse
// drags are handed to tracking loops, and drags near the edge scroll the canvas.

#include "canvas/CLVDocumentView.h"

#include "canvas/CLVDocumentController.h"
#include "platform/EventTracking.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabletEvent>

namespace velloran {

namespace {

// The bands inside the visible area's edges that scroll a drag, in screen points.
constexpr double kOuterEdgeBand = 8;
constexpr double kMiddleEdgeBand = 17;
constexpr double kInnerEdgeBand = 27;

} // namespace

void CLVDocumentView::takeMouseEvent(QMouseEvent *event)
{
    currentEvent_ = eventAdapter_.mouseEvent(*event, windowLocationOfViewportPoint(event->position()));
}

void CLVDocumentView::mousePressEvent(QMouseEvent *event)
{
    takeMouseEvent(event);
    mouseDown(currentEvent_);
}

void CLVDocumentView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Stands for the second press of a double click: the adapter counts it as a press.
    takeMouseEvent(event);
    mouseDown(currentEvent_);
}

void CLVDocumentView::mouseReleaseEvent(QMouseEvent *event)
{
    takeMouseEvent(event);
}

void CLVDocumentView::mouseMoveEvent(QMouseEvent *event)
{
    takeMouseEvent(event);
    // The view cursor shows over the page area only.
    const std::optional<Rect> area = cursorRect();
    const Point point = geometry_.deviceToDocument({event->position().x(), event->position().y()});
    if (area && rectContainsPoint(*area, point))
        viewport()->setCursor(*graphicViewCursor_);
    else
        viewport()->unsetCursor();
}

void CLVDocumentView::keyPressEvent(QKeyEvent *event)
{
    currentEvent_ = eventAdapter_.keyEvent(*event);
}

void CLVDocumentView::keyReleaseEvent(QKeyEvent *event)
{
    currentEvent_ = eventAdapter_.keyEvent(*event);
}

bool CLVDocumentView::eventFilter(QObject *watched, QEvent *event)
{
    if (takeNativeGesture(watched, event))
        return true;
    if (event->type() == QEvent::TabletEnterProximity || event->type() == QEvent::TabletLeaveProximity) {
        const auto *tablet = static_cast<const QTabletEvent *>(event);
        currentEvent_ = eventAdapter_.tabletProximityEvent(event->type() == QEvent::TabletEnterProximity,
                                                           tablet->timestamp());
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CLVDocumentView::mouseDown(const CanvasEvent &event)
{
    (void)event;
    endGestureWithEvent();
    endEditing();
}

std::unique_ptr<MouseTrackingSource> CLVDocumentView::beginMouseTracking()
{
    auto source = std::make_unique<WindowMouseTrackingSource>(viewport());
    QWidget *port = viewport();
    QWidget *top = window();
    source->setLocationMapper([port, top](Point local) {
        const QPointF inWindow = port->mapTo(top, QPointF(local.x, local.y));
        return Point{inWindow.x(), inWindow.y()};
    });
    return source;
}

std::optional<Point> CLVDocumentView::mouseLocationOutsideOfEventStream() const
{
    const std::optional<Point> location = eventAdapter_.mouseLocation();
    if (!location)
        return std::nullopt;
    return convertPointFromWindow(*location);
}

int CLVDocumentView::mousePositionOnWindow(Point locationInWindow) const
{
    const QPointF local = viewport()->mapFrom(window(), QPointF(locationInWindow.x, locationInWindow.y));
    const Point p{local.x(), local.y()};
    const Rect visible{{0, 0}, geometry_.viewportSize()};
    if (!rectContainsPoint(visible, p))
        return 1;
    const Rect frame = rectInset(geometry_.documentRectToDevice(geometry_.canvasRect()), kOuterEdgeBand, kOuterEdgeBand);
    const bool left = frame.minX() < visible.minX();
    const bool right = visible.maxX() < frame.maxX();
    const bool top = frame.minY() < visible.minY();
    const bool bottom = visible.maxY() < frame.maxY();
    if (!left && !right && !top && !bottom)
        return 0;
    if (rectContainsPoint(rectInset(visible, kInnerEdgeBand, kInnerEdgeBand), p))
        return 0;
    int band = 1;
    double inset = kInnerEdgeBand;
    if (!rectContainsPoint(rectInset(visible, kOuterEdgeBand, kOuterEdgeBand), p)) {
        band = 3;
        inset = kOuterEdgeBand;
    } else if (!rectContainsPoint(rectInset(visible, kMiddleEdgeBand, kMiddleEdgeBand), p)) {
        band = 2;
        inset = kMiddleEdgeBand;
    }
    const Rect inner = rectInset(visible, inset, inset);
    const int base = 4 * (band - 1);
    if (p.x < inner.minX() && left)
        return 3 + base;
    if (p.x > inner.maxX() && right)
        return 6 + base;
    if (p.y < inner.minY() && top)
        return 4 + base;
    if (p.y > inner.maxY() && bottom)
        return 5 + base;
    return 0;
}

Point CLVDocumentView::checkEdgesAndGetPointFromEvent(const TrackedMouseEvent &event)
{
    if (controller_ && !event.isMouseUp()) {
        const int code = mousePositionOnWindow(event.locationInWindow);
        if (code != 0)
            controller_->scrollDragForWindowPosition(code, kAutoscrollMoveFraction);
    }
    return convertPointFromWindow(event.locationInWindow);
}

} // namespace velloran
