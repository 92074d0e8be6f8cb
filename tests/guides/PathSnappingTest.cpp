// Tape and guide snapping of paths: the tape's search (bounds, control points before curves,
// Command's order and the nearer of two segments), the guide points with their kinds, and the
// dragged path's line-up with its own points.
#include "model/path/CLVBezier.h"
#include "model/path/snapping/PathTapeSearch.h"

#include "model/graphic/CLVSnap.h"
#include "model/roles/GuideTestRole.h"

#include <gtest/gtest.h>

#include <random>

namespace velloran {
namespace {

// The radius is given in points and is used for each tape query in these tests, so the distances
// below are to be read against 8.
constexpr double kTapeTestRadius = 8;
constexpr double kSnapTestTolerance = 1e-6;

// The first vertex opens the path and each later one adds a straight segment, so n vertices give n
// elements and the path stays open.
std::shared_ptr<CLVBezier> snappingPath(std::initializer_list<Point> vertices)
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath outline;
    bool first = true;
    for (Point vertex : vertices) {
        if (first)
            outline.moveTo(vertex);
        else
            outline.lineTo(vertex);
        first = false;
    }
    path->setBezPath(std::move(outline));
    // The bounds are invalidated after the outline is in place, so that bounds asked for later
    // come from this outline.
    path->invalidateBounds();
    return path;
}

std::shared_ptr<CLVBezier> snappingCurve(Point start, Point c1, Point c2, Point end)
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath outline;
    outline.moveTo(start);
    // The path's call wants the end point before the two control points, while this helper takes
    // all four in drawing order.
    outline.curveTo(end, c1, c2);
    path->setBezPath(std::move(outline));
    path->invalidateBounds();
    return path;
}

struct TapeAnswer {
    std::int64_t found = kTapeFoundNothing;
    Point point;
    TapeMarkInfo mark;
};

// The point goes in as the pointer and comes out as the place found. After a miss it still holds
// the pointer, and the preset answer of nothing found remains.
TapeAnswer askTape(CLVBezier &path, Point pointer, std::uint64_t flags = 0)
{
    TapeAnswer answer;
    answer.point = pointer;
    path.bezPathTapePoint(&answer.point, &answer.mark, kTapeTestRadius, &answer.found, flags);
    return answer;
}

TEST(PathTape, nothingIsFoundOutsideTheGrownControlPointBounds)
{
    auto curve = snappingCurve({0, 0}, {0, 50}, {100, 50}, {100, 0});
    // The control points span (0, 0) to (100, 50), so the grown box runs from (-8, -8) to (108,
    // 58).
    const Rect grown = rectInset(curve->path().controlPointBounds(), -kTapeTestRadius, -kTapeTestRadius);
    // The box's corner far from the curve offers nothing: a path never answers with its box.
    EXPECT_EQ(askTape(*curve, {50, 49}).found, kTapeFoundNothing);
    // The fixed seed repeats the same points in each run. The range from -40 to 140 reaches past
    // the grown box on all four sides, so misses outside it are tried too.
    std::mt19937 random(4113);
    std::uniform_real_distribution<double> coordinate(-40, 140);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        const Point pointer{coordinate(random), coordinate(random)};
        for (std::uint64_t flags : {std::uint64_t{0}, kTapeCommandFlag}) {
            const TapeAnswer answer = askTape(*curve, pointer, flags);
            if (answer.found == kTapeFoundNothing) {
                EXPECT_EQ(answer.point, pointer);
                continue;
            }
            ++hits;
            EXPECT_TRUE(rectContainsPoint(grown, pointer)) << pointer.x << ", " << pointer.y;
            EXPECT_LT(pointDistance(answer.point, pointer), kTapeTestRadius);
        }
    }
    // Without this check the loop would also pass if the tape never found anything.
    EXPECT_GT(hits, 0);
}

