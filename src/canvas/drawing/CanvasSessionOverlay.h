// What a create session draws over the canvas while it runs: the path being built click by
// click, its handles and the segment that follows the pointer. The canvas keeps the running
// session among its overlays and asks it to draw right after the graphic being created, under
// the rubber band. The create sessions take this beside their event handling.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CanvasSessionOverlay {
public:
    virtual ~CanvasSessionOverlay() = default;

    // Draws into the current graphics context, in document coordinates; the rectangle is the
    // part of the canvas being repainted.
    virtual void drawOverlayWithRect(const Rect &rect) = 0;
};

} // namespace velloran
