// The routes that read and replace one attribute of one graphic: fill and line style, dash,
// shadow, gradient, pattern, hatch, arrow heads, brush, conduit, crossover, and the read-only
// path; also the catalogue of pattern sets. A reading never checks locks; a change is refused
// when the graphic cannot carry the attribute (422, before the lock test), when its layer is
// locked unless forced (423), or when the builder refuses the value, all before the undo group
// opens, so a refused request leaves the drawing and the undo stack as they were.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of an attribute route by its table number; none for other numbers.
[[nodiscard]] ApiHandler apiAttributeRouteHandler(int number);

} // namespace velloran
