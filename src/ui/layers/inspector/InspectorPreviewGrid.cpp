/*
 * Computes the preview's square cells from plain sizes alone, keeping no state between calls.
 */
#include "ui/layers/inspector/InspectorPreviewGrid.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr double kPreviewTargetFraction = 0.8;

} // namespace

Rect previewTargetRect(const Rect &bounds)
{
    const double side = std::min(bounds.size.width, bounds.size.height);
    if (side <= kPreviewMinimumCellSide)
        return Rect{bounds.origin, Size{side, side}};
    // Bounds of 200 by 100 at the origin give a side of 100, an inner side of 80 and, around the
    // centre (100, 50), a cell starting at (60, 10).
    const double inner = side * kPreviewTargetFraction;
    const double cx = bounds.origin.x + bounds.size.width / 2;
    const double cy = bounds.origin.y + bounds.size.height / 2;
    return Rect{Point{cx - inner / 2, cy - inner / 2}, Size{inner, inner}};
}

PreviewGrid choosePreviewGrid(Index n, double width, double height)
{
    if (n <= 0)
        return {};
    const double count = double(n);
    const PreviewGrid row{n, 1, std::min(height, width / count)};
    const PreviewGrid column{1, n, std::min(height / count, width)};
    PreviewGrid best = row.side > column.side ? row : column;
    if (n < 3)
        return best;
    for (Index k = 2;; ++k) {
        // Rows are rounded up so that no item is left out. Five items in 100 by 100 start from
        // cells of 20; two columns need three rows and give 33.3, which three columns only equal,
        // so two columns stay.
        const Index q = (n + k - 1) / k;
        const double side = std::min(height / double(q), width / double(k));
        if (side > best.side)
            best = PreviewGrid{k, q, side};
        if (k + 1 >= n || q <= 2)
            break;
    }
    return best;
}

} // namespace velloran
