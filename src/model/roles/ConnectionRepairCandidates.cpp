#include "model/roles/ConnectionRepairCandidates.h"

#include "model/graphic/CLVGraphic.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A graphic over more cells than this (one across a whole drawing) is tested by every query
// instead of filling the grid; a long connector across a row of boxes still goes in the grid.
constexpr long long kRepairSpanningCells = 1024;
// The grid never has more columns or rows than this, whatever the drawing's extent.
constexpr double kRepairGridSide = 4096;

} // namespace

ConnectionRepairCandidates::ConnectionRepairCandidates(std::function<GraphicList()> gather, double margin)
    : gather_(std::move(gather)), margin_(margin)
{
}

long long ConnectionRepairCandidates::cellKey(long long column, long long row) const
{
    return column * static_cast<long long>(kRepairGridSide + 1) + row;
}

void ConnectionRepairCandidates::gatherOnce()
{
    if (gathered_)
        return;
    gathered_ = true;
    if (gather_)
        graphics_ = gather_();
    widened_.reserve(graphics_.size());
    std::optional<Rect> extent;
    std::vector<bool> placeable;
    placeable.reserve(graphics_.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        const Rect bounds = graphic ? rectInset(graphic->hiddenBounds(), -margin_, -margin_) : Rect{};
        widened_.push_back(bounds);
        const bool finite = graphic && std::isfinite(bounds.origin.x) && std::isfinite(bounds.origin.y)
                            && std::isfinite(bounds.size.width) && std::isfinite(bounds.size.height);
        placeable.push_back(finite);
        if (finite)
            extent = extent ? rectUnion(*extent, bounds) : bounds;
    }
    if (!extent)
        return;
    extent_ = *extent;
    // Cells about as big as an average graphic's share of the extent, at most the grid's side a row.
    const double side = std::max(extent_.size.width, extent_.size.height);
    const double perGraphic = std::sqrt(extent_.size.width * extent_.size.height / double(graphics_.size()));
    cellSize_ = std::max({perGraphic, side / kRepairGridSide, 1e-9});
    for (std::size_t i = 0; i < graphics_.size(); ++i) {
        const Rect &bounds = widened_[i];
        if (!placeable[i]) {
            spanning_.push_back(i);
            continue;
        }
        const long long firstColumn = static_cast<long long>((bounds.minX() - extent_.minX()) / cellSize_);
        const long long lastColumn = static_cast<long long>((bounds.maxX() - extent_.minX()) / cellSize_);
        const long long firstRow = static_cast<long long>((bounds.minY() - extent_.minY()) / cellSize_);
        const long long lastRow = static_cast<long long>((bounds.maxY() - extent_.minY()) / cellSize_);
        if ((lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) > kRepairSpanningCells) {
            spanning_.push_back(i);
            continue;
        }
        for (long long column = firstColumn; column <= lastColumn; ++column)
            for (long long row = firstRow; row <= lastRow; ++row)
                cells_[cellKey(column, row)].push_back(i);
    }
}

void ConnectionRepairCandidates::visitAround(Point point,
                                             const std::function<bool(const std::shared_ptr<CLVGraphic> &)> &visit)
{
    gatherOnce();
    // Both lists were filled in the gathered order: merged, they give it without a sort.
    static const std::vector<std::size_t> kNone;
    const std::vector<std::size_t> *cell = &kNone;
    if (std::isfinite(point.x) && std::isfinite(point.y) && rectContainsPoint(extent_, point)) {
        const long long column = static_cast<long long>((point.x - extent_.minX()) / cellSize_);
        const long long row = static_cast<long long>((point.y - extent_.minY()) / cellSize_);
        if (const auto found = cells_.find(cellKey(column, row)); found != cells_.end())
            cell = &found->second;
    }
    std::size_t a = 0;
    std::size_t b = 0;
    while (a < spanning_.size() || b < cell->size()) {
        const bool fromSpanning = b >= cell->size() || (a < spanning_.size() && spanning_[a] < (*cell)[b]);
        const std::size_t i = fromSpanning ? spanning_[a++] : (*cell)[b++];
        if (graphics_[i] && rectContainsPoint(widened_[i], point) && visit(graphics_[i]))
            return;
    }
}

} // namespace velloran