TEST(PathTape, controlPointComesBeforeTheCurveUnlessCommandIsHeld)
{
    // The pointer (10, 8) is 2 points from the handle at (10, 10) and also within 8 of the curve,
    // so the order of the search decides the answer.
    auto curve = snappingCurve({0, 0}, {10, 10}, {90, 10}, {100, 0});
    const TapeAnswer plain = askTape(*curve, {10, 8});
    EXPECT_EQ(plain.found, kTapeFoundControlPoint);
    EXPECT_EQ(plain.point, (Point{10, 10}));
    // The mark holds a direction of length 1: from the vertex (0, 0) to the handle (10, 10) that
    // is 10 / 14.14 = 0.7071 on both axes.
    EXPECT_NEAR(plain.mark.width, std::sqrt(0.5), kSnapTestTolerance);
    EXPECT_NEAR(plain.mark.height, std::sqrt(0.5), kSnapTestTolerance);

    const TapeAnswer command = askTape(*curve, {10, 8}, kTapeCommandFlag);
    EXPECT_EQ(command.found, kTapeFoundCurve);
    EXPECT_NEAR(std::hypot(command.mark.width, command.mark.height), 1, kSnapTestTolerance);
    // The curve rises no higher than 0.75 * 10 = 7.5, so any point on it lies below the pointer's
    // y of 8.
    EXPECT_LT(command.point.y, 8);

    // With Command the handle still serves where the curve gives nothing.
    auto deep = snappingCurve({0, 0}, {0, 50}, {100, 50}, {100, 0});
    // This curve peaks at y = 37.5, more than 11 points from the pointer and out of reach. The
    // handle at (0, 50) is only about 1.4 away.
    const TapeAnswer handle = askTape(*deep, {1, 49}, kTapeCommandFlag);
    EXPECT_EQ(handle.found, kTapeFoundControlPoint);
    EXPECT_EQ(handle.point, (Point{0, 50}));
}

