/*
 * Constructs the gesture handler around its view and reads the move-image setting, which falls
 * back to live graphics when there is no application delegate.
 */
#include "canvas/tracking/CanvasGestures.h"

#include "application/CLVAppDelegate.h"
#include "canvas/CLVDocumentView.h"
#include "platform/EventTracking.h"

namespace velloran {

CanvasGestures::CanvasGestures(CLVDocumentView &view) : view_(view) {}

CanvasGestures::~CanvasGestures() = default;

int CanvasGestures::moveImage() const
{
    return appDelegate_ ? appDelegate_->fields().moveImage : kMoveImageLiveGraphic;
}

} // namespace velloran
