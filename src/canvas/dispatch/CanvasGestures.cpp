/*
 * Binds the gestures to the canvas and host they refer to, and reads the image-moving setting from
 * the application delegate, or live graphics without one.
 */
#include "canvas/dispatch/CanvasGestures.h"

#include "application/CLVAppDelegate.h"
#include "platform/EventTracking.h"

namespace velloran {

CanvasGestures::CanvasGestures(CanvasContext &context, CanvasGesturesHost &host) : context_(context), host_(host) {}

CanvasGestures::~CanvasGestures() = default;

int CanvasGestures::moveImage() const
{
    return appDelegate_ ? appDelegate_->fields().moveImage : kMoveImageLiveGraphic;
}

} // namespace velloran
