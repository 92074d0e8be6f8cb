// The map's cells and the rasterising of segments into chains of cell records.

#include "canvas/abstractfill/AbstractFillCellMap.h"

#include "model/graphic/CLVGraphicBSegs.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The length the sampling is sized by: the chord, or for a curve the longest of the chord and
// the control polygon's legs (which bound the curve's reach).
double abstractFillSampleLength(const CLVBezSegment &segment)
{
    double length = pointDistance(segment.start(), segment.end());
    if (!segment.isLinear()) {
        length = std::max({length, pointDistance(segment.start(), segment.control1()),
                           pointDistance(segment.control1(), segment.control2()),
                           pointDistance(segment.control2(), segment.end())});
    }
    return length;
}

// The point at t. A straight segment is interpolated directly: the curve form's rounding would
// move a line that lies exactly on a cell edge (an integer coordinate, commonly) back and forth
// between the two rows or columns beside it.
Point abstractFillPointAt(const CLVBezSegment &segment, double t)
{
    if (segment.curved())
        return segment.evalAtPercentAlong(t);
    const Point start = segment.start(), end = segment.end();
    return {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
}

} // namespace

const CLVCellContentIntersection *CLVCellContentSegInfo::intersectionWithSeg(const CLVCellContentSegInfo &other) const
{
    for (const CLVCellContentIntersection &intersection : intersections_) {
        if (intersection.bContentSegInfo && intersection.bContentSegInfo->sameSegment(other))
            return &intersection;
    }
    return nullptr;
}

CLVPathCellMapAbstractFill::CLVPathCellMapAbstractFill(const Rect &bounds, double cellSize,
                                                       const std::atomic<bool> *cancel)
    : cellSize_(cellSize), mapBounds_(bounds), cancel_(cancel)
{
    const bool usable = std::isfinite(cellSize) && cellSize > 0 && isFinitePoint(bounds.origin)
                        && std::isfinite(bounds.width()) && std::isfinite(bounds.height()) && bounds.width() >= 0
                        && bounds.height() >= 0;
    if (!usable)
        return;
    const double across = std::floor(bounds.width() / cellSize) + 1;
    const double down = std::floor(bounds.height() / cellSize) + 1;
    if (across * down > static_cast<double>(kAbstractFillMaxCells))
        return;
    rowWidth_ = static_cast<Index>(across);
    nRows_ = static_cast<Index>(down);
    cells_.resize(static_cast<std::size_t>(rowWidth_ * nRows_));
    for (Index i = 0; i < cellCount(); ++i)
        cells_[static_cast<std::size_t>(i)].index = i;
}

Index CLVPathCellMapAbstractFill::cellMapOffsetForAcross(Index across, Index down) const
{
    if (across >= 2 && across + 1 < rowWidth_ && down >= 2 && down + 1 < nRows_)
        return across + down * rowWidth_;
    return kNotFound;
}

Index CLVPathCellMapAbstractFill::cellCoordinate(double value, double origin) const
{
    // Clamped far outside any map, so that a huge or odd coordinate cannot overflow the index.
    constexpr double kFarOutside = 1e15;
    if (!(cellSize_ > 0) || std::isnan(value))
        return -1;
    if (value > origin)
        return static_cast<Index>(std::min(std::floor((value - origin) / cellSize_), kFarOutside));
    if (value < origin)
        return -1 - static_cast<Index>(std::min(std::floor((origin - value) / cellSize_), kFarOutside));
    return 0;
}

Rect CLVPathCellMapAbstractFill::cellRect(Index cell) const
{
    const Index across = cell % rowWidth_;
    const Index down = cell / rowWidth_;
    return {mapBounds_.minX() + static_cast<double>(across) * cellSize_,
            mapBounds_.minY() + static_cast<double>(down) * cellSize_, cellSize_, cellSize_};
}

CLVCellContentSegInfo *CLVPathCellMapAbstractFill::firstRecordInCell(Index cell, const CLVCellContentSegInfo &key) const
{
    for (CLVCellContentSegInfo *record : cellRecords(cell)) {
        if (record->sameSegment(key))
            return record;
    }
    return nullptr;
}

CLVCellContentSegInfo *CLVPathCellMapAbstractFill::cellMapStepAlong(const CLVCellContentSegInfo &record,
                                                                    int direction) const
{
    if (direction != 0 && direction != 1)
        return nullptr;
    const Index link = direction == 0 ? record.offsetToNext() : record.offsetToPrevious();
    if (link == kNotFound || link < 0 || link >= cellCount())
        return nullptr;
    if (!(cellFlags(link) & kCellContent))
        return nullptr;
    for (CLVCellContentSegInfo *candidate : cellRecords(link)) {
        const Index back = direction == 0 ? candidate->offsetToPrevious() : candidate->offsetToNext();
        if (candidate->sameSegment(record) && back == record.offsetToSelf())
            return candidate;
    }
    return nullptr;
}

