// Bringing graphics that lie wholly beside the canvas back onto it: the window runs this for a
// click on its scroll area outside the canvas. Every such graphic of the loaded, unlocked layers
// (guide lines and move-locked graphics stay where they are) moves back inside the canvas, less
// a margin of two half handles, as one undo step "Move Back Onto Drawing", and ends selected.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CanvasContext;

// The least shift per axis that brings the rectangle into the target: left (top) edges aligned
// when the rectangle starts before the target or is wider (higher) than it, else right (bottom)
// edges aligned when it ends beyond the target, else none.
[[nodiscard]] Point vectorMovingRectIntoRect(const Rect &moving, const Rect &target);

// Whether the rectangle lies wholly outside the bounds; touching them counts as inside.
[[nodiscard]] bool rectLiesWhollyOutside(const Rect &rect, const Rect &bounds);

// Nothing while a create session runs or when no graphic lies beside the canvas. Graphics that
// fit on the canvas together keep their arrangement (one common shift); otherwise each moves
// by its own least shift.
void rescueOffCanvasGraphics(CanvasContext &context);

} // namespace velloran
