// Tracing a region of a finished map: the flood from the clicked cell, the marking of the segment
// records it touched as the region's border, the search for a closed cycle of nodes (records
// where two segments meet) along that border, and the path through the cycle.
//
// The flood and the marking keep their own stacks instead of recursing, in the same visiting
// order as the recursive forms: a region of a million cells must not overflow the thread's stack.
// The cycle search recurses, but its depth is capped by kAbstractFillWalkLimit.

#include "canvas/abstractfill/AbstractFillCellMap.h"

#include <algorithm>

namespace velloran {

std::optional<BezierPath> CLVPathCellMapAbstractFill::abstractPathWithHitPoint(Point hitPoint)
{
    floodFillFromHitPoint(hitPoint);
    return assembleAbstractFillPath();
}

void CLVPathCellMapAbstractFill::floodFillFromHitPoint(Point hitPoint)
{
    leak_ = false;
    walkCount_ = 0;
    nodeSegInfos_.clear();
    const Index across = cellCoordinate(hitPoint.x, mapBounds_.minX());
    const Index down = cellCoordinate(hitPoint.y, mapBounds_.minY());
    // A point outside the map (the view moved after the map was built) has no region here.
    if (!isFinitePoint(hitPoint) || across < 0 || down < 0 || across >= rowWidth_ || down >= nRows_) {
        leak_ = true;
        return;
    }
    cellMapFloodFill(across, down);
}

void CLVPathCellMapAbstractFill::markBordersOfCell(Index cell)
{
    // Marking never changes the list, so the records stay where they are.
    const RecordList &records = cellRecords(cell);
    for (std::size_t i = 0; i < records.size(); ++i)
        cellMapMarkBorder(cell, *records[i]);
}

// A four-way fill: from each cell right, left, up, then on down the column. It stops as soon as
// it touches the map's edge frame with an empty cell, which means the region is open.
void CLVPathCellMapAbstractFill::cellMapFloodFill(Index startAcross, Index startDown)
{
    struct Frame {
        Index across;
        Index row;
        int stage;
    };
    std::vector<Frame> stack{{startAcross, startDown, 0}};
    while (!stack.empty() && !leak_) {
        Frame &frame = stack.back();
        const Index across = frame.across;
        const Index row = frame.row;
        switch (frame.stage) {
        case 0: {
            if (across < 0 || row < 0 || across >= rowWidth_ || row >= nRows_) {
                leak_ = true;
                break;
            }
            const Index cell = across + row * rowWidth_;
            Cell &here = cellAt(cell);
            if (here.flags & (kCellFilled | kCellBorder)) {
                stack.pop_back();
                break;
            }
            if (here.flags & kCellContent) {
                markBordersOfCell(cell);
                stack.pop_back();
                break;
            }
            here.flags |= kCellFilled;
            if (across <= 0 || row <= 0 || across + 1 >= rowWidth_ || row + 1 >= nRows_) {
                leak_ = true;
                break;
            }
            frame.stage = 1;
            stack.push_back({across + 1, row, 0});
            break;
        }
        case 1:
            frame.stage = 2;
            stack.push_back({across - 1, row, 0});
            break;
        case 2:
            frame.stage = 3;
            stack.push_back({across, row - 1, 0});
            break;
        default:
            // On down the column, meeting the same stops as the first cell.
            frame.row = row + 1;
            frame.stage = 0;
            break;
        }
    }
}

// Marks the key's segment from the cell in both directions up to and including the nearest
// records where it meets another segment; the forward side first, as the recursive form does.
void CLVPathCellMapAbstractFill::cellMapMarkBorder(Index startCell, const CLVCellContentSegInfo &key)
{
    std::vector<Index> pending{startCell};
    Index budget = 4 * stepLimit();
    while (!pending.empty() && budget-- > 0) {
        const Index cell = pending.back();
        pending.pop_back();
        if (cell < 0 || cell >= cellCount())
            continue;
        CLVCellContentSegInfo *record = firstRecordInCell(cell, key);
        if (!record || record->floodFillBorder())
            continue;
        cellAt(cell).flags |= kCellBorder;
        record->setFloodFillBorder(true);
        if (record->hasIntersection())
            continue;
        if (record->offsetToPrevious() != kNotFound)
            pending.push_back(record->offsetToPrevious());
        if (record->offsetToNext() != kNotFound)
            pending.push_back(record->offsetToNext());
    }
}

Index CLVPathCellMapAbstractFill::cellMapNextBorderCell(const CLVCellContentSegInfo &record, int &direction,
                                                        bool borderOnly) const
{
    const auto check = [&](Index link) -> Index {
        if (link == kNotFound || !borderOnly)
            return link;
        if (link < 0 || link >= cellCount() || !(cellFlags(link) & kCellContent))
            return kNotFound;
        const CLVCellContentSegInfo *there = firstRecordInCell(link, record);
        return there && there->floodFillBorder() ? link : kNotFound;
    };
    if (direction == 0)
        return check(record.offsetToNext());
    if (direction == 1)
        return check(record.offsetToPrevious());
    if (direction == 2) {
        if (const Index next = check(record.offsetToNext()); next != kNotFound) {
            direction = 0;
            return next;
        }
        const Index previous = check(record.offsetToPrevious());
        if (previous != kNotFound)
            direction = 1;
        return previous;
    }
    return kNotFound;
}

std::optional<BezierPath> CLVPathCellMapAbstractFill::assembleAbstractFillPath()
{
    if (leak_)
        return std::nullopt;
    for (Index cell = rowWidth_ + 1; cell < cellCount(); ++cell) {
        if (!(cellFlags(cell) & kCellBorder))
            continue;
        if (!loadNodeSegInfosWithOffset(cell))
            return std::nullopt;
        return abstractPath();
    }
    return std::nullopt;
}

bool CLVPathCellMapAbstractFill::loadNodeSegInfosWithOffset(Index startCell)
{
    const RecordList &records = cellRecords(startCell);
    for (std::size_t i = 0; i < records.size(); ++i) {
        CLVCellContentSegInfo *start = records[i];
        if (!start->floodFillBorder())
            continue;
        for (const int direction : {1, 0}) {
            walkCount_ = 0;
            Index cell = startCell;
            CLVCellContentSegInfo *record = start;
            if (!findNodeFromCell(cell, record, direction) || !record->hasIntersection())
                continue;
            nodeSegInfos_.assign(1, record);
            walkCount_ = 0;
            if (cellMapWalkBorder(0))
                return true;
        }
    }
    nodeSegInfos_.clear();
    return false;
}

bool CLVPathCellMapAbstractFill::findNodeFromCell(Index &cell, CLVCellContentSegInfo *&keySegInfo, int direction)
{
    const Index startCell = cell;
    Index budget = cellCount();
    bool reversed = false;
    bool movedSinceReversal = true;
    while (budget > 0) {
        bool moved = false;
        for (;;) {
            int used = direction;
            const Index link = cellMapNextBorderCell(*keySegInfo, used, true);
            if (link == kNotFound)
                break;
            if (--budget < 0)
                return keySegInfo->hasIntersection();
            CLVCellContentSegInfo *next = firstRecordInCell(link, *keySegInfo);
            if (!next)
                break;
            cell = link;
            keySegInfo = next;
            moved = true;
            if (reversed && cellOwnIndex(cell) == cellOwnIndex(startCell))
                return false;
            if (keySegInfo->hasIntersection())
                return true;
        }
        // Two reversals in a row without a step: the search stands still, and would until the
        // budget ran out.
        if (!moved && !movedSinceReversal)
            break;
        movedSinceReversal = moved;
        direction = cellMapOppositeDirection(direction);
        reversed = true;
        budget -= 2;
    }
    return keySegInfo->hasIntersection();
}

// Depth first with backtracking. The candidates of the last node are tried in the order:
// intersection 0 forward, intersection 0 backward, intersection 1 forward, ..., its own segment
// forward, its own segment backward.
bool CLVPathCellMapAbstractFill::cellMapWalkBorder(int choice)
{
    if (walkCount_++ >= kAbstractFillWalkLimit || nodeSegInfos_.empty())
        return false;
    CLVCellContentSegInfo *last = nodeSegInfos_.back();
    if (!last->hasIntersection())
        return false;
    const int h = choice / 2;
    const int direction = choice % 2;
    const int m = static_cast<int>(last->cellIntersections().size());
    CLVCellContentSegInfo *candidate = h < m ? last->cellIntersections()[static_cast<std::size_t>(h)].bContentSegInfo
                                       : h == m ? last
                                                : nullptr;
    const bool trial = borderTrialFrom(candidate, direction);
    if (direction == 1 || trial)
        return trial;
    const bool backward = cellMapWalkBorder(choice + 1);
    if (h >= m || backward)
        return backward;
    const std::size_t count = nodeSegInfos_.size();
    if (!cellMapWalkBorder(2 * h + 2))
        return false;
    // The border went on along the last node's own segment: it passes straight through it.
    if (h + 1 == m && count >= 2 && nodeSegInfos_.size() > count)
        nodeSegInfos_.erase(nodeSegInfos_.begin() + static_cast<std::ptrdiff_t>(count - 1));
    return true;
}

bool CLVPathCellMapAbstractFill::borderTrialFrom(CLVCellContentSegInfo *candidate, int direction)
{
    if (!candidate || !candidate->floodFillBorder())
        return false;
    CLVCellContentSegInfo *next = candidate;
    for (Index steps = 0;; ++steps) {
        next = cellMapStepAlong(*next, direction);
        if (!next || !next->floodFillBorder() || steps > stepLimit())
            return false;
        if (next->hasIntersection())
            break;
    }
    const CLVCellContentSegInfo *first = nodeSegInfos_.front();
    if (next->offsetToSelf() == first->offsetToSelf())
        return next->sameSegment(*first) && nodeSegInfos_.size() >= 3;
    if (nodeSegInfos_.size() >= 3) {
        const auto inner = std::any_of(nodeSegInfos_.begin() + 1, nodeSegInfos_.end() - 1,
                                       [&](const CLVCellContentSegInfo *node) { return node->offsetToSelf() == next->offsetToSelf(); });
        if (inner)
            return false;
    }
    nodeSegInfos_.push_back(next);
    if (cellMapWalkBorder(0))
        return true;
    nodeSegInfos_.pop_back();
    return false;
}

// One piece of segment per node: from where the previous node's segment meets this one to where
// this one meets the next node's segment.
std::optional<BezierPath> CLVPathCellMapAbstractFill::abstractPath() const
{
    const std::size_t count = nodeSegInfos_.size();
    if (count < 2)
        return std::nullopt;
    BezierPath path;
    CLVBezSegment scratch;
    for (std::size_t i = 0; i < count; ++i) {
        const CLVCellContentSegInfo *previous = nodeSegInfos_[i];
        const CLVCellContentSegInfo *current = nodeSegInfos_[(i + 1) % count];
        const CLVCellContentSegInfo *next = nodeSegInfos_[(i + 2) % count];
        const CLVCellContentIntersection *entry = previous->intersectionWithSeg(*current);
        if (!entry && (cellFlags(previous->offsetToSelf()) & kCellContent)) {
            const CLVCellContentSegInfo *other = firstRecordInCell(previous->offsetToSelf(), *current);
            if (other && other->hasIntersection())
                entry = &other->cellIntersections().front();
        }
        const CLVCellContentIntersection *exit = current->intersectionWithSeg(*next);
        if (!exit && current->hasIntersection())
            exit = &current->cellIntersections().front();
        if (!entry || !exit || !current->bSegRef())
            continue;
        scratch.loadFromSegment(*current->bSegRef());
        const double a = entry->bSplit;
        const double b = exit->aSplit;
        scratch.setSplitFractionsAlong({a, b});
        if (a > b)
            scratch.reverseSegment();
        CLVBezSegmentPtr piece;
        if (entry->cellIntersection == CellIntersectionKind::EndSnap && exit->cellIntersection == CellIntersectionKind::EndSnap) {
            piece = scratch.copy();
        } else {
            const CLVBezSegmentList pieces = scratch.splitAtFractions();
            if (pieces.size() == 1)
                piece = pieces[0];
            else if (pieces.size() == 2)
                piece = ((a >= b || a >= 1 - b) && (b >= a || 1 - b >= a)) ? pieces[1] : pieces[0];
            else if (pieces.size() == 3)
                piece = pieces[1];
            else
                piece = scratch.copy();
        }
        if (!piece)
            continue;
        if (path.isEmpty())
            path.moveTo(piece->start());
        if (scratch.curved())
            path.curveTo(piece->end(), piece->control1(), piece->control2());
        else
            path.lineTo(piece->end());
    }
    if (path.isEmpty())
        return std::nullopt;
    path.closePath();
    return path;
}

} // namespace velloran
