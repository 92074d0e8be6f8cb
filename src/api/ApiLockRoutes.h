// The handlers of the graphic lock routes: read a graphic's delete, move and size locks with the
// locks its kind accepts, and change any of the three.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of a lock route by its table number; none for the numbers this file does not serve.
[[nodiscard]] ApiHandler apiLockRouteHandler(int number);

} // namespace velloran
