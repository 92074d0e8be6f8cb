// The handlers of the routes that arrange existing graphics: displaced copies, a new name, a place
// in the painting order, a move to another layer, and the members of a group.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of an arrange route by its table number; none for the numbers this file does not serve.
[[nodiscard]] ApiHandler apiGraphicArrangeRouteHandler(int number);

} // namespace velloran
