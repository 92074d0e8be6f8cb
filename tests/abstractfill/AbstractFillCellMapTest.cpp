/*
 * Builds cell maps from small outlines and checks both the records in their cells and the paths
 * traced from a hit point. Some tests load a bare CLVPathCellMapAbstractFill, which leaves the raw
 * chains and intersections open to inspection. The others run the whole job through main() on the
 * test's own thread and then ask it for the path around a point. A cell's offset is across + down
 * × columns, and a map 100 wide at cell size 1 has 101 columns, hence the 101 in the expected
 * offsets. A region that is not closed yields no path and leaves the map marked as leaked.
 */
#include "abstractfill/AbstractFillTestOutlines.h"
#include "canvas/abstractfill/CLVBuildCellmapAbstractFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace velloran {
namespace {

using test::abstractFillOutline;
using test::abstractFillRectangle;
using test::polylinePath;

// A built map of the outlines over (0, 0, 100, 100) at cell size 1, as the job leaves it.
std::unique_ptr<CLVBuildCellmapAbstractFill> abstractFillBuiltMap(std::vector<CLVGraphicBSegs> outlines,
                                                          const Rect &bounds = {0, 0, 100, 100}, double cellSize = 1)
{
    auto job = std::make_unique<CLVBuildCellmapAbstractFill>(std::move(outlines), cellSize, bounds);
    // Called directly rather than on a worker, so the map is complete when this returns and no
    // test has to wait for it.
    job->main();
    return job;
}

// Every record of the map, cell by cell.
std::vector<const CLVCellContentSegInfo *> cellMapRecords(const CLVPathCellMapAbstractFill &map)
{
    // The pointers are borrowed from the map, so the map must outlive the returned list.
    std::vector<const CLVCellContentSegInfo *> records;
    // Cells are visited by ascending offset, row by row from the top, so the list follows the grid
    // and not the direction in which a segment was drawn.
    for (Index cell = 0; cell < map.cellCount(); ++cell) {
        for (const CLVCellContentSegInfo *record : map.cellRecords(cell))
            records.push_back(record);
    }
    return records;
}

// The on-path points of a path, closing elements left out.
std::vector<Point> cellMapPathVertices(const BezierPath &path)
{
    std::vector<Point> vertices;
    for (Index i = 0; i < path.elementCount(); ++i) {
        // The last point of an element is where it ends; for a curve the control points before it
        // are dropped.
        const std::span<const Point> points = path.elementPoints(i);
        if (path.elementAt(i) != PathElement::ClosePath && !points.empty())
            vertices.push_back(points.back());
    }
    return vertices;
}

// The tolerance is a hundredth of a cell at cell size 1, so a vertex that was merely snapped to a
// cell's edge or middle does not pass for the exact point.
bool cellMapHasVertexNear(const std::vector<Point> &vertices, Point p)
{
    return std::any_of(vertices.begin(), vertices.end(), [&](Point v) { return pointDistance(v, p) < 0.01; });
}

TEST(AbstractFillCellMap, sizesItsGridFromTheRectangleAndRefusesUnusableOnes)
{
    // 9.5 / 2 = 4.75 gives 5 columns, and 4 / 2 = 2 gives 3 rows: the whole part plus one, so that
    // a point lying exactly on the right or bottom edge still has a cell.
    const CLVPathCellMapAbstractFill map({10, 20, 9.5, 4}, 2);
    EXPECT_EQ(map.rowWidth(), 5);
    EXPECT_EQ(map.nRows(), 3);
    // The frame: two columns and rows left and top, one right and bottom.
    const CLVPathCellMapAbstractFill wide({0, 0, 10, 10}, 1);
    // This grid is 11 × 11, so the usable cells run from 2 to 9 both ways: 1 and 10 are refused,
    // while 2 and 9 are the outermost that get an offset.
    EXPECT_EQ(wide.cellMapOffsetForAcross(2, 2), 2 + 2 * 11);
    EXPECT_EQ(wide.cellMapOffsetForAcross(1, 5), kNotFound);
    EXPECT_EQ(wide.cellMapOffsetForAcross(5, 1), kNotFound);
    EXPECT_EQ(wide.cellMapOffsetForAcross(10, 5), kNotFound);
    EXPECT_EQ(wide.cellMapOffsetForAcross(9, 9), 9 + 9 * 11);
    EXPECT_EQ(wide.cellMapOffsetForAcross(5, 10), kNotFound);

    // A zero or NaN cell size, a grid too large to hold and a NaN width must all end as a map
    // without cells.
    for (const auto &[bounds, cellSize] : {std::pair{Rect{0, 0, 100, 100}, 0.0}, std::pair{Rect{0, 0, 100, 100}, std::nan("")},
                                           std::pair{Rect{0, 0, 1e12, 1e12}, 1.0}, std::pair{Rect{0, 0, NAN, 5}, 1.0}}) {
        CLVPathCellMapAbstractFill refused(bounds, cellSize);
        EXPECT_EQ(refused.cellCount(), 0);
        // Loading and tracing must remain possible on a map without cells: the load adds nothing,
        // and the trace reports a leak instead of indexing into an empty grid.
        refused.loadGraphicBSegs(abstractFillRectangle(20, 20, 40, 40, 1));
        EXPECT_FALSE(refused.abstractPathWithHitPoint({30, 30}));
        EXPECT_TRUE(refused.leaked());
    }
}

TEST(AbstractFillCellMap, recordsNothingOutsideTheFrameAndFewCellsForAShortSegment)
{
    // Wholly outside, and inside the two-cell frame on the left and top.
    const auto outside = abstractFillBuiltMap({abstractFillOutline(polylinePath({{150, 10}, {180, 30}}), 1),
                                       abstractFillOutline(polylinePath({{0.5, 5}, {1.5, 90}}), 2),
                                       abstractFillOutline(polylinePath({{5, 0.2}, {90, 1.7}}), 3)});
    // The second outline stays in columns 0 and 1 and the third in rows 0 and 1, so neither
    // reaches the first usable column or row, which is 2.
    EXPECT_TRUE(cellMapRecords(*outside->pathCellMap()).empty());

    // A segment shorter than a cell records only the cells its 11 samples fall in.
    const CLVGraphicBSegs shortLine = abstractFillOutline(polylinePath({{30.5, 30.5}, {30.9, 30.6}}), 4);
    // Loaded without the job, whose main() would also cut loose ends, as this lone line is.
    CLVPathCellMapAbstractFill map({0, 0, 100, 100}, 1);
    map.loadGraphicBSegs(shortLine);
    const auto records = cellMapRecords(map);
    ASSERT_EQ(records.size(), 1u);
    // Both ends lie in column 30 and row 30, so the samples share a single record, and a chain of
    // one has no neighbour either way.
    EXPECT_EQ(records[0]->offsetToSelf(), 30 + 30 * 101);
    EXPECT_EQ(records[0]->offsetToNext(), kNotFound);
    EXPECT_EQ(records[0]->offsetToPrevious(), kNotFound);
}

TEST(AbstractFillCellMap, chainsStepBetweenCellsThatShareAnEdge)
{
    // A slanted line leaves cells through their sides as well as their tops and bottoms, so the
    // chain has to step in both directions.
    const CLVGraphicBSegs slanted = abstractFillOutline(polylinePath({{10.2, 10.7}, {70.3, 55.1}}), 7);
    CLVPathCellMapAbstractFill map({0, 0, 100, 100}, 1);
    map.loadGraphicBSegs(slanted);
    const auto records = cellMapRecords(map);
    // The line spans columns 10 to 70, which is 61 columns with at least one record in each.
    ASSERT_GT(records.size(), 60u);
    for (const CLVCellContentSegInfo *record : records) {
        if (record->offsetToNext() == kNotFound)
            continue;
        const Index from = record->offsetToSelf(), to = record->offsetToNext();
        // Splitting an offset by 101 gives its column and row. The sum of both differences is 1
        // for cells sharing an edge, as from 1020 (10, 10) to 1021 (11, 10), and 2 for a diagonal
        // step.
        const Index distance = std::abs(from % 101 - to % 101) + std::abs(from / 101 - to / 101);
        EXPECT_EQ(distance, 1) << "from " << from << " to " << to;
        // Direction 0 follows the chain forwards and 1 backwards, so going one step on and one
        // back must return the very same record.
        const CLVCellContentSegInfo *next = map.cellMapStepAlong(*record, 0);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(map.cellMapStepAlong(*next, 1), record);
    }
    // Directions other than 0 and 1 lead nowhere, even from a record that has neighbours.
    EXPECT_EQ(map.cellMapStepAlong(*records[0], 2), nullptr);
}

TEST(AbstractFillCellMap, keepsOneOfTwoCoincidingEdges)
{
    // Two squares sharing the edge x = 50 from y = 20 to y = 60 (drawn in opposite senses).
    const auto job = abstractFillBuiltMap({abstractFillRectangle(20, 20, 30, 40, 1), abstractFillRectangle(50, 20, 30, 40, 2)});
    const CLVPathCellMapAbstractFill &map = *job->pathCellMap();
    // Pairs of graphic tag and segment index tell the two coinciding edges apart even though they
    // lie in the same cells.
    std::set<std::pair<std::uint64_t, Index>> sharedEdgeSegments;
    // Rows 25 to 54 stay clear of the corners at y = 20 and y = 60, where the horizontal sides
    // leave records of their own.
    for (Index down = 25; down < 55; ++down) {
        const Index cell = map.cellMapOffsetForAcross(50, down);
        for (const auto &record : map.cellRecords(cell))
            sharedEdgeSegments.insert({record->graphicTag(), record->segmentIndex()});
    }
    // Exactly one pair over the whole run: two would mean that both edges stayed or that they
    // alternate from cell to cell, none that both were dropped.
    EXPECT_EQ(sharedEdgeSegments.size(), 1u);
    // Both regions still close on the edge that stayed.
    auto left = abstractFillBuiltMap({abstractFillRectangle(20, 20, 30, 40, 1), abstractFillRectangle(50, 20, 30, 40, 2)});
    const auto leftPath = left->abstractPathWithHitPoint({35, 40});
    ASSERT_TRUE(leftPath);
    EXPECT_TRUE(rectsNear(leftPath->bounds(), {20, 20, 30, 40}, 0.01));
    // A fresh map for the second trace, so that its result cannot depend on what the first one
    // did.
    auto right = abstractFillBuiltMap({abstractFillRectangle(20, 20, 30, 40, 1), abstractFillRectangle(50, 20, 30, 40, 2)});
    const auto rightPath = right->abstractPathWithHitPoint({65, 40});
    ASSERT_TRUE(rightPath);
    EXPECT_TRUE(rectsNear(rightPath->bounds(), {50, 20, 30, 40}, 0.01));
}

// Calls analyzeIntersections() on two records of one cell, with angles chosen on both sides of the
// limit.
TEST(AbstractFillCellMap, crossesOnlyLinesMoreThanTwoDegreesApart)
{
    struct Row {
        const char *name;
        double degrees;
        bool crosses;
    };
    // 1 and 3 degrees bracket the limit of 2. The 181 degree row shows that direction counts: the
    // lines are only 1 degree from parallel, but run in opposite senses and so still cross.
    for (const Row &row : {Row{"1 degree", 1, false}, Row{"3 degrees", 3, true}, Row{"opposite senses, 1 degree off", 181, true},
                           Row{"square", 90, true}}) {
        SCOPED_TRACE(row.name);
        const double radians = row.degrees * std::numbers::pi / 180;
        // Both lines pass through (50.5, 50.5), the middle of one cell.
        const Point centre{50.5, 50.5};
        // Reaching 0.4 to each side of the centre keeps the line within the cell from 50 to 51, so
        // it leaves one record there and its middle is the crossing.
        const Point along{std::cos(radians) * 0.4, std::sin(radians) * 0.4};
        const CLVGraphicBSegs level = abstractFillOutline(polylinePath({{50.1, 50.5}, {50.9, 50.5}}), 1);
        const CLVGraphicBSegs turned = abstractFillOutline(polylinePath({centre - along, centre + along}), 2);
        CLVPathCellMapAbstractFill map({0, 0, 100, 100}, 1);
        map.loadGraphicBSegs(level);
        map.loadGraphicBSegs(turned);
        const Index cell = map.cellMapOffsetForAcross(50, 50);
        ASSERT_EQ(map.cellRecords(cell).size(), 2u);
        CLVCellContentSegInfo &a = *map.cellRecords(cell)[0];
        CLVCellContentSegInfo &b = *map.cellRecords(cell)[1];
        // One call has to enter the crossing in both records, each pointing at the other.
        map.analyzeIntersections(a, b, map.cellRect(cell));
        ASSERT_EQ(a.hasIntersection(), row.crosses);
        ASSERT_EQ(b.hasIntersection(), row.crosses);
        if (row.crosses) {
            EXPECT_EQ(a.cellIntersections()[0].cellIntersection, CellIntersectionKind::Crossing);
            EXPECT_EQ(a.cellIntersections()[0].bContentSegInfo, &b);
            EXPECT_EQ(b.cellIntersections()[0].bContentSegInfo, &a);
            // The level line runs from 50.1 to 50.9 and is met at 50.5: 0.4 / 0.8 = 0.5 of its
            // length.
            EXPECT_NEAR(a.cellIntersections()[0].aSplit, 0.5, 1e-6);
            EXPECT_NEAR(b.cellIntersections()[0].aSplit, 0.5, 1e-6);
        }
    }
}

TEST(AbstractFillCellMap, joinsConsecutiveSegmentsByEndSnaps)
{
    const auto job = abstractFillBuiltMap({abstractFillRectangle(20, 20, 40, 40, 1)});
    const CLVPathCellMapAbstractFill &map = *job->pathCellMap();
    // (60, 20) is the end of the top side, segment 0, and the start of the right side, segment 1,
    // so the cell holds one record of each.
    const Index corner = map.cellMapOffsetForAcross(60, 20);
    const auto &records = map.cellRecords(corner);
    ASSERT_EQ(records.size(), 2u);
    const CLVCellContentSegInfo &top = *records[0];
    // The split values below depend on which record is looked at, so the order is checked before
    // they are read.
    ASSERT_EQ(top.segmentIndex(), 0);
    ASSERT_EQ(top.cellIntersections().size(), 1u);
    const CLVCellContentIntersection &snap = top.cellIntersections()[0];
    EXPECT_EQ(snap.cellIntersection, CellIntersectionKind::EndSnap);
    EXPECT_EQ(snap.bContentSegInfo->segmentIndex(), 1);
    // A split of 1 is the end of the top side and 0 the start of the right one: the join lies
    // exactly at the shared node.
    EXPECT_EQ(snap.aSplit, 1.0);
    EXPECT_EQ(snap.bSplit, 0.0);
}

TEST(AbstractFillCellMap, cutsTheTailsOfALineBeyondItsCrossings)
{
    // The line sticks out 19.5 to the left of the square and 20.5 to its right; with nothing to
    // join there, those parts cannot bound a region.
    const auto job = abstractFillBuiltMap({abstractFillRectangle(30, 30, 40, 40, 1),
                                   abstractFillOutline(polylinePath({{10.5, 50.5}, {90.5, 50.5}}), 2)});
    const CLVPathCellMapAbstractFill &map = *job->pathCellMap();
    Index lineCellsLeft = 0, lineCellsInside = 0, lineCellsRight = 0;
    for (const CLVCellContentSegInfo *record : cellMapRecords(map)) {
        if (record->graphicTag() != 2)
            continue;
        // Columns 30 and 70 hold the square's own sides, where the line crosses them, so they
        // count as inside.
        const Index across = record->offsetToSelf() % map.rowWidth();
        (across < 30 ? lineCellsLeft : across > 70 ? lineCellsRight : lineCellsInside)++;
    }
    EXPECT_EQ(lineCellsLeft, 0);
    EXPECT_EQ(lineCellsRight, 0);
    // Columns 30 to 70 would give 41 cells; the bound leaves room for one at each crossing.
    EXPECT_GE(lineCellsInside, 39);
    // The line now splits the square in two.
    auto again = abstractFillBuiltMap({abstractFillRectangle(30, 30, 40, 40, 1),
                               abstractFillOutline(polylinePath({{10.5, 50.5}, {90.5, 50.5}}), 2)});
    // The upper half reaches from y = 30 to the line at 50.5, hence the height of 20.5.
    const auto upper = again->abstractPathWithHitPoint({50, 40});
    ASSERT_TRUE(upper);
    EXPECT_TRUE(rectsNear(upper->bounds(), {30, 30, 40, 20.5}, 0.01));
}

TEST(AbstractFillTracing, tracesASingleRectangleThroughItsCorners)
{
    auto job = abstractFillBuiltMap({abstractFillRectangle(20.3, 25.6, 40, 30, 1)});
    const auto path = job->abstractPathWithHitPoint({40, 40});
    ASSERT_TRUE(path);
    const std::vector<Point> vertices = cellMapPathVertices(*path);
    const std::vector<Point> corners{{20.3, 25.6}, {60.3, 25.6}, {60.3, 55.6}, {20.3, 55.6}};
    // The comparison runs both ways: this loop finds a missing corner, the next one a surplus
    // vertex, such as one left at each cell boundary.
    for (const Point corner : corners)
        EXPECT_TRUE(cellMapHasVertexNear(vertices, corner)) << corner.x << ", " << corner.y;
    for (const Point vertex : vertices)
        EXPECT_TRUE(cellMapHasVertexNear(corners, vertex)) << vertex.x << ", " << vertex.y;
    // One more element follows the ClosePath, so the closing one is the last but one.
    EXPECT_EQ(path->elementAt(path->elementCount() - 2), PathElement::ClosePath);
    EXPECT_FALSE(path->hasCurves());
}

// The right side lies at x = 1820, exactly 910 cells along. A sample falling short of it by the
// smallest rounding error would land in column 909, away from the corner's cell, and the outline
// would seem open.
TEST(AbstractFillTracing, closesALongRectangleWhoseCornersLieOnCellEdges)
{
    // 1,800 points along at cell size 2: the end of each long side must reach the corner's cell.
    auto job = abstractFillBuiltMap({abstractFillRectangle(20, 20, 1800, 150, 1)}, {0, 0, 1920, 1080}, 2);
    const auto path = job->abstractPathWithHitPoint({300, 100});
    ASSERT_TRUE(path);
    EXPECT_TRUE(rectsNear(path->bounds(), {20, 20, 1800, 150}, 0.01));
}

TEST(AbstractFillTracing, tracesTheOverlapOfTwoCrossingRectangles)
{
    // The first square ends at 60 and the second starts at 40.5, so the overlap measures 19.5 each
    // way.
    auto job = abstractFillBuiltMap({abstractFillRectangle(20, 20, 40, 40, 1), abstractFillRectangle(40.5, 40.5, 40, 40, 2)});
    const auto path = job->abstractPathWithHitPoint({50, 50});
    ASSERT_TRUE(path);
    EXPECT_TRUE(rectsNear(path->bounds(), {40.5, 40.5, 19.5, 19.5}, 0.01));
    const std::vector<Point> vertices = cellMapPathVertices(*path);
    // Two crossing points and one corner of each rectangle.
    for (const Point corner : {Point{60, 40.5}, Point{40.5, 60}, Point{60, 60}, Point{40.5, 40.5}})
        EXPECT_TRUE(cellMapHasVertexNear(vertices, corner)) << corner.x << ", " << corner.y;
}

TEST(AbstractFillTracing, tracesACircleAsCurvesJoinedAtItsNodes)
{
    BezierPath circle;
    circle.appendOval({30, 30, 40, 40});
    auto job = abstractFillBuiltMap({abstractFillOutline(circle, 1)});
    const auto path = job->abstractPathWithHitPoint({50, 50});
    ASSERT_TRUE(path);
    // The curves have to survive the trace; an outline flattened into short lines could still have
    // the right bounds.
    EXPECT_TRUE(path->hasCurves());
    EXPECT_TRUE(rectsNear(path->bounds(), {30, 30, 40, 40}, 0.05));
}

TEST(AbstractFillTracing, leaksFromOpenRegionsAndPointsOutsideTheMap)
{
    struct Row {
        const char *name;
        Point hit;
    };
    for (const Row &row : {Row{"beside the rectangle", {10, 10}}, Row{"inside the open U", {75, 50}},
                           Row{"left of the map", {-20, 50}}, Row{"below the map", {50, 140}},
                           Row{"not a number", {NAN, 50}}}) {
        SCOPED_TRACE(row.name);
        // Rebuilt for each row, so that the leaked mark belongs to this hit alone.
        auto job = abstractFillBuiltMap({abstractFillRectangle(20, 20, 30, 30, 1),
                                 abstractFillOutline(polylinePath({{90, 30}, {60, 30}, {60, 70}, {90, 70}}), 2)});
        EXPECT_FALSE(job->abstractPathWithHitPoint(row.hit));
        EXPECT_TRUE(job->pathCellMap()->leaked());
    }
    // A map without graphics leaks everywhere.
    auto empty = abstractFillBuiltMap({});
    EXPECT_FALSE(empty->abstractPathWithHitPoint({50, 50}));
}

TEST(AbstractFillTracing, floodsARegionOfMoreThanAMillionCellsWithoutRecursing)
{
    // 1,201 × 1,001 cells: past the 20-bit cell index, and a region far deeper than a recursive
    // fill's stack would take.
    auto job = abstractFillBuiltMap({abstractFillRectangle(5.5, 5.5, 1190, 990, 1)}, {0, 0, 1200, 1000}, 1);
    // 1,201 × 1,001 = 1,202,201 cells, against 1,048,576 for 20 bits.
    ASSERT_GT(job->pathCellMap()->cellCount(), Index{1} << 20);
    // The hit cell itself is past that limit: 1000 + 900 × 1201 = 1,081,900.
    const auto path = job->abstractPathWithHitPoint({1000, 900});
    ASSERT_TRUE(path);
    EXPECT_TRUE(rectsNear(path->bounds(), {5.5, 5.5, 1190, 990}, 0.01));
}

TEST(AbstractFillTracing, aCancelledBuildTracesNothing)
{
    CLVBuildCellmapAbstractFill job({abstractFillRectangle(20, 20, 40, 40, 1)}, 1, {0, 0, 100, 100});
    // Before main() has run there is no map to trace, and asking for a path must simply give none.
    EXPECT_FALSE(job.abstractPathWithHitPoint({40, 40}));
    job.cancel();
    job.main();
    // Finished only says that main() has ended; after a cancel there is still no path to be had.
    EXPECT_TRUE(job.isFinished());
    EXPECT_FALSE(job.abstractPathWithHitPoint({40, 40}));
}

} // namespace
} // namespace velloran
