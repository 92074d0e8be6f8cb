// How a lock draws one selection handle: filled for a free graphic, hollow for a graphic that
// cannot move (move lock, match copy, locked layer), in the other shape when it cannot be
// deleted, outlined when the theme outlines handles. Graphics and groups draw every handle
// through it, so the handles show a graphic's locks.
#pragma once

#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"

namespace velloran {

class BezierPath;
class CLVLock;
struct UserInterfaceStatics;

// Draws into the current graphics context, in the handle settings of the graphic's document;
// nothing without a context.
void drawLockHandleRect(const CLVLock &lock, const Rect &rect, const GraphicsColor &color, bool layerLock,
                        const UserInterfaceStatics &statics);
// A handle given as a path, filled in the colour and, when the theme outlines handles, outlined
// with a sixth of the path's width; nothing for an empty path.
void drawLockHandlePath(const BezierPath &path, const GraphicsColor &color, const UserInterfaceStatics &statics);

} // namespace velloran
