// Where page n of a drawing lies on its canvas, from page 0: the pages tile the canvas across or
// down first as the drawing's pages say. Pages placed one per tile (a PDF's pages pasted or sent
// to the automation interface) use it.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

namespace velloran {

class CLVDocument;

// (page width × column, page height × row) of the 0-based page; the zero point for page 0 or less.
[[nodiscard]] Point pageTileOffset(CLVDocument &document, Index page);

} // namespace velloran
