// The routes on the text of graphics: read and set a graphic's text (a text box's own, or the
// text a shape contains), set the texts of many graphics of a layer in one request, measure text
// without a drawing or inside a text area, put a new text into a shape and free a shape's text
// into a text box of its own. Every change is one undo step; the measuring routes change nothing.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of a text route by its table number; none for other numbers.
[[nodiscard]] ApiHandler apiTextRouteHandler(int number);

} // namespace velloran
