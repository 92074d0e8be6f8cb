// Flattening the visible layers into their drawable leaves and the uniform grid that finds them.

#include "canvas/drawing/CanvasLeafIndex.h"

#include "model/graphic/DrawingGeneration.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace velloran {

namespace {

// At most this many cells a side; about one leaf a cell on average below it.
constexpr int kMaxGridSide = 256;
// A leaf covering more cells than this is asked at every query instead of filling the grid.
constexpr std::int64_t kMaxCellsOfLeaf = 1024;

bool finiteRect(const Rect &rect)
{
    return std::isfinite(rect.minX()) && std::isfinite(rect.minY()) && std::isfinite(rect.maxX())
           && std::isfinite(rect.maxY());
}

// The smallest rect holding both, either of which may be empty (and then left out).
Rect unionOfNonEmpty(const Rect &a, const Rect &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return rectUnion(a, b);
}

} // namespace

bool CanvasLeafIndex::drawsAsItsMembers(CLVGraphic &graphic)
{
    if (typeid(graphic) != typeid(CLVGroup))
        return false;
    const CLVGroup &group = *CLVGroup::asGroup(&graphic);
    if (group.groupOpacity() < 1 || group.shadowIsOn() || !group.graphicCacheImage().isNull())
        return false;
    // A member that jumps crossing lines widens the group's bounds as it draws.
    return std::none_of(group.groupArray().begin(), group.groupArray().end(),
                        [](const std::shared_ptr<CLVGraphic> &member) { return member->hasActiveAutomaticCrossover(); });
}

void CanvasLeafIndex::collectLeaves(CLVGraphic &graphic, CLVGraphic &topLevel, std::vector<Leaf> &leaves)
{
    if (drawsAsItsMembers(graphic)) {
        // The tiles ask the group's own bounds too: made now, they do not move the model's
        // generation later and make the index be built again.
        (void)graphic.drawingBounds();
        (void)graphic.visibleBounds();
        for (const std::shared_ptr<CLVGraphic> &member : CLVGroup::asGroup(&graphic)->groupArray())
            collectLeaves(*member, topLevel, leaves);
        return;
    }
    leaves.push_back({&graphic, &topLevel, &graphic == &topLevel, graphic.drawingBounds(), graphic.visibleBounds()});
}

CanvasLeafIndex::LayerIndex &CanvasLeafIndex::indexFor(CLVLayer &layer)
{
    auto it = std::find_if(layers_.begin(), layers_.end(), [&layer](const LayerIndex &index) { return index.layer == &layer; });
    if (it == layers_.end()) {
        layers_.push_back({});
        it = layers_.end() - 1;
        it->layer = &layer;
        build(*it, layer);
    } else if (it->generation != drawingGeneration()) {
        build(*it, layer);
    }
    return *it;
}

const CanvasLeafIndex::LayerIndex *CanvasLeafIndex::existingIndex(const CLVLayer &layer) const
{
    const auto it = std::find_if(layers_.begin(), layers_.end(), [&layer](const LayerIndex &index) { return index.layer == &layer; });
    return it == layers_.end() ? nullptr : &*it;
}

const std::vector<CanvasLeafIndex::Leaf> &CanvasLeafIndex::leaves(const CLVLayer &layer) const
{
    static const std::vector<Leaf> none;
    const LayerIndex *index = existingIndex(layer);
    return index ? index->leaves : none;
}

bool CanvasLeafIndex::builtFor(const CLVLayer &layer) const
{
    const LayerIndex *index = existingIndex(layer);
    return index && index->generation == drawingGeneration();
}

void CanvasLeafIndex::build(LayerIndex &index, CLVLayer &layer)
{
    ++builds_;
    index.leaves.clear();
    // One leaf a graphic at least: room made at once, not grown through copies of a million.
    index.leaves.reserve(layer.graphics().size());
    for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics())
        collectLeaves(*graphic, *graphic, index.leaves);
    makeGrid(index);
    // Reading the bounds may have made them anew; the index holds what they are now.
    index.generation = drawingGeneration();
}

