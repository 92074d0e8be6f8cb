// The routes that put new graphics into a layer: an image from bytes or a file (55), a shape
// from its body (56), and an image in place of a placeholder graphic (62). Each is one undo step
// ("Insert Image", "Add Shape", "Fill Image"); a refused request changes nothing.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of an insertion route by its table number; none for other numbers.
[[nodiscard]] ApiHandler apiInsertionRouteHandler(int number);

} // namespace velloran
