// The building steps after rasterising: dropping covered segments, finding where segments meet
// inside each cell, and trimming the tails that lead nowhere.

#include "canvas/abstractfill/AbstractFillCellMap.h"

#include "geometry/CLVIntersectionSpec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The angle between two directions in degrees along the shorter arc: 0 to 180.
double abstractFillAngleBetween(double a, double b)
{
    double difference = std::fmod(std::fabs(a - b), 2 * std::numbers::pi);
    if (difference > std::numbers::pi)
        difference = 2 * std::numbers::pi - difference;
    return difference * 180 / std::numbers::pi;
}

// The first split fraction on the segment whose point lies in the box; none when no fraction
// lies both on the segment itself and in the box.
std::optional<double> abstractFillFractionInBox(const CLVBezSegment &segment, const Rect &box)
{
    for (const double t : segment.splitFractionsAlong()) {
        if (t >= 0 && t <= 1 && rectContainsPoint(box, segment.evalAtPercentAlong(t)))
            return t;
    }
    return std::nullopt;
}

// The most crossings two segments of these kinds can have.
Index abstractFillMostCrossings(const CLVBezSegment &a, const CLVBezSegment &b)
{
    const int curves = (a.isLinear() ? 0 : 1) + (b.isLinear() ? 0 : 1);
    return curves == 0 ? 1 : curves == 1 ? 2 : 4;
}

} // namespace

// --- redundant segments -------------------------------------------------------------------------

void CLVPathCellMapAbstractFill::removeRedundantSegments()
{
    for (Index cell = 0; cell < cellCount(); ++cell) {
        Cell &here = cellAt(cell);
        if (!(here.flags & kCellContent))
            continue;
        std::size_t k = 0;
        while (k < here.records.size()) {
            CLVCellContentSegInfo *record = here.records[k];
            if (record->offsetToPrevious() == kNotFound && chainIsRedundant(*record))
                removeChain(record); // what moved into its place is examined next
            else
                ++k;
        }
    }
}

// Whether one other segment has a record in every cell of this chain.
bool CLVPathCellMapAbstractFill::chainIsRedundant(const CLVCellContentSegInfo &first) const
{
    const RecordList &firstRecords = cellRecords(first.offsetToSelf());
    if (firstRecords.size() < 2)
        return false;
    std::vector<const CLVCellContentSegInfo *> companions;
    companions.assign(firstRecords.begin(), firstRecords.end());
    const Index limit = 4 * (rowWidth_ + nRows_);
    const CLVCellContentSegInfo *current = &first;
    for (Index steps = 0; steps < limit && companions.size() >= 2; ++steps) {
        current = cellMapStepAlong(*current, 0);
        if (!current)
            break;
        const Index cell = current->offsetToSelf();
        if (cellRecords(cell).size() < 2)
            return false;
        std::erase_if(companions, [&](const CLVCellContentSegInfo *companion) {
            return firstRecordInCell(cell, *companion) == nullptr;
        });
        if (companions.size() == 1)
            return false;
    }
    return std::any_of(companions.begin(), companions.end(),
                       [&](const CLVCellContentSegInfo *companion) { return !companion->sameSegment(first); });
}

void CLVPathCellMapAbstractFill::removeChain(CLVCellContentSegInfo *first)
{
    std::vector<CLVCellContentSegInfo *> chain{first};
    for (CLVCellContentSegInfo *next = cellMapStepAlong(*first, 0); next && chain.size() <= static_cast<std::size_t>(stepLimit());
         next = cellMapStepAlong(*next, 0)) {
        if (std::find(chain.begin(), chain.end(), next) != chain.end())
            break;
        chain.push_back(next);
    }
    for (CLVCellContentSegInfo *record : chain)
        removeRecord(record);
}

void CLVPathCellMapAbstractFill::removeRecord(CLVCellContentSegInfo *record)
{
    RecordList &records = cellAt(record->offsetToSelf()).records;
    // The record itself stays in the map's store, linked from nowhere.
    std::erase(records, record);
}

// --- meetings -----------------------------------------------------------------------------------

void CLVPathCellMapAbstractFill::analyzeCells()
{
    for (Index cell = 0; cell < cellCount(); ++cell) {
        if (cellRecords(cell).size() < 2)
            continue;
        analyzeCell(cell);
        if (cancelled())
            return;
    }
}

void CLVPathCellMapAbstractFill::analyzeCell(Index cell)
{
    const RecordList &records = cellRecords(cell);
    const std::size_t count = std::min(records.size(), static_cast<std::size_t>(kAbstractFillPairRecords));
    const Rect box = cellRect(cell);
    for (std::size_t a = 0; a < count; ++a) {
        for (std::size_t b = a + 1; b < count; ++b)
            analyzeIntersections(*records[a], *records[b], box);
    }
}