// --- rasterising --------------------------------------------------------------------------------

void CLVPathCellMapAbstractFill::loadGraphicBSegs(const CLVGraphicBSegs &graphic)
{
    if (cells_.empty())
        return;
    const CLVBezSegmentList &segments = graphic.bSegsForGraphic();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        CLVBezSegment *segment = segments[i].get();
        // The jump between two subpaths is bookkeeping, not an outline.
        if (!segment || !segment->segValid() || segment->moveSeg())
            continue;
        const double length = abstractFillSampleLength(*segment);
        if (!std::isfinite(length))
            continue;
        Index n = static_cast<Index>(std::min(2 * length / cellSize_ + 1, static_cast<double>(kAbstractFillMaxSamples)));
        if (n < 11)
            n = 10;
        const double step = 1.0 / static_cast<double>(n);
        ChainCursor cursor;
        for (Index k = 0; k <= n; ++k) {
            // Computed, not summed: a sum of steps falls short of 1 and can miss the end's cell,
            // which leaves a corner on a cell edge unjoined.
            const double t = static_cast<double>(k) / static_cast<double>(n);
            const Point p = abstractFillPointAt(*segment, t);
            const Index across = cellCoordinate(p.x, mapBounds_.minX());
            const Index down = cellCoordinate(p.y, mapBounds_.minY());
            const Index cell = cellMapOffsetForAcross(across, down);
            if (cell == kNotFound || cell == cursor.cell)
                continue;
            if (cursor.cell != kNotFound && across != cursor.across && down != cursor.down)
                addDiagonalStep(*segment, t, step, p, across, down, graphic.graphicTag(), static_cast<Index>(i), cursor);
            recordCell(segment, graphic.graphicTag(), static_cast<Index>(i), cell, across, down, cursor);
        }
    }
}

void CLVPathCellMapAbstractFill::recordCell(CLVBezSegment *segment, std::uint64_t tag, Index segmentIndex, Index cell,
                                            Index across, Index down, ChainCursor &cursor)
{
    Cell &target = cellAt(cell);
    CLVCellContentSegInfo &record = recordStore_.emplace_back(segment, tag, segmentIndex, cell, cursor.cell);
    target.records.push_back(&record);
    target.flags |= kCellContent;
    if (cursor.record)
        cursor.record->setOffsetToNext(cell);
    cursor = {cell, across, down, &record};
}

// A sample that moved diagonally from the previous cell: the cell of the edge the segment crossed
// first goes between them, so that a chain always steps between cells that share an edge.
void CLVPathCellMapAbstractFill::addDiagonalStep(CLVBezSegment &segment, double t, double step, Point p,
                                                 Index across, Index down, std::uint64_t tag, Index segmentIndex,
                                                 ChainCursor &cursor)
{
    const double t0 = t - step;
    const Point q = abstractFillPointAt(segment, t0);
    const double dx = p.x - q.x;
    const double dy = p.y - q.y;
    const double left = static_cast<double>(cursor.across) * cellSize_ + mapBounds_.minX();
    const double top = static_cast<double>(cursor.down) * cellSize_ + mapBounds_.minY();
    const bool xDominant = std::fabs(dx) > std::fabs(dy);
    if ((xDominant ? std::fabs(dx) : std::fabs(dy)) <= 0.05 * cellSize_)
        return;
    const Index stepAcross = across > cursor.across ? 1 : -1;
    const Index stepDown = down > cursor.down ? 1 : -1;
    const Index horizontalAcross = cursor.across + stepAcross, horizontalDown = cursor.down;
    const Index verticalAcross = cursor.across, verticalDown = cursor.down + stepDown;
    bool horizontal = false;
    if (xDominant) {
        const double edge = stepAcross > 0 ? left + cellSize_ : left;
        const Point k = abstractFillPointAt(segment, t0 + step * (edge - q.x) / dx);
        horizontal = stepDown > 0 ? k.y < top + cellSize_ : !(k.y < top);
    } else {
        const double edge = stepDown > 0 ? top + cellSize_ : top;
        const Point k = abstractFillPointAt(segment, t0 + step * (edge - q.y) / dy);
        horizontal = stepAcross > 0 ? !(k.x < left + cellSize_) : k.x < left;
    }
    const Index a = horizontal ? horizontalAcross : verticalAcross;
    const Index d = horizontal ? horizontalDown : verticalDown;
    const Index cell = cellMapOffsetForAcross(a, d);
    if (cell != kNotFound)
        recordCell(&segment, tag, segmentIndex, cell, a, d, cursor);
}

} // namespace velloran
