// Where the Page Setup palette's preview draws the paper, the page area and the previewed page of
// the drawing. The formulas run with y upwards from the bottom of the preview (the paper sits
// 10 points from the left and the top: y = height - 10 - its height); the preview flips once.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace velloran {

// Share of the preview the paper may fill.
inline constexpr double kPagePreviewFillFraction = 0.9;

// The preview's scale for a paper of that size in a view of that size (y-up units alike).
[[nodiscard]] double pagePreviewScale(Size viewSize, Size paper);
// The paper, already turned to its orientation, scaled and placed in the view (y up).
[[nodiscard]] Rect pagePreviewPaperRect(Size viewSize, Size orientedPaper, double scale);
// The paper less its scaled margins (y up: the bottom margin is added to y).
[[nodiscard]] Rect pagePreviewPageRect(const Rect &paperRect, double scale, double left, double right, double top,
                                       double bottom);
// The drawing rectangle (y down, canvas coordinates) of page n of a tiling on a canvas with that
// bounds and margin, counting across first; with no pages, the canvas less its margin.
[[nodiscard]] Rect pagePreviewDrawingRect(const Rect &canvasBounds, double margin, std::int64_t across,
                                          std::int64_t down, std::int64_t page);

} // namespace velloran
