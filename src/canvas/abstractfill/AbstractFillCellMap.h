// The cell map of the abstract (bucket) fill: a grid of small square cells over the visible part
// of the canvas, into which the segments of every on-screen graphic are rasterised as chains of
// per-cell records. Building finds where segments cross or join cell by cell, drops segments that
// another one covers completely, and cuts away the tails beyond the last crossing; tracing floods
// the empty cells around a clicked point and walks the border it touched into a closed path.
//
// Everything here is headless (no widget, no QObject) and keeps all of its state in the map
// itself, so two maps can be built and traced at the same time on different threads. A map is
// built by one thread and then read by one other thread only after the building has finished.
//
// Coordinates are the canvas's document coordinates (y down); "across" is the column, "down"
// the row, and a cell index is across + down × rowWidth in a signed 64-bit field, wide enough
// for any map this class agrees to build. Columns 0, 1 and the last, and rows 0, 1 and the last,
// never hold segments: a flood that reaches them has found a region that is not closed.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphicBSegs;
class CLVCellContentSegInfo;

// The largest map built, in cells: about 200 MB of cell records. A bigger one (a tiny cell
// size over a huge area) is refused as empty rather than exhausting memory.
inline constexpr Index kAbstractFillMaxCells = Index{1} << 26;
// Two end points closer than this are joined; crossings are searched to this flatness.
inline constexpr double kAbstractFillSnapDistance = 0.005;
// Two segments whose directions differ by less than this (degrees) do not cross.
inline constexpr double kAbstractFillMinCrossingDegrees = 2.0;
// Pairs are analysed only among this many records of one cell.
inline constexpr Index kAbstractFillPairRecords = 30;
// One search of the border's cycle gives up after this many walk steps.
inline constexpr Index kAbstractFillWalkLimit = 2499;
// The most samples taken along one segment, whatever its length.
inline constexpr Index kAbstractFillMaxSamples = Index{1} << 22;

// What kind of meeting an intersection record holds.
enum class CellIntersectionKind : std::int32_t { None = 0, EndSnap = 1, Crossing = 2 };

// Two segments meeting inside one cell, stored once in each of the two segment records with
// the holder on the "a" side.
struct CLVCellContentIntersection {
    CLVCellContentSegInfo *aContentSegInfo = nullptr;
    CLVCellContentSegInfo *bContentSegInfo = nullptr;
    double aSplit = 0;
    double bSplit = 0;
    CellIntersectionKind cellIntersection = CellIntersectionKind::None;
};

// One segment's passage through one cell. The records of one segment form a chain from cell to
// cell, linked by cell indices in both directions (kNotFound at the chain's ends).
class CLVCellContentSegInfo {
public:
    CLVCellContentSegInfo(CLVBezSegment *segment, std::uint64_t graphicTag, Index segmentIndex, Index offsetToCell,
                          Index offsetToPrevious)
        : bSegRef_(segment), graphicTag_(graphicTag), segmentIndex_(segmentIndex), offsetToSelf_(offsetToCell),
          offsetToPrevious_(offsetToPrevious)
    {
    }

    [[nodiscard]] CLVBezSegment *bSegRef() const { return bSegRef_; }
    [[nodiscard]] std::uint64_t graphicTag() const { return graphicTag_; }
    [[nodiscard]] Index segmentIndex() const { return segmentIndex_; }
    [[nodiscard]] Index offsetToSelf() const { return offsetToSelf_; }
    [[nodiscard]] Index offsetToNext() const { return offsetToNext_; }
    void setOffsetToNext(Index offset) { offsetToNext_ = offset; }
    [[nodiscard]] Index offsetToPrevious() const { return offsetToPrevious_; }
    void setOffsetToPrevious(Index offset) { offsetToPrevious_ = offset; }
    [[nodiscard]] bool floodFillBorder() const { return floodFillBorder_; }
    void setFloodFillBorder(bool flag) { floodFillBorder_ = flag; }

    [[nodiscard]] const std::vector<CLVCellContentIntersection> &cellIntersections() const { return intersections_; }
    void addIntersection(const CLVCellContentIntersection &intersection) { intersections_.push_back(intersection); }
    void clearIntersections() { intersections_.clear(); }
    [[nodiscard]] bool hasIntersection() const { return !intersections_.empty(); }
    // Same graphic tag and segment index.
    [[nodiscard]] bool sameSegment(const CLVCellContentSegInfo &other) const
    {
        return graphicTag_ == other.graphicTag_ && segmentIndex_ == other.segmentIndex_;
    }
    // The first own intersection whose other side is the argument's segment.
    [[nodiscard]] const CLVCellContentIntersection *intersectionWithSeg(const CLVCellContentSegInfo &other) const;

private:
    CLVBezSegment *bSegRef_;
    std::uint64_t graphicTag_;
    Index segmentIndex_;
    Index offsetToSelf_;
    Index offsetToNext_ = kNotFound;
    Index offsetToPrevious_;
    bool floodFillBorder_ = false;
    std::vector<CLVCellContentIntersection> intersections_;
};

class CLVPathCellMapAbstractFill {
public:
    // Cell state flags.
    static constexpr std::uint32_t kCellContent = 1u << 24;
    static constexpr std::uint32_t kCellFilled = 1u << 27;
    static constexpr std::uint32_t kCellBorder = 1u << 28;

    // A cell's records, in the order they were added; the map's store owns them.
    using RecordList = std::vector<CLVCellContentSegInfo *>;

    // Whole cells of the rectangle's size across and down; a cell size that is not a positive
    // number, a rectangle that is not finite or a map past kAbstractFillMaxCells gives a map
    // without cells, in which every point leaks. `cancel`, when given, is read between cells of
    // the longer steps (not owned; it outlives the building).
    CLVPathCellMapAbstractFill(const Rect &bounds, double cellSize, const std::atomic<bool> *cancel = nullptr);

