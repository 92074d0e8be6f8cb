// Where page n of a drawing lies on its canvas, from page 0: the pages tile the canvas across or
// down first as the drawing's pages say. Pages placed one per tile (a PDF's pages pasted or sent
// to the automation interface) use it; taking such pages apart grows the drawing's pages so that
// each page's graphics lie on a page of the drawing.
#pragma once

#include "model/page/CLVPagesSpec.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;

// (page width × column, page height × row) of the 0-based page; the zero point for page 0 or less.
[[nodiscard]] Point pageTileOffset(CLVDocument &document, Index page);

// The drawing's pages grown across and down, never shrunk and at most kMaximumPagesPerSide a
// side, so that the centre of each rectangle lies on one of its pages; none when each already
// does (or lies left of or above the pages, where no page can be added).
[[nodiscard]] std::optional<CLVPagesSpec> pagesSpecHoldingRects(CLVDocument &document, const std::vector<Rect> &rects);

} // namespace velloran
