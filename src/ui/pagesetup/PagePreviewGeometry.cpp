/*
 * Pure arithmetic that takes a view size and a paper size to a scale, then to the paper, then to
 * the page inside its margins. One scale must be passed to both rectangle functions or the margins
 * will not match the paper. The drawing rectangle is separate: it works in canvas coordinates and
 * picks one cell of the page tiling.
 */
#include "ui/pagesetup/PagePreviewGeometry.h"

#include <algorithm>

namespace velloran {

namespace {

// The preview draws no paper larger than this many points to its smaller side.
constexpr double kPagePreviewLargestPaper = 1250;
// Papers must exceed this on both sides to be fitted to the view.
constexpr double kPagePreviewSmallestPaper = 10;
constexpr double kPagePreviewPaperInset = 10;

} // namespace

double pagePreviewScale(Size viewSize, Size paper)
{
    // Stands for papers too small to fit, which also keeps a zero side out of the division.
    double fit = kPagePreviewFillFraction;
    if (paper.width > kPagePreviewSmallestPaper && paper.height > kPagePreviewSmallestPaper)
        fit = kPagePreviewFillFraction * std::min(viewSize.width / paper.width, viewSize.height / paper.height);
    // The smaller limit wins. In a 200 by 200 view a 612 by 792 paper could fit at 0.9 * 200 / 792
    // = 0.227, but 200 / 1250 = 0.16 is used.
    return std::min(std::min(viewSize.width, viewSize.height) / kPagePreviewLargestPaper, fit);
}

Rect pagePreviewPaperRect(Size viewSize, Size orientedPaper, double scale)
{
    const double width = orientedPaper.width * scale;
    const double height = orientedPaper.height * scale;
    return {kPagePreviewPaperInset, viewSize.height - kPagePreviewPaperInset - height, width, height};
}

Rect pagePreviewPageRect(const Rect &paperRect, double scale, double left, double right, double top, double bottom)
{
    return {paperRect.minX() + left * scale, paperRect.minY() + bottom * scale,
            paperRect.width() - (left + right) * scale, paperRect.height() - (top + bottom) * scale};
}

Rect pagePreviewDrawingRect(const Rect &canvasBounds, double margin, std::int64_t across, std::int64_t down,
                            std::int64_t page)
{
    // Also keeps the divisions below from a zero count.
    if (across < 1 || down < 1)
        return {canvasBounds.minX() + margin, canvasBounds.minY() + margin, canvasBounds.width() - 2 * margin,
                canvasBounds.height() - 2 * margin};
    const double cellWidth = (canvasBounds.width() - 2 * margin) / double(across);
    const double cellHeight = (canvasBounds.height() - 2 * margin) / double(down);
    // Pages count from 1, and 0 or less is taken as page 1. With three across, page 5 has index 4,
    // so row 1 and column 1: the middle cell of the second row.
    const std::int64_t index = std::max<std::int64_t>(page, 1) - 1;
    const std::int64_t row = index / across;
    const std::int64_t column = index - row * across;
    return {canvasBounds.minX() + margin + double(column) * cellWidth,
            canvasBounds.minY() + margin + double(row) * cellHeight, cellWidth, cellHeight};
}

} // namespace velloran
