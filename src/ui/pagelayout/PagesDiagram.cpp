/*
 * Lays out a grid of equally sized page rectangles inside a view. The rectangle function asks the
 * size function for one page, then steps right and down by a page plus a gap until the count or
 * the view's edge stops it. Nothing is stored between calls, so the result depends on the
 * arguments alone.
 */
#include "ui/pagelayout/PagesDiagram.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr double kPagesDiagramSmallestCellHeight = 10;
constexpr double kPagesDiagramWidestPage = 200;
constexpr double kPagesDiagramNarrowPaper = 0.00001;

} // namespace

double pagesDiagramRatio(QSizeF paper)
{
    return paper.width() <= kPagesDiagramNarrowPaper ? 1 : paper.height() / paper.width();
}

QSizeF pagesDiagramPageSize(QSizeF viewSize, double ratio, std::int64_t across, std::int64_t down)
{
    const double cellWidth = std::max(
        kPagesDiagramSmallestWidth,
        (viewSize.width() - 2 * kPagesDiagramSeparation) / double(std::max<std::int64_t>(across, 1)) - kPagesDiagramSeparation);
    const double cellHeight = std::max(
        kPagesDiagramSmallestCellHeight,
        (viewSize.height() - 2 * kPagesDiagramSeparation) / double(std::max<std::int64_t>(down, 1)) - kPagesDiagramSeparation);
    double width = cellWidth;
    double height = cellWidth * ratio;
    // The cell is flatter than the paper, so its height governs. A 200 × 100 view with 2 across, 1
    // down and ratio 1.25 has an 84 × 76 cell and gets a 60.8 × 76 page.
    if (cellHeight / cellWidth <= ratio) {
        height = cellHeight;
        width = cellHeight / ratio;
    }
    // Both limits recompute the height from the ratio to keep the paper's shape. A page raised to
    // the smallest width can outgrow its cell, which is when the loops below leave pages out.
    if (width < kPagesDiagramSmallestWidth)
        return {kPagesDiagramSmallestWidth, kPagesDiagramSmallestWidth * ratio};
    if (width > kPagesDiagramWidestPage)
        return {kPagesDiagramWidestPage, kPagesDiagramWidestPage * ratio};
    return {width, height};
}

std::vector<QRectF> pagesDiagramPageRects(QSizeF viewSize, double ratio, std::int64_t across, std::int64_t down)
{
    std::vector<QRectF> pages;
    if (across < 1 || down < 1)
        return pages;
    const QSizeF page = pagesDiagramPageSize(viewSize, ratio, across, down);
    // The first page always shows; the loops stop at the view's edges, so a huge tiling draws
    // only what fits.
    double y = kPagesDiagramSeparation;
    for (std::int64_t row = 0; row < down && (row == 0 || y + page.height() <= viewSize.height()); ++row) {
        double x = kPagesDiagramSeparation;
        for (std::int64_t column = 0; column < across && (column == 0 || x + page.width() <= viewSize.width()); ++column) {
            pages.emplace_back(QPointF(x, y), page);
            x += page.width() + kPagesDiagramSeparation;
        }
        y += page.height() + kPagesDiagramSeparation;
    }
    return pages;
}

} // namespace velloran
