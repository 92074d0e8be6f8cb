// The rule of a smooth joint: the handle being dragged moves, and the handle on the other side
// of the vertex turns to the exact opposite direction, keeping its own length. Control keeps the
// dragged handle's direction and changes only its length; Command keeps its length and changes
// only its direction; without a modifier it follows the drag.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace velloran {

struct SmoothJointDrag {
    Point handle;
    Point opposite;
    // The movement actually applied to the dragged handle.
    Point applied;
};

// The joint's vertex, the dragged handle, the opposite handle, the drag; modifiers as above.
// A dragged handle that lands on the vertex gives no direction: the opposite handle stays.
[[nodiscard]] SmoothJointDrag dragSmoothJointHandle(Point vertex, Point handle, Point opposite, Point vector,
                                                    std::uint64_t modifierFlags);

// The opposite handle alone: at its own distance from the vertex, opposite to the handle.
[[nodiscard]] Point smoothJointOpposite(Point vertex, Point handle, Point opposite);

} // namespace velloran
