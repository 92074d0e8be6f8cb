// The preview's arithmetic: the large square cell of a single item, and the grid of equal
// square cells for several, chosen to make the cells as large as the area allows.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

namespace velloran {

// Cells smaller than this show the error colour instead of the item.
inline constexpr double kPreviewMinimumCellSide = 12;
// At most this many items are drawn in the grid.
inline constexpr Index kPreviewMaximumCells = 500;

struct PreviewGrid {
    Index columns = 0;
    Index rows = 0;
    double side = 0;
};

// The square of the bounds' smaller side; above the minimum, 0.8 of it centred in the bounds.
[[nodiscard]] Rect previewTargetRect(const Rect &bounds);

// For n items in an area of width and height: the better of one row and one column (the column
// when equal), then from 3 items on, 2, 3, ... columns with as many rows as they need, each
// taken only when its cells are strictly larger, until the next try would have n columns or
// the last needed two rows or fewer.
[[nodiscard]] PreviewGrid choosePreviewGrid(Index n, double width, double height);

} // namespace velloran
