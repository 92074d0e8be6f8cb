// The handlers of the drawing routes: status, the list of drawings, new, open, close and save,
// undo and redo, page set-up, and the read-only resources of a drawing and its layers.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of a drawing route by its table number; none for the numbers this file does not serve.
[[nodiscard]] ApiHandler apiDrawingRouteHandler(int number);

} // namespace velloran
