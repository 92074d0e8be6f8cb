/*
 * Chooses a key zoom's centre, reusing the last one while presses follow closely in time and
 * place.
 */
#include "canvas/KeyZoomMemory.h"

#include <cmath>

namespace velloran {

Point KeyZoomMemory::zoomCenter(Point mouseInWindow, Point canvasPoint, bool insideView, double now)
{
    if (!insideView) {
        lastTime_.reset();
        return canvasPoint;
    }
    Point center = canvasPoint;
    const double moved = std::hypot(mouseInWindow.x - lastMouse_.x, mouseInWindow.y - lastMouse_.y);
    if (lastTime_ && now - *lastTime_ < kRepeatSeconds && moved < kRepeatDistance)
        center = lastCenter_;
    // Time and mouse are renewed on each press inside the view, so a series may outlast four
    // seconds.
    lastTime_ = now;
    lastMouse_ = mouseInWindow;
    lastCenter_ = center;
    return center;
}

} // namespace velloran