TEST(PathTape, commandTakesTheNearerOfTwoNeighbouringSegments)
{
    auto corner = snappingPath({{0, 0}, {100, 0}, {100, 100}});
    struct Row {
        const char *name;
        Point pointer;
        std::uint64_t flags;
        std::int64_t found;
        Point point;
    };
    // Pointer (99, 3) is 3 from the horizontal segment and 1 from the vertical one. Both are in
    // reach, so only Command, which goes on to compare, gets the nearer. Pointer (98, 2) is 2 from
    // each, and the later segment has to be strictly nearer to win.
    const Row rows[] = {
        {"without command the first segment's hit ends the walk", {99, 3}, 0, kTapeFoundHorizontalEdge, {99, 0}},
        {"with command the nearer next segment wins", {99, 3}, kTapeCommandFlag, kTapeFoundVerticalEdge, {100, 3}},
        {"a tie keeps the earlier segment", {98, 2}, kTapeCommandFlag, kTapeFoundHorizontalEdge, {98, 0}},
        {"a point along the first segment", {50, 2}, 0, kTapeFoundHorizontalEdge, {50, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const TapeAnswer answer = askTape(*corner, row.pointer, row.flags);
        EXPECT_EQ(answer.found, row.found);
        EXPECT_TRUE(pointsNear(answer.point, row.point, kSnapTestTolerance));
    }
    auto slant = snappingPath({{0, 0}, {30, 40}});
    // The pointer is 0.6 from the slanted line. For a straight segment the mark holds its full run
    // of 30 by 40, not a direction of length 1 as for handles and curves.
    const TapeAnswer sloped = askTape(*slant, {15, 21});
    EXPECT_EQ(sloped.found, kTapeFoundStraightSegment);
    EXPECT_DOUBLE_EQ(sloped.mark.width, 30);
    EXPECT_DOUBLE_EQ(sloped.mark.height, 40);

    // Through the graphic's own tape entry the point found comes back in the mark.
    TapeMarkInfo mark;
    std::int64_t found = kTapeFoundNothing;
    // The pointer is not written back on this route, so the place found has to be read from xPoint
    // and yPoint in the mark.
    corner->tapePoint({99, 3}, &mark, kTapeTestRadius, &found, kTapeCommandFlag);
    EXPECT_EQ(found, kTapeFoundVerticalEdge);
    EXPECT_DOUBLE_EQ(mark.xPoint, 100);
    EXPECT_DOUBLE_EQ(mark.yPoint, 3);
}

TEST(PathGuides, fiveElementsGiveTenGuidePointsWithTheirKinds)
{
    auto path = snappingPath({{0, 0}, {40, 0}, {40, 30}, {80, 30}, {80, 60}});
    ASSERT_EQ(path->guidelinePoints(), 10);
    // Five points of the bounding box come first: four corners with kinds 4 to 7, then the centre
    // with kind 2. The path's elements follow from index 5, with kind 8 for the two ends and 3 for
    // those between. Index 7 is therefore element 2, at (40, 30), which here is also the centre.
    const Index kinds[10] = {4, 5, 6, 7, 2, 8, 3, 3, 3, 8};
    for (Index i = 0; i < 10; ++i)
        EXPECT_EQ(path->snapFoundWithIndex(i), kinds[i]) << i;
    EXPECT_EQ(path->guideLinePointWithIndex(2, nullptr), (Point{80, 60}));
    EXPECT_EQ(path->guideLinePointWithIndex(4, nullptr), (Point{40, 30}));
    EXPECT_EQ(path->guideLinePointWithIndex(7, nullptr), (Point{40, 30}));
    EXPECT_EQ(path->guideLinePointWithIndex(9, nullptr), (Point{80, 60}));
    // An index past the last point gives the zero point and no error, so callers have to keep
    // below guidelinePoints.
    EXPECT_EQ(path->guideLinePointWithIndex(10, nullptr), (Point{0, 0}));
    // An empty path still counts its five box points.
    EXPECT_EQ(std::make_shared<CLVBezier>()->guidelinePoints(), 5);
}

TEST(PathGuides, theDraggedPathLinesUpOnlyWithItsOtherElementPoints)
{
    auto path = snappingPath({{0, 0}, {50, 0}, {100, 40}});
    // Dragging the last vertex: its own point and the box's corners at x = 100 are no candidates.
    CLVSnap snap;
    // The fourth argument names the vertex being dragged, which is left out of the candidates. A
    // zero rectangle as the last argument sets no limit.
    snap.prepareForSnapCheckWithTestPoint({100.2, 20}, 5, path.get(), {100, 40}, kZeroRect);
    hGuideTestOf(*path, snap);
    EXPECT_FALSE(snap.snapFound());

    // Dragging the first vertex: the last one lines up.
    snap.prepareForSnapCheckWithTestPoint({100.2, 20}, 5, path.get(), {0, 0}, kZeroRect);
    hGuideTestOf(*path, snap);
    ASSERT_TRUE(snap.snapFound());
    EXPECT_EQ(*snap.snapPoint(), (Point{100, 40}));
    // The kind reported here is 9, although index lookup in the test above gives the ends of a
    // path kind 8.
    EXPECT_EQ(snap.snapKind(), 9);
    EXPECT_NEAR(snap.snapDelta(), 0.2, kSnapTestTolerance);

    // The vertical test compares y; the centre (y = 20) is no candidate.
    snap.prepareForSnapCheckWithTestPoint({70, 20.5}, 5, path.get(), {0, 0}, kZeroRect);
    // The remaining vertices have y = 0 and y = 40, both more than 19 from the pointer and outside
    // the tolerance of 5. The centre would have been only 0.5 away.
    vGuideTestOf(*path, snap);
    EXPECT_FALSE(snap.snapFound());
    // A limit that leaves the point out finds nothing.
    snap.prepareForSnapCheckWithTestPoint({100.2, 20}, 5, path.get(), {0, 0}, {0, 0, 60, 60});
    hGuideTestOf(*path, snap);
    EXPECT_FALSE(snap.snapFound());
}

TEST(PathGuides, aTieGoesToThePointNearerTheReference)
{
    // Both offsets are 0.0001: within the tie tolerance, so the nearer point wins in either order.
    for (bool nearFirst : {false, true}) {
        SCOPED_TRACE(nearFirst ? "near point first" : "far point first");
        auto path = nearFirst ? snappingPath({{10.0002, 30}, {10, 0}, {60, 60}})
                              : snappingPath({{10, 0}, {10.0002, 30}, {60, 60}});
        CLVSnap snap;
        // The far candidate (10, 0) is 28 points from the test point and the near one about 2. The
        // third vertex is named as the dragged one, so it takes no part.
        snap.prepareForSnapCheckWithTestPoint({10.0001, 28}, 5, path.get(), {60, 60}, kZeroRect);
        hGuideTestOf(*path, snap);
        ASSERT_TRUE(snap.snapFound());
        EXPECT_EQ(*snap.snapPoint(), (Point{10.0002, 30}));
        EXPECT_NEAR(snap.callDistance(), pointDistance({10.0001, 28}, {10.0002, 30}), kSnapTestTolerance);
    }
}

} // namespace
} // namespace velloran
