#include "model/document/CLVBoundsAnalysis.h"

#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGraphic.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A side at or below this has no proportion worth a longer grid.
constexpr double kBoundsAnalysisTinySide = 0.01;
// Graphics thinner than this are counted as this wide (or tall), centred on where they stand.
constexpr double kBoundsAnalysisThinnestSide = 0.01;

bool finiteRect(const Rect &r)
{
    return std::isfinite(r.minX()) && std::isfinite(r.minY()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// The bins on the longer side: the ratio times 15 truncated, kept within 15 ... 75; an infinite
// ratio (a zero shorter side) takes the most.
std::int64_t longSideBins(double longer, double shorter)
{
    if (!(longer > kBoundsAnalysisTinySide))
        return kBoundsAnalysisShortSideBins;
    const double bins = double(kBoundsAnalysisShortSideBins) * longer / shorter;
    if (!(bins < double(kBoundsAnalysisLongSideMaxBins)))
        return kBoundsAnalysisLongSideMaxBins;
    return std::max(kBoundsAnalysisShortSideBins, std::int64_t(bins));
}

// The bin a sample at v falls in along one axis: 0 at or before the grid's start; the last one
// for a sample that rounding puts on or past the far edge, so that it never spills into the
// next row.
std::int64_t binIndex(double v, double origin, double cell, std::int64_t bins)
{
    if (v <= origin || !(cell > 0))
        return 0;
    const double index = std::floor((v - origin) / cell);
    return index < double(bins) ? std::int64_t(index) : bins - 1;
}

} // namespace

CLVBoundsAnalysis::CLVBoundsAnalysis(const GraphicList &graphics)
{
    if (graphics.empty())
        return;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic)
            graphic->expandedAllGraphics(expandedGraphics_);
    }
    computeFullEnclosingBounds(graphics);
    const GridSize grid = gridSizeForBounds(fullEnclosingBounds_.size);
    binsAcross_ = grid.across;
    binsDown_ = grid.down;
    densityOfGraphics_.assign(std::size_t(binsAcross_ * binsDown_), 0);
    analyzeGraphics(expandedGraphics_);
}

CLVBoundsAnalysis::GridSize CLVBoundsAnalysis::gridSizeForBounds(Size size)
{
    const double w = size.width;
    const double h = size.height;
    if (w > h)
        return {longSideBins(w, h), kBoundsAnalysisShortSideBins};
    return {kBoundsAnalysisShortSideBins, longSideBins(h, w)};
}

void CLVBoundsAnalysis::computeFullEnclosingBounds(const GraphicList &graphics)
{
    Rect bounds;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        // Bounds that are not numbers would spread over the whole grid; such a graphic is left
        // out of the picture.
        if (const Rect r = graphic->hiddenBounds(); finiteRect(r))
            bounds = unionRectWithLines(bounds, r);
    }
    fullEnclosingBounds_ = bounds;
}

void CLVBoundsAnalysis::analyzeGraphics(const GraphicList &graphics)
{
    const Rect &full = fullEnclosingBounds_;
    const double cellWidth = full.width() / double(binsAcross_);
    const double cellHeight = full.height() / double(binsDown_);
    const std::int64_t cells = binsAcross_ * binsDown_;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        Rect r = graphic ? graphic->hiddenBounds() : Rect{};
        if (!finiteRect(r))
            continue;
        if (r.size.width < kBoundsAnalysisThinnestSide) {
            r.size.width = kBoundsAnalysisThinnestSide;
            r.origin.x -= kBoundsAnalysisThinnestSide / 2;
        }
        if (r.size.height < kBoundsAnalysisThinnestSide) {
            r.size.height = kBoundsAnalysisThinnestSide;
            r.origin.y -= kBoundsAnalysisThinnestSide / 2;
        }
        // Samples from the graphic's own corner, one bin apart, at most one per bin of the
        // grid. A drawing flat on one axis has cells of no size there: one sample on it.
        std::int64_t rows = 0;
        for (double v = r.minY(); rows == 0 || (v < r.maxY() && rows < binsDown_ && cellHeight > 0); v += cellHeight, ++rows) {
            const std::int64_t row = binIndex(v, full.minY(), cellHeight, binsDown_);
            std::int64_t columns = 0;
            for (double u = r.minX(); columns == 0 || (u < r.maxX() && columns < binsAcross_ && cellWidth > 0);
                 u += cellWidth, ++columns) {
                const std::int64_t bin = row * binsAcross_ + binIndex(u, full.minX(), cellWidth, binsAcross_);
                if (bin < cells)
                    ++densityOfGraphics_[std::size_t(bin)];
            }
        }
    }
}

std::uint64_t CLVBoundsAnalysis::maxCount() const
{
    return densityOfGraphics_.empty() ? 0 : *std::max_element(densityOfGraphics_.begin(), densityOfGraphics_.end());
}

std::uint64_t CLVBoundsAnalysis::binCount(std::int64_t row, std::int64_t column) const
{
    if (row < 0 || column < 0 || row >= binsDown_ || column >= binsAcross_)
        return 0;
    return densityOfGraphics_[std::size_t(row * binsAcross_ + column)];
}

std::uint64_t CLVBoundsAnalysis::nearestCount(std::int64_t row, std::int64_t column, std::int64_t rowStep,
                                              std::int64_t columnStep) const
{
    for (row += rowStep, column += columnStep; row >= 0 && column >= 0 && row < binsDown_ && column < binsAcross_;
         row += rowStep, column += columnStep) {
        if (const std::uint64_t count = binCount(row, column))
            return count;
    }
    return 0;
}

std::uint64_t CLVBoundsAnalysis::countAtDown(std::int64_t row, std::int64_t column) const
{
    if (row < 0 || column < 0 || row >= binsDown_ || column >= binsAcross_)
        return 0;
    if (const std::uint64_t own = binCount(row, column))
        return own;
    return std::min({nearestCount(row, column, 0, 1), nearestCount(row, column, 0, -1),
                     nearestCount(row, column, -1, 0), nearestCount(row, column, 1, 0)});
}

} // namespace velloran
