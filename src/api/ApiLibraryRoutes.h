// The library routes: list the libraries the program knows, open a library file, read a
// library, its elements and their stored forms, close a library's palette; and the two routes
// that use an element on a layer: place its graphic as the layer's last graphic, or apply an
// attribute-only element (an attribute action) to one top-level graphic. Each use is one undo
// step; every refusal comes before anything changes.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of a library route by its table number; none for other numbers.
[[nodiscard]] ApiHandler apiLibraryRouteHandler(int number);

} // namespace velloran
