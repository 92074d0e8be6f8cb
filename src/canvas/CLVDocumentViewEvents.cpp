// Qt's input on the canvas becomes CanvasEvent values through the one event adapter; presses go
// to the gestures' dispatch, whose tracking loops take the drags that follow, and drags near the
// edge scroll the canvas.

#include "canvas/CLVDocumentView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/keys/CanvasKeyChain.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "canvas/gestures/CanvasTrackpadGestures.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "canvas/cursors/CanvasViewCursor.h"
#include "platform/EventTracking.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabletEvent>

namespace velloran {

namespace {

// The canvas frame is inset by this much before it is compared with the visible area.
constexpr double kAutoscrollFrameInset = 8;

} // namespace

void CLVDocumentView::takeMouseEvent(QMouseEvent *event)
{
    currentEvent_ = eventAdapter_.mouseEvent(*event, windowLocationOfViewportPoint(event->position()));
}

void CLVDocumentView::mousePressEvent(QMouseEvent *event)
{
    takeMouseEvent(event);
    const CanvasEvent press = currentEvent_;
    // A press inside the text being edited places its caret; any other starts a gesture.
    if (press.type == CanvasEventType::RightMouseDown)
        gestures_->rightMouseDown(press);
    else if (press.type == CanvasEventType::LeftMouseDown && !textEditing_->fieldEditorMouseDown(press))
        gestures_->mouseDown(press);
}

void CLVDocumentView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Stands for the second press of a double click: the adapter counts it as a press.
    mousePressEvent(event);
}

void CLVDocumentView::mouseReleaseEvent(QMouseEvent *event)
{
    takeMouseEvent(event);
    if (textEditing_->fieldEditorMouseDragged(currentEvent_))
        return;
    if (currentEvent_.type == CanvasEventType::LeftMouseUp)
        gestures_->mouseUp(currentEvent_);
}

void CLVDocumentView::mouseMoveEvent(QMouseEvent *event)
{
    takeMouseEvent(event);
    if (currentEvent_.type == CanvasEventType::LeftMouseDragged && textEditing_->fieldEditorMouseDragged(currentEvent_))
        return;
    if (currentEvent_.type == CanvasEventType::LeftMouseDragged && gestures_->mouseDragged(currentEvent_))
        return;
    if (currentEvent_.type == CanvasEventType::MouseMoved && gestures_->toolSession())
        gestures_->toolSession()->mouseMoved(currentEvent_);
    // The view cursor shows over the page area only.
    viewCursor_->pointerMovedTo({event->position().x(), event->position().y()});
}

void CLVDocumentView::keyPressEvent(QKeyEvent *event)
{
    currentEvent_ = eventAdapter_.keyEvent(*event);
    if (textEditing_->fieldEditorKeyDown(currentEvent_))
        return;
    if (currentEvent_.type == CanvasEventType::FlagsChanged)
        gestures_->flagsChanged(currentEvent_);
    else if (currentEvent_.type == CanvasEventType::KeyDown && !keyChain().keyDown(currentEvent_, event->isAutoRepeat()))
        QAbstractScrollArea::keyPressEvent(event);
}

void CLVDocumentView::keyReleaseEvent(QKeyEvent *event)
{
    currentEvent_ = eventAdapter_.keyEvent(*event);
    if (currentEvent_.type == CanvasEventType::FlagsChanged)
        gestures_->flagsChanged(currentEvent_);
    // A held key repeats as release and press pairs; only the real release ends it.
    else if (currentEvent_.type == CanvasEventType::KeyUp)
        keyChain().keyUp(currentEvent_, event->isAutoRepeat());
}

bool CLVDocumentView::eventFilter(QObject *watched, QEvent *event)
{
    if (trackpadGestures_->takeNativeGesture(watched, event))
        return true;
    if (event->type() == QEvent::TabletEnterProximity || event->type() == QEvent::TabletLeaveProximity) {
        const auto *tablet = static_cast<const QTabletEvent *>(event);
        currentEvent_ = eventAdapter_.tabletProximityEvent(event->type() == QEvent::TabletEnterProximity,
                                                           tablet->timestamp());
    }
    return QAbstractScrollArea::eventFilter(watched, event);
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
    const QPointF inWindow(locationInWindow.x, locationInWindow.y);
    // Over a palette that takes the graphics the pointer has left the canvas, even above it.
    if (services_.pointerIsOverDropPalette(window()->mapToGlobal(inWindow).toPoint()))
        return 1;
    const QPointF local = viewport()->mapFrom(window(), inWindow);
    const Rect visible{{0, 0}, geometry_.viewportSize()};
    const Rect frame = rectInset(geometry_.documentRectToDevice(geometry_.canvasRect()), kAutoscrollFrameInset,
                                 kAutoscrollFrameInset);
    return autoscrollEdgeCode({local.x(), local.y()}, visible, frame);
}

} // namespace velloran