void CanvasLeafIndex::makeGrid(LayerIndex &index)
{
    index.cellStarts.clear();
    index.cellLeaves.clear();
    index.wide.clear();
    index.area = {};
    for (const Leaf &leaf : index.leaves) {
        const Rect bounds = unionOfNonEmpty(leaf.drawingBounds, leaf.visibleBounds);
        if (!bounds.isEmpty() && finiteRect(bounds))
            index.area = unionOfNonEmpty(index.area, bounds);
    }
    const int side = std::clamp(int(std::sqrt(double(index.leaves.size()))), 1, kMaxGridSide);
    index.columns = side;
    index.rows = side;
    index.cellWidth = index.area.isEmpty() ? 1 : index.area.width() / side;
    index.cellHeight = index.area.isEmpty() ? 1 : index.area.height() / side;
    const std::size_t cells = std::size_t(side) * std::size_t(side);
    // Two passes: count each cell's leaves, then lay them down in drawing order.
    std::vector<std::uint32_t> counts(cells + 1, 0);
    const auto eachCell = [&](const Rect &bounds, auto &&visit) {
        int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        if (!cellSpan(index, bounds, c0, r0, c1, r1))
            return;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                visit(std::size_t(r) * std::size_t(side) + std::size_t(c));
    };
    std::vector<std::uint8_t> inGrid(index.leaves.size(), 0);
    for (std::uint32_t i = 0; i < index.leaves.size(); ++i) {
        const Leaf &leaf = index.leaves[i];
        const Rect bounds = unionOfNonEmpty(leaf.drawingBounds, leaf.visibleBounds);
        // Empty bounds meet nothing: the leaf never draws, as in the walk of its group.
        if (bounds.isEmpty())
            continue;
        int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        if (!finiteRect(bounds) || !cellSpan(index, bounds, c0, r0, c1, r1)
            || std::int64_t(c1 - c0 + 1) * std::int64_t(r1 - r0 + 1) > kMaxCellsOfLeaf) {
            index.wide.push_back(i);
            continue;
        }
        inGrid[i] = 1;
        eachCell(bounds, [&](std::size_t cell) { ++counts[cell + 1]; });
    }
    for (std::size_t cell = 0; cell < cells; ++cell)
        counts[cell + 1] += counts[cell];
    index.cellLeaves.resize(counts[cells]);
    std::vector<std::uint32_t> fill(counts.begin(), counts.end() - 1);
    index.cellStarts = std::move(counts);
    for (std::uint32_t i = 0; i < index.leaves.size(); ++i) {
        if (!inGrid[i])
            continue;
        const Leaf &leaf = index.leaves[i];
        eachCell(unionOfNonEmpty(leaf.drawingBounds, leaf.visibleBounds),
                 [&](std::size_t cell) { index.cellLeaves[fill[cell]++] = i; });
    }
}

bool CanvasLeafIndex::cellSpan(const LayerIndex &index, const Rect &rect, int &c0, int &r0, int &c1, int &r1)
{
    if (index.area.isEmpty() || !finiteRect(rect))
        return false;
    const auto cellOf = [](double value, double origin, double size, int count) {
        const double cell = std::floor((value - origin) / size);
        return int(std::clamp(cell, 0.0, double(count - 1)));
    };
    if (rect.maxX() < index.area.minX() || rect.minX() > index.area.maxX() || rect.maxY() < index.area.minY()
        || rect.minY() > index.area.maxY())
        return false;
    c0 = cellOf(rect.minX(), index.area.minX(), index.cellWidth, index.columns);
    c1 = cellOf(rect.maxX(), index.area.minX(), index.cellWidth, index.columns);
    r0 = cellOf(rect.minY(), index.area.minY(), index.cellHeight, index.rows);
    r1 = cellOf(rect.maxY(), index.area.minY(), index.cellHeight, index.rows);
    return true;
}

void CanvasLeafIndex::leavesMeeting(CLVLayer &layer, const Rect &rect, std::vector<std::uint32_t> &out)
{
    out.clear();
    LayerIndex &index = indexFor(layer);
    if (rect.isEmpty())
        return;
    eachLeafMeeting(index, rect, seen_, [&out](std::uint32_t i) { out.push_back(i); });
    std::sort(out.begin(), out.end());
}

std::ptrdiff_t CanvasLeafIndex::countMeetingAsBuilt(const CLVLayer &layer, const Rect &rect) const
{
    const LayerIndex *index = existingIndex(layer);
    if (!index)
        return -1;
    std::ptrdiff_t count = 0;
    if (!rect.isEmpty())
        eachLeafMeeting(*index, rect, counted_, [&count](std::uint32_t) { ++count; });
    return count;
}

template <class Visit>
void CanvasLeafIndex::eachLeafMeeting(const LayerIndex &index, const Rect &rect, std::vector<std::uint8_t> &seen,
                                      Visit &&visit)
{
    seen.assign(index.leaves.size(), 0);
    const auto take = [&](std::uint32_t i) {
        if (seen[i])
            return;
        seen[i] = 1;
        const Leaf &leaf = index.leaves[i];
        if (rectsIntersect(rect, leaf.drawingBounds) || rectsIntersect(rect, leaf.visibleBounds))
            visit(i);
    };
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    if (cellSpan(index, rect, c0, r0, c1, r1)) {
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const std::size_t cell = std::size_t(r) * std::size_t(index.columns) + std::size_t(c);
                for (std::uint32_t k = index.cellStarts[cell]; k < index.cellStarts[cell + 1]; ++k)
                    take(index.cellLeaves[k]);
            }
        }
    }
    for (const std::uint32_t i : index.wide)
        take(i);
}

} // namespace velloran
