/*
 * Feeds trackpad events into at most one running sequence, held in sequence_. A pinch or twist
 * event starts a sequence if none runs, lets it record until it recognises the movement, then
 * offers it once to the gesture kinds and passes the event on to whichever sequence remains.
 * Ending and deactivating both empty sequence_, which is what allows the next gesture to begin.
 * Native Qt events enter through takeNativeGesture, which converts location, modifiers and
 * rotation sign first.
 */
#include "canvas/gestures/CanvasTrackpadGestures.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/gestures/CLVGestureSequence.h"
#include "canvas/gestures/CanvasGestureKinds.h"
#include "canvas/gestures/CanvasGraphicGestureKinds.h"
#include "canvas/gestures/NativeGestureValues.h"
#include "platform/EventTracking.h"

#include <QNativeGestureEvent>
#include <QWidget>

namespace velloran {

CanvasTrackpadGestures::CanvasTrackpadGestures(CanvasContext &canvas)
    : canvas_(canvas), kinds_(&canvasGraphicGestureKinds())
{
}

CanvasTrackpadGestures::~CanvasTrackpadGestures() = default;

void CanvasTrackpadGestures::beginGestureWithEvent(Point windowLocation)
{
    const CLVTrackpadSettings &settings = settings_;
    // A begin during a running gesture is ignored, so a second begin event cannot replace a
    // sequence that already holds changes.
    if (!canvas_.controller() || sequence_ || !settings.gesturesOnTrackpad)
        return;
    if (!settings.rotateOnTrackpad && !settings.zoomOnTrackpad && !settings.expandOnTrackpad)
        return;
    const Point cursorPoint = canvas_.documentPointFromWindow(windowLocation);
    // With nothing selected and zoom on, this branch is final: without kinds no sequence is made
    // at all. With a selection, zoom alone starts nothing, since the plain sequence below needs
    // rotate or expand.
    if (canvas_.selectedGraphics().empty() && settings.zoomOnTrackpad) {
        if (kinds_)
            sequence_ = kinds_->makeDocumentZoomGesture(canvas_, cursorPoint, settings);
        return;
    }
    if (settings.rotateOnTrackpad || settings.expandOnTrackpad)
        sequence_ = std::make_unique<CLVGestureSequence>(&canvas_, cursorPoint, settings);
}

void CanvasTrackpadGestures::magnifyWithEvent(double magnification, Point windowLocation, std::uint64_t modifierFlags)
{
    if (!sequence_)
        beginGestureWithEvent(windowLocation);
    if (!sequence_)
        return;
    // The kind is chosen only on the event that completes the recognition. Pressing or releasing
    // Command later reaches the running gesture as flags but does not change its kind.
    if (!sequence_->isRecognized()) {
        if (!sequence_->isMagnifySequenceWithEvent(magnification, !canvas_.selectedGraphics().empty()))
            return;
        if (kinds_) {
            // The old sequence must live until the take-over has read it, so it is replaced only
            // after the new one exists. On null it stays and receives the event itself.
            if (std::unique_ptr<CLVGestureSequence> kind = kinds_->takeOverMagnifySequence(*sequence_, modifierFlags))
                sequence_ = std::move(kind);
        }
    }
    // The event that completed the recognition is recorded once more by the kind.
    sequence_->setEventModifierFlags(modifierFlags);
    sequence_->magnifyWithEvent(magnification);
}

void CanvasTrackpadGestures::rotateWithEvent(double rotationDegrees, Point windowLocation, std::uint64_t modifierFlags)
{
    if (!sequence_)
        beginGestureWithEvent(windowLocation);
    if (!sequence_)
        return;
    if (!sequence_->isRecognized()) {
        if (!sequence_->isRotateSequenceWithEvent(rotationDegrees, !canvas_.selectedGraphics().empty()))
            return;
        if (kinds_) {
            if (std::unique_ptr<CLVGestureSequence> kind = kinds_->takeOverRotateSequence(*sequence_, modifierFlags))
                sequence_ = std::move(kind);
        }
    }
    // The flags go in before the event, so that the sequence handles this rotation with the
    // modifiers held now.
    sequence_->setEventModifierFlags(modifierFlags);
    sequence_->rotateWithEvent(rotationDegrees);
}

void CanvasTrackpadGestures::endGestureWithEvent()
{
    if (!sequence_)
        return;
    // Released before ending, so that whatever the ending does finds no gesture running.
    const std::unique_ptr<CLVGestureSequence> ending = std::move(sequence_);
    ending->endGesture();
}

void CanvasTrackpadGestures::deactivate()
{
    if (!sequence_)
        return;
    // The sequence is still reachable through gestureSequence() while it deactivates, and is
    // destroyed only afterwards; endGestureWithEvent does it the other way round.
    sequence_->deactivate();
    sequence_.reset();
}

bool CanvasTrackpadGestures::takeNativeGesture(QObject *watched, QEvent *event)
{
    QWidget *widget = canvas_.eventWidget();
    if (!widget || watched != widget || event->type() != QEvent::NativeGesture)
        return false;
    // The cast rests on the event type tested just above.
    const auto *gesture = static_cast<const QNativeGestureEvent *>(event);
    const QPointF inWindow = widget->mapTo(widget->window(), gesture->position());
    const Point location{inWindow.x(), inWindow.y()};
    const std::uint64_t flags = modifierFlagsFromQtModifiers(gesture->modifiers().toInt());
    switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
        // The event counts as taken even when the settings let no sequence start.
        beginGestureWithEvent(location);
        return true;
    case Qt::ZoomNativeGesture:
        magnifyWithEvent(gesture->value(), location, flags);
        return true;
    case Qt::RotateNativeGesture:
        // A native value of 5, clockwise, is passed on as -5.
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
