#include "model/document/CLVBoundsAnalysis.h"

#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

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

// Sample positions and bins are worked out in bin units from the drawing's edge, so that a
// graphic starting on a bin border samples that border's bin and each further sample the next
// one: accumulating the cell size and dividing again would put samples on a border one bin short
// now and then. A sample counts in the bin whose index is below it by less than this.
constexpr double kBinIndexTolerance = 1e-9;

// The samples along one axis of a graphic starting `start` bins from the drawing's edge and
// `extent` bins long: the first always, then one a bin further while still inside the graphic,
// never more than the grid has bins.
struct AxisSamples {
    double start = 0;
    std::int64_t count = 1;
};

AxisSamples axisSamples(double from, double length, double origin, double cell, std::int64_t bins)
{
    // A drawing flat on this axis has bins of no size: one sample, in the first bin.
    if (!(cell > 0))
        return {0, 1};
    const double extent = length / cell;
    const double count = std::ceil(extent - kBinIndexTolerance);
    return {(from - origin) / cell, std::clamp<std::int64_t>(std::int64_t(std::min(count, double(bins))), 1, bins)};
}

// The bin of sample k: 0 at or before the drawing's edge; the last one for a sample that
// rounding puts on the far edge, so that it never spills into the next row.
std::int64_t sampleBin(const AxisSamples &samples, std::int64_t k, std::int64_t bins)
{
    const double index = std::floor(samples.start + double(k) + kBinIndexTolerance);
    if (!(index > 0))
        return 0;
    return index < double(bins) ? std::int64_t(index) : bins - 1;
}

} // namespace

CLVBoundsAnalysis::CLVBoundsAnalysis(const GraphicList &graphics)
{
    analyzeGraphicLists({&graphics});
}

CLVBoundsAnalysis CLVBoundsAnalysis::ofGraphicLists(const std::vector<const GraphicList *> &lists)
{
    CLVBoundsAnalysis analysis{GraphicList()};
    analysis.analyzeGraphicLists(lists);
    return analysis;
}

void CLVBoundsAnalysis::analyzeGraphicLists(const std::vector<const GraphicList *> &lists)
{
    std::size_t count = 0;
    for (const GraphicList *graphics : lists)
        count += graphics->size();
    if (count == 0)
        return;
    // Two walks: the full bounds, with the non-group graphics gathered as they come, then their
    // counts. Over a drawing of many graphics each walk costs its misses of the caches, not its
    // arithmetic; the gathered graphics are plain pointers (the list and the groups hold them),
    // the least a drawing of millions of lines can spare.
    std::vector<CLVGraphic *> expanded;
    expanded.reserve(count);
    GraphicList members;
    Rect full;
    for (const GraphicList *graphics : lists) {
        for (const std::shared_ptr<CLVGraphic> &graphic : *graphics) {
            if (!graphic)
                continue;
            // Bounds that are not numbers would spread over the whole grid; such a graphic is
            // left out of the picture.
            if (const Rect bounds = graphic->hiddenBounds(); finiteRect(bounds))
                full = unionRectWithLines(full, bounds);
            members.clear();
            graphic->expandedAllGraphics(members);
            for (const std::shared_ptr<CLVGraphic> &member : members)
                expanded.push_back(member.get());
        }
    }
    members = {};
    expandedGraphicCount_ = expanded.size();
    fullEnclosingBounds_ = full;
    const GridSize grid = gridSizeForBounds(fullEnclosingBounds_.size);
    binsAcross_ = grid.across;
    binsDown_ = grid.down;
    densityOfGraphics_.assign(std::size_t(binsAcross_ * binsDown_), 0);
    analyzeGraphics(expanded);
}

CLVBoundsAnalysis::GridSize CLVBoundsAnalysis::gridSizeForBounds(Size size)
{
    const double w = size.width;
    const double h = size.height;
    if (w > h)
        return {longSideBins(w, h), kBoundsAnalysisShortSideBins};
    return {kBoundsAnalysisShortSideBins, longSideBins(h, w)};
}

void CLVBoundsAnalysis::analyzeGraphics(const std::vector<CLVGraphic *> &graphics)
{
    const Rect &full = fullEnclosingBounds_;
    const double cellWidth = full.width() / double(binsAcross_);
    const double cellHeight = full.height() / double(binsDown_);
    const std::int64_t cells = binsAcross_ * binsDown_;
    for (CLVGraphic *graphic : graphics) {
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
        // Samples from the graphic's own corner, one bin apart, at most one per bin of the grid.
        const AxisSamples rows = axisSamples(r.minY(), r.height(), full.minY(), cellHeight, binsDown_);
        const AxisSamples columns = axisSamples(r.minX(), r.width(), full.minX(), cellWidth, binsAcross_);
        for (std::int64_t i = 0; i < rows.count; ++i) {
            const std::int64_t rowStart = sampleBin(rows, i, binsDown_) * binsAcross_;
            for (std::int64_t j = 0; j < columns.count; ++j) {
                const std::int64_t bin = rowStart + sampleBin(columns, j, binsAcross_);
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

std::shared_ptr<CLVBoundsAnalysis> boundsAnalysisOfLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers)
{
    std::vector<const CLVBoundsAnalysis::GraphicList *> lists;
    lists.reserve(layers.size());
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        lists.push_back(&layer->graphics());
    return std::make_shared<CLVBoundsAnalysis>(CLVBoundsAnalysis::ofGraphicLists(lists));
}

} // namespace velloran