    [[nodiscard]] Index rowWidth() const { return rowWidth_; }
    [[nodiscard]] Index nRows() const { return nRows_; }
    [[nodiscard]] Index cellCount() const { return rowWidth_ * nRows_; }
    [[nodiscard]] double cellSize() const { return cellSize_; }
    [[nodiscard]] const Rect &mapBounds() const { return mapBounds_; }

    // --- cells ----------------------------------------------------------------------------------
    // across + down × rowWidth inside the frame that may hold segments, else kNotFound.
    [[nodiscard]] Index cellMapOffsetForAcross(Index across, Index down) const;
    // The column (or row) of a coordinate: negative left of (above) the origin.
    [[nodiscard]] Index cellCoordinate(double value, double origin) const;
    [[nodiscard]] std::uint32_t cellFlags(Index cell) const { return cells_[static_cast<std::size_t>(cell)].flags; }
    [[nodiscard]] Index cellOwnIndex(Index cell) const { return cells_[static_cast<std::size_t>(cell)].index; }
    [[nodiscard]] const RecordList &cellRecords(Index cell) const { return cells_[static_cast<std::size_t>(cell)].records; }
    [[nodiscard]] Rect cellRect(Index cell) const;
    // The first record of the cell with the segment of `key`.
    [[nodiscard]] CLVCellContentSegInfo *firstRecordInCell(Index cell, const CLVCellContentSegInfo &key) const;
    // The neighbour record of the same segment in direction 0 (forward) or 1 (backward), or null.
    [[nodiscard]] CLVCellContentSegInfo *cellMapStepAlong(const CLVCellContentSegInfo &record, int direction) const;

    // --- building -------------------------------------------------------------------------------
    void loadGraphicBSegs(const CLVGraphicBSegs &graphic);
    void removeRedundantSegments();
    void analyzeCells();
    void cleanLooseEnds();
    // Two records of one cell: an end snap or a crossing inside the watch box, stored on both.
    void analyzeIntersections(CLVCellContentSegInfo &a, CLVCellContentSegInfo &b, const Rect &watchBox);

    // --- tracing (AbstractFillTracing.cpp) --------------------------------------------------------
    // Floods from the point and answers the region's closed outline, or none. A point outside the
    // map (the view scrolled after building) is a leak.
    [[nodiscard]] std::optional<BezierPath> abstractPathWithHitPoint(Point hitPoint);
    void floodFillFromHitPoint(Point hitPoint);
    [[nodiscard]] std::optional<BezierPath> assembleAbstractFillPath();
    bool loadNodeSegInfosWithOffset(Index cell);
    bool findNodeFromCell(Index &cell, CLVCellContentSegInfo *&keySegInfo, int direction);
    [[nodiscard]] std::optional<BezierPath> abstractPath() const;
    [[nodiscard]] bool leaked() const { return leak_; }
    [[nodiscard]] const std::vector<CLVCellContentSegInfo *> &nodeSegInfos() const { return nodeSegInfos_; }

private:
    struct Cell {
        Index index = 0;
        std::uint32_t flags = 0;
        RecordList records;
    };
    // Where a segment's rasterising stands between samples.
    struct ChainCursor {
        Index cell = kNotFound;
        Index across = 0;
        Index down = 0;
        CLVCellContentSegInfo *record = nullptr;
    };

    [[nodiscard]] bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }
    Cell &cellAt(Index cell) { return cells_[static_cast<std::size_t>(cell)]; }
    void recordCell(CLVBezSegment *segment, std::uint64_t tag, Index segmentIndex, Index cell, Index across,
                    Index down, ChainCursor &cursor);
    void addDiagonalStep(CLVBezSegment &segment, double t, double step, Point p, Index across, Index down,
                         std::uint64_t tag, Index segmentIndex, ChainCursor &cursor);
    [[nodiscard]] bool chainIsRedundant(const CLVCellContentSegInfo &first) const;
    void removeChain(CLVCellContentSegInfo *first);
    void removeRecord(CLVCellContentSegInfo *record);
    void analyzeCell(Index cell);
    void cellMapTrimLooseEnd(CLVCellContentSegInfo *record, int direction);
    [[nodiscard]] Index stepLimit() const { return cellCount() + 1; }

    // Tracing steps.
    void cellMapFloodFill(Index across, Index down);
    void cellMapMarkBorder(Index cell, const CLVCellContentSegInfo &key);
    void markBordersOfCell(Index cell);
    [[nodiscard]] Index cellMapNextBorderCell(const CLVCellContentSegInfo &record, int &direction, bool borderOnly) const;
    bool cellMapWalkBorder(int choice);
    [[nodiscard]] bool borderTrialFrom(CLVCellContentSegInfo *candidate, int direction);

    std::vector<Cell> cells_;
    // Every record ever made, at a fixed address until the map goes: one allocation per block
    // rather than one per record. Records taken out of their cells stay here unlinked.
    std::deque<CLVCellContentSegInfo> recordStore_;
    Index rowWidth_ = 0;
    Index nRows_ = 0;
    double cellSize_ = 0;
    Rect mapBounds_;
    const std::atomic<bool> *cancel_ = nullptr;
    std::vector<CLVCellContentSegInfo *> nodeSegInfos_;
    bool leak_ = false;
    Index walkCount_ = 0;
};

// 0 and 1 swapped; any other direction stays.
[[nodiscard]] inline int cellMapOppositeDirection(int direction)
{
    return direction == 0 ? 1 : direction == 1 ? 0 : direction;
}

} // namespace velloran