void CLVPathCellMapAbstractFill::analyzeIntersections(CLVCellContentSegInfo &a, CLVCellContentSegInfo &b,
                                                      const Rect &watchBox)
{
    CLVBezSegment *segA = a.bSegRef();
    CLVBezSegment *segB = b.bSegRef();
    // A segment that comes back into a cell meets itself everywhere; that is no node.
    if (!segA || !segB || segA == segB)
        return;
    const auto record = [&](double aSplit, double bSplit, CellIntersectionKind kind) {
        a.addIntersection({&a, &b, aSplit, bSplit, kind});
        b.addIntersection({&b, &a, bSplit, aSplit, kind});
    };
    const auto near = [](Point p, Point q) { return pointDistance(p, q) < kAbstractFillSnapDistance; };

    // End snaps: when A's start lies in the cell its end is not tried.
    std::optional<std::pair<double, double>> snap;
    if (rectContainsPoint(watchBox, segA->start())) {
        if (near(segA->start(), segB->start()))
            snap = {0.0, 0.0};
        else if (near(segA->start(), segB->end()))
            snap = {0.0, 1.0};
    } else if (rectContainsPoint(watchBox, segA->end())) {
        if (near(segA->end(), segB->start()))
            snap = {1.0, 0.0};
        else if (near(segA->end(), segB->end()))
            snap = {1.0, 1.0};
    }
    if (snap) {
        record(snap->first, snap->second, CellIntersectionKind::EndSnap);
        return;
    }

    segA->setSplitFractionsAlong({});
    segB->setSplitFractionsAlong({});
    CLVIntersectionSpec spec;
    segA->findIntersections(*segB, kAbstractFillSnapDistance, watchBox, spec, false, true);
    const Index count = spec.intersectionCount();
    const std::optional<double> aSplit = abstractFillFractionInBox(*segA, watchBox);
    const std::optional<double> bSplit = abstractFillFractionInBox(*segB, watchBox);
    segA->setSplitFractionsAlong({});
    segB->setSplitFractionsAlong({});
    if (count == 0 || count > abstractFillMostCrossings(*segA, *segB) || !aSplit || !bSplit)
        return;
    if (segA->isLinear() && segB->isLinear()) {
        // Nearly parallel lines touch along a stretch rather than cross at a point.
        const double directionA = std::atan2(segA->end().y - segA->start().y, segA->end().x - segA->start().x);
        const double directionB = std::atan2(segB->end().y - segB->start().y, segB->end().x - segB->start().x);
        if (abstractFillAngleBetween(directionA, directionB) < kAbstractFillMinCrossingDegrees)
            return;
    } else if (count >= 2) {
        const double tangentA = segA->tangentAtFractionAlong(*aSplit, nullptr);
        const double tangentB = segB->tangentAtFractionAlong(*bSplit, nullptr);
        if (abstractFillAngleBetween(tangentA, tangentB) < kAbstractFillMinCrossingDegrees)
            return;
    }
    record(*aSplit, *bSplit, CellIntersectionKind::Crossing);
}

// --- loose ends ---------------------------------------------------------------------------------

void CLVPathCellMapAbstractFill::cleanLooseEnds()
{
    for (Index cell = 0; cell < cellCount(); ++cell) {
        Cell &here = cellAt(cell);
        if (!(here.flags & kCellContent))
            continue;
        // The count is read again at each step: trimming may shrink this very list.
        for (std::size_t k = 0; k < here.records.size(); ++k) {
            CLVCellContentSegInfo *record = here.records[k];
            if (record->hasIntersection())
                continue;
            if (record->offsetToNext() == kNotFound)
                cellMapTrimLooseEnd(record, 1);
            else if (record->offsetToPrevious() == kNotFound)
                cellMapTrimLooseEnd(record, 0);
        }
        if (cancelled())
            return;
    }
}

// Cuts a chain's tail cell by cell, walking from its free end towards its last meeting.
void CLVPathCellMapAbstractFill::cellMapTrimLooseEnd(CLVCellContentSegInfo *record, int direction)
{
    while (record) {
        CLVCellContentSegInfo *neighbour = cellMapStepAlong(*record, direction);
        const Index cell = record->offsetToSelf();
        Cell &here = cellAt(cell);
        if (here.records.size() <= 1) {
            here.records.clear();
            here.flags = 0;
        } else {
            // The meetings of this cell are found again among the records that stay.
            for (CLVCellContentSegInfo *held : here.records)
                held->clearIntersections();
            removeRecord(record);
            if (here.records.size() >= 2)
                analyzeCell(cell);
        }
        if (!neighbour)
            return;
        if (direction == 1)
            neighbour->setOffsetToNext(kNotFound);
        else
            neighbour->setOffsetToPrevious(kNotFound);
        if (neighbour->hasIntersection() && cellMapStepAlong(*neighbour, direction))
            return;
        record = neighbour;
    }
}

} // namespace velloran
