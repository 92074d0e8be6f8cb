// The handlers of the text run routes: read the styled text of a text area, of the text a shape
// contains or of a path's annotation as runs; change its attributes by targeted operations or
// rewrite every run; read an annotation and replace its text.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of a text run route by its table number; none for the numbers this file does not serve.
[[nodiscard]] ApiHandler apiTextRunRouteHandler(int number);

} // namespace velloran
