// Trackpad gestures on the canvas: the running sequence, its recognition, and handing it over to
// the kind that acts. Qt's native gestures arrive through the view's event filter.

#include "canvas/CLVDocumentView.h"

#include "canvas/CanvasGestureKinds.h"
#include "canvas/CLVGestureSequence.h"
#include "canvas/gestures/NativeGestureValues.h"
#include "platform/EventTracking.h"

#include <QNativeGestureEvent>

namespace velloran {

// Drives one running gesture sequence, held in gestureSequence_, from the trackpad's native
// events. Beginning creates the sequence if the settings allow one. Zoom and rotate steps begin
// one themselves when none is running, and can still find the slot empty afterwards. Until the
// sequence is recognized, each step is offered to it for judging; on recognition gestureKinds_ may
// replace it with a specialised sequence, which then receives the step. Ending empties the slot
// first.
void CLVDocumentView::beginGestureWithEvent(Point windowLocation)
{
    const CLVTrackpadSettings &settings = trackpadSettings_;
    if (!controller_ || gestureSequence_ || !settings.gesturesOnTrackpad)
        return;
    if (!settings.rotateOnTrackpad && !settings.zoomOnTrackpad && !settings.expandOnTrackpad)
        return;
    const Point cursorPoint = convertPointFromWindow(windowLocation);
    // With nothing selected the zoom acts on the document, and the early return keeps a graphic
    // sequence from starting even when gestureKinds_ is absent.
    if (selection_.selectedGraphics().empty() && settings.zoomOnTrackpad) {
        if (gestureKinds_)
            gestureSequence_ = gestureKinds_->makeDocumentZoomGesture(*this, cursorPoint, settings);
        return;
    }
    // Zoom alone is not enough here: with graphics selected and only zoomOnTrackpad set, no
    // sequence starts.
    if (settings.rotateOnTrackpad || settings.expandOnTrackpad)
        gestureSequence_ = std::make_unique<CLVGestureSequence>(this, cursorPoint, settings);
}

void CLVDocumentView::magnifyWithEvent(double magnification, Point windowLocation, std::uint64_t modifierFlags)
{
    if (!gestureSequence_)
        beginGestureWithEvent(windowLocation);
    if (!gestureSequence_)
        return;
    // Steps that do not yet amount to a magnification end here, so nothing is scaled before
    // recognition.
    if (!gestureSequence_->isRecognized()) {
        if (!gestureSequence_->isMagnifySequenceWithEvent(magnification, !selection_.selectedGraphics().empty()))
            return;
        if (gestureKinds_) {
            // A null result leaves the present sequence in charge. Otherwise the assignment
            // destroys the old sequence, so the new kind must not go on referring to it.
            if (std::unique_ptr<CLVGestureSequence> kind =
                    gestureKinds_->takeOverMagnifySequence(*gestureSequence_, modifierFlags))
                gestureSequence_ = std::move(kind);
        }
    }
    // The event that completed the recognition is recorded once more by the kind.
    gestureSequence_->setEventModifierFlags(modifierFlags);
    gestureSequence_->magnifyWithEvent(magnification);
}

void CLVDocumentView::rotateWithEvent(double rotationDegrees, Point windowLocation, std::uint64_t modifierFlags)
{
    if (!gestureSequence_)
        beginGestureWithEvent(windowLocation);
    if (!gestureSequence_)
        return;
    if (!gestureSequence_->isRecognized()) {
        if (!gestureSequence_->isRotateSequenceWithEvent(rotationDegrees, !selection_.selectedGraphics().empty()))
            return;
        if (gestureKinds_) {
            if (std::unique_ptr<CLVGestureSequence> kind =
                    gestureKinds_->takeOverRotateSequence(*gestureSequence_, modifierFlags))
                gestureSequence_ = std::move(kind);
        }
    }
    // Set after any takeover, so that the sequence which receives the rotation also has the
    // modifiers of this event.
    gestureSequence_->setEventModifierFlags(modifierFlags);
    gestureSequence_->rotateWithEvent(rotationDegrees);
}

void CLVDocumentView::endGestureWithEvent()
{
    if (!gestureSequence_)
        return;
    // Released before ending, so that whatever the ending does finds no gesture running.
    const std::unique_ptr<CLVGestureSequence> ending = std::move(gestureSequence_);
    ending->endGesture();
}

bool CLVDocumentView::takeNativeGesture(QObject *watched, QEvent *event)
{
    // Gestures seen on any watched object other than the viewport are left alone.
    if (watched != viewport() || event->type() != QEvent::NativeGesture)
        return false;
    const auto *gesture = static_cast<const QNativeGestureEvent *>(event);
    const Point location = windowLocationOfViewportPoint(gesture->position());
    const std::uint64_t flags = modifierFlagsFromQtModifiers(gesture->modifiers().toInt());
    switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
        beginGestureWithEvent(location);
        return true;
    case Qt::ZoomNativeGesture:
        magnifyWithEvent(gesture->value(), location, flags);
        return true;
    case Qt::RotateNativeGesture:
        rotateWithEvent(gestureRotationFromNativeDegrees(gesture->value()), location, flags);
        return true;
    case Qt::EndNativeGesture:
        endGestureWithEvent();
        return true;
    default:
        return false;
    }
}

} // namespace velloran
