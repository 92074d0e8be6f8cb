// One graphic addressed by its chain: read (41), moved, resized and rotated through the canvas's
// transform (40), and deleted from its layer or its group (42).
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of a graphic route by its table number; none for other numbers.
[[nodiscard]] ApiHandler apiGraphicRouteHandler(int number);

} // namespace velloran
