// The handlers of the layer routes: add a layer, rename it or change its state, delete it, move it
// in the stacking order, and set the drawing's layer display mode or apply a saved layer
// configuration.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of a layer route by its table number; none for the numbers this file does not serve.
[[nodiscard]] ApiHandler apiLayerRouteHandler(int number);

} // namespace velloran
