// How a lock draws one selection handle: filled for a free graphic, hollow for a graphic that
// cannot move (move lock, match copy, locked layer), in the other shape when it cannot be
// deleted, outlined when the theme outlines handles. Graphics and groups draw every handle
// through it, so the handles show a graphic's locks.
#pragma once

#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"

namespace velloran {

class CLVLock;

// Draws into the current graphics context; nothing without one.
void drawLockHandleRect(const CLVLock &lock, const Rect &rect, const GraphicsColor &color, bool layerLock);

} // namespace velloran
