// The Page Layout palette's diagram of the page grid: where each page of an across × down tiling
// is drawn in a view of a given size, every page of the paper's shape, rows from the top.
// Widget coordinates, y down: the first page sits 8 points in from the left and top edges.
#pragma once

#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <vector>

namespace velloran {

// The gap between pages and around them; the narrowest page.
inline constexpr double kPagesDiagramSeparation = 8;
inline constexpr double kPagesDiagramSmallestWidth = 15;

// The size of one page for the tiling in a view of that size; ratio is the paper's height ÷
// width (1 when the width is 0.00001 or less).
[[nodiscard]] QSizeF pagesDiagramPageSize(QSizeF viewSize, double ratio, std::int64_t across, std::int64_t down);
// The pages' rectangles, row by row; a row stops at the count or before a page would pass the
// right edge (the first of a row always shows), and the rows stop at the count or before a page would pass the bottom edge. None
// for fewer than one page across or down.
[[nodiscard]] std::vector<QRectF> pagesDiagramPageRects(QSizeF viewSize, double ratio, std::int64_t across,
                                                        std::int64_t down);
// The paper's height ÷ width, 1 for a paper of no width.
[[nodiscard]] double pagesDiagramRatio(QSizeF paper);

} // namespace velloran
