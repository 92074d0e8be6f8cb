// The handlers of the structural routes: grouping top-level graphics, combining two closed shapes,
// ungrouping a top-level group and flipping a graphic, each through the canvas's own command.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of a structural route by its table number; none for the numbers this file does not serve.
[[nodiscard]] ApiHandler apiStructureRouteHandler(int number);

} // namespace velloran
