/*
 * Passes the gesture dispatcher's requests to the view's trackpad gestures, double click handling
 * and window edge test.
 */
#include "canvas/CanvasViewGesturesHost.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/gestures/CanvasTrackpadGestures.h"
#include "canvas/doubleclick/CanvasDoubleClick.h"

namespace velloran {

void CanvasViewGesturesHost::endTrackpadGesture()
{
    view_.trackpadGestures().endGestureWithEvent();
}

bool CanvasViewGesturesHost::handleDoubleClickWithEvent(const CanvasEvent &event)
{
    // The namespace is needed: unqualified, the name would find this method itself.
    return velloran::handleDoubleClickWithEvent(canvasContextOf(view_), event);
}

int CanvasViewGesturesHost::mousePositionOnWindow(Point locationInWindow) const
{
    return view_.mousePositionOnWindow(locationInWindow);
}

} // namespace velloran
