// The memory of the zoom keys. Zooming from the keyboard centres the view on the point under the
// mouse; pressed again within 4 seconds with the mouse (nearly) still, the keys keep zooming
// about the same document point, although that point has moved away from under the mouse.
#pragma once

#include "platform/Geometry.h"

#include <optional>

namespace velloran {

class KeyZoomMemory {
public:
    static constexpr double kRepeatSeconds = 4;
    // How far the mouse may have moved, in window points, for a repeat.
    static constexpr double kRepeatDistance = 5;

    // The centre of a key zoom at `now` (seconds on a steady clock): mouseInWindow is where the
    // mouse is in the window and canvasPoint the document point under it; insideView says
    // whether the mouse is over the visible canvas. A zoom from outside forgets the last one.
    [[nodiscard]] Point zoomCenter(Point mouseInWindow, Point canvasPoint, bool insideView, double now);

private:
    std::optional<double> lastTime_;
    Point lastMouse_;
    Point lastCenter_;
};

} // namespace velloran
