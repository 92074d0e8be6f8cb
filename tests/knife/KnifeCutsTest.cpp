// The knife's edits of an outline: slices of open and closed paths, the weld, vertex removal and
// insertion, and compound paths whose other subpaths must come through whole.
#include "model/knife/KnifeCuts.h"

#include "KnifeCutTestPaths.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::knifeCountElements;
using test::knifeOutlineDeviation;
using test::knifePolyline;
using test::knifeSampledOutline;
using test::knifeVertices;

// Both ways within a small distance: the pieces trace the path and nothing else.
void expectSameOutline(const std::vector<Point> &pieces, const BezierPath &original)
{
    const std::vector<Point> whole = knifeSampledOutline(original);
    // The first check fails on a stray line and the second on a missing stretch. If the pieces are
    // empty, only the second one fails, with an infinite deviation.
    EXPECT_LT(knifeOutlineDeviation(pieces, whole), 0.01);
    EXPECT_LT(knifeOutlineDeviation(whole, pieces), 0.01);
}

// The samples of b follow those of a directly. Where a ends at the cut and b starts there, the
// join has no length and adds nothing to the outline.
std::vector<Point> knifeJoinedSamples(const BezierPath &a, const BezierPath &b)
{
    std::vector<Point> samples = knifeSampledOutline(a);
    const std::vector<Point> more = knifeSampledOutline(b);
    samples.insert(samples.end(), more.begin(), more.end());
    return samples;
}

TEST(KnifeSlice, openPolylineGivesHeadAndTail)
{
    const BezierPath path = knifePolyline({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    // The cut gives the segment, the parameter, the point and the snapped vertex, with -1 for
    // none. Segment 1 climbs from (100, 0) to (100, 100), so 0.25 along it is (100, 25). That
    // point ends the head and starts the tail, turning four vertices into three and three.
    const SlicedPaths pieces = slicePathWithKnife(path, {1, 0.25, {100, 25}, -1});
    EXPECT_FALSE(pieces.welded);
    EXPECT_EQ(knifeVertices(pieces.head), (std::vector<Point>{{0, 0}, {100, 0}, {100, 25}}));
    EXPECT_EQ(knifeVertices(pieces.tail), (std::vector<Point>{{100, 25}, {100, 100}, {200, 100}}));
}

TEST(KnifeSlice, closedTriangleBecomesOneOpenPathThroughEveryCorner)
{
    // A closed outline can return to its start by the close alone or by a line-to followed by a
    // close of no length. Both forms must open into a path with the same ends and the same
    // outline.
    for (const bool explicitReturn : {false, true}) {
        BezierPath triangle = knifePolyline({{0, 0}, {100, 0}, {50, 80}});
        if (explicitReturn)
            triangle.lineTo({0, 0});
        triangle.closePath();
        // The cut on the first side.
        const SlicedPaths pieces = slicePathWithKnife(triangle, {0, 0.5, {50, 0}, -1});
        ASSERT_TRUE(pieces.welded);
        // After a weld the head holds the whole result and the tail is empty, so a caller has to
        // look at welded before using the tail.
        EXPECT_TRUE(pieces.tail.isEmpty());
        EXPECT_EQ(knifeCountElements(pieces.head, PathElement::ClosePath), 0);
        const std::vector<Point> vertices = knifeVertices(pieces.head);
        EXPECT_EQ(vertices.front(), (Point{50, 0}));
        EXPECT_EQ(vertices.back(), (Point{50, 0}));
        // The corners are searched for and not compared as a list, because the form with the
        // explicit return may repeat the start corner.
        for (const Point corner : {Point{0, 0}, Point{100, 0}, Point{50, 80}})
            EXPECT_NE(std::find(vertices.begin(), vertices.end(), corner), vertices.end());
        expectSameOutline(knifeSampledOutline(pieces.head), triangle);
    }
}

TEST(KnifeSlice, piecesOfCurvesTraceTheUncutCurve)
{
    BezierPath open;
    open.moveTo({0, 0});
    open.curveTo({100, 0}, {20, 80}, {80, -60});
    open.quadraticCurveTo({200, 50}, {150, 100});
    open.lineTo({250, 0});
    for (const Index segment : {Index{0}, Index{1}, Index{2}}) {
        // The middle alone would not tell a swapped head and tail parameter apart, since 0.5
        // equals 1 - 0.5; 0.3 does.
        for (const double u : {0.5, 0.3}) {
            const CLVBezSegment crossed(open, segment);
            const SlicedPaths pieces = slicePathWithKnife(open, {segment, u, crossed.evalAtPercentAlong(u), -1});
            SCOPED_TRACE(segment);
            // The head must end on the given cut point exactly, without a rounding difference, so
            // that the two pieces meet.
            EXPECT_EQ(pieces.head.currentPoint(), crossed.evalAtPercentAlong(u));
            expectSameOutline(knifeJoinedSamples(pieces.head, pieces.tail), open);
        }
    }
    // A closed outline of curves cut once: one open path that traces it all.
    BezierPath closed;
    closed.moveTo({0, 0});
    closed.curveTo({100, 0}, {30, -40}, {70, -40});
    closed.curveTo({50, 90}, {140, 40}, {90, 90});
    closed.closePath();
    const CLVBezSegment crossed(closed, 1);
    const SlicedPaths pieces = slicePathWithKnife(closed, {1, 0.4, crossed.evalAtPercentAlong(0.4), -1});
    ASSERT_TRUE(pieces.welded);
    expectSameOutline(knifeSampledOutline(pieces.head), closed);
}

TEST(KnifeWeld, secondPathThenTheFirstAfterItsMove)
{
    // The second path comes first in the result and the first path continues it without its own
    // move-to. The shared point (0, 0) is therefore listed once: two vertices from the second path
    // and two more from the first.
    const BezierPath welded = weldPaths(knifePolyline({{0, 0}, {10, 0}, {10, 10}}), knifePolyline({{-5, 0}, {0, 0}}));
    EXPECT_EQ(knifeVertices(welded), (std::vector<Point>{{-5, 0}, {0, 0}, {10, 0}, {10, 10}}));
    // Appending stops at the first's first close.
    const BezierPath closedFirst = knifePolyline({{0, 0}, {10, 0}, {10, 10}}, true);
    // Two elements of the second path plus the two line-tos of the first make four. Neither the
    // first's move-to nor its close is carried over.
    EXPECT_EQ(weldPaths(closedFirst, knifePolyline({{-5, 0}, {0, 0}})).elementCount(), 4);
}

// Removing an inner vertex joins its neighbours, while removing an end vertex of an open path
// shortens the path to the next one. In these paths the vertex number equals the element index.
TEST(KnifeDropVertex, insideFirstLastAndClosedStart)
{
    const BezierPath open = knifePolyline({{0, 0}, {10, 0}, {20, 10}, {30, 0}});
    EXPECT_EQ(knifeVertices(dropVertexFromPath(open, 1)), (std::vector<Point>{{0, 0}, {20, 10}, {30, 0}}));
    EXPECT_EQ(knifeVertices(dropVertexFromPath(open, 0)), (std::vector<Point>{{10, 0}, {20, 10}, {30, 0}}));
    EXPECT_EQ(knifeVertices(dropVertexFromPath(open, 3)), (std::vector<Point>{{0, 0}, {10, 0}, {20, 10}}));

    // A curved neighbour: one cubic through the four sample points.
    BezierPath curved;
    curved.moveTo({0, 0});
    curved.curveTo({60, 0}, {10, 30}, {50, 30});
    curved.lineTo({90, 30});
    // The removed vertex (60, 0) lies between a cubic and a line. One cubic from (0, 0) to (90,
    // 30) replaces both, so the merged path has two elements.
    const BezierPath merged = dropVertexFromPath(curved, 1);
    ASSERT_EQ(merged.elementCount(), 2);
    ASSERT_EQ(merged.elementAt(1), PathElement::CurveTo);
    const CLVBezSegment cubic(merged, 0);
    const CLVBezSegment first(curved, 0);
    const CLVBezSegment second(curved, 1);
    // The new cubic meets the first segment's point at 2/3 when it is at 1/3 itself, and the
    // second segment's point at 1/3 when it is at 2/3. The latter has x = 60 + 30 / 3 = 70. With
    // the two ends, these points determine the cubic.
    const Point third = cubic.evalAtPercentAlong(1.0 / 3);
    EXPECT_NEAR(third.x, first.evalAtPercentAlong(2.0 / 3).x, 1e-9);
    EXPECT_NEAR(third.y, first.evalAtPercentAlong(2.0 / 3).y, 1e-9);
    EXPECT_NEAR(cubic.evalAtPercentAlong(2.0 / 3).x, second.evalAtPercentAlong(1.0 / 3).x, 1e-9);

    // Closed, the start vertex removed: the outline starts at the next vertex and stays closed.
    for (const bool explicitReturn : {false, true}) {
        BezierPath square = knifePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        if (explicitReturn)
            square.lineTo({0, 0});
        square.closePath();
        const BezierPath dropped = dropVertexFromPath(square, 0);
        // (10, 0) appears twice: once as the new start and once as the end of a line drawn back
        // before the close. Both forms of the square have to give this same list.
        EXPECT_EQ(knifeVertices(dropped), (std::vector<Point>{{10, 0}, {10, 10}, {0, 10}, {10, 0}}));
        EXPECT_EQ(knifeCountElements(dropped, PathElement::ClosePath), 1);
        // The vertex before the close: the close draws the new side.
        const BezierPath beforeClose = dropVertexFromPath(square, explicitReturn ? 3 : 3);
        EXPECT_EQ(knifeCountElements(beforeClose, PathElement::ClosePath), 1);
    }
}

TEST(KnifeInsertVertex, onALineAndOnACurve)
{
    const BezierPath open = knifePolyline({{0, 0}, {100, 0}, {100, 50}});
    const BezierPath inserted = insertVertexInPath(open, {0, 0.3, {30, 0}, -1});
    EXPECT_EQ(knifeVertices(inserted), (std::vector<Point>{{0, 0}, {30, 0}, {100, 0}, {100, 50}}));
    BezierPath curve;
    curve.moveTo({0, 0});
    curve.curveTo({100, 0}, {20, 80}, {80, 80});
    const CLVBezSegment segment(curve, 0);
    // The point handed over is (0, 0), which is not at 0.4 on the curve. The new vertex must still
    // land on the curve at 0.4, so for a curve the parameter decides and the point does not.
    const BezierPath split = insertVertexInPath(curve, {0, 0.4, {0, 0}, -1});
    ASSERT_EQ(split.elementCount(), 3);
    const Point at = split.elementPoints(1).back();
    EXPECT_NEAR(at.x, segment.evalAtPercentAlong(0.4).x, 1e-9);
    EXPECT_NEAR(at.y, segment.evalAtPercentAlong(0.4).y, 1e-9);
    expectSameOutline(knifeSampledOutline(split), curve);
    // On a closing side the path stays closed.
    const BezierPath triangle = knifePolyline({{0, 0}, {100, 0}, {50, 80}}, true);
    // Segment 2 is the closing side from (50, 80) to (0, 0), and (25, 40) is its middle. The new
    // vertex goes in before the close, which then draws the remaining half of the side.
    const BezierPath onClose = insertVertexInPath(triangle, {2, 0.5, {25, 40}, -1});
    EXPECT_EQ(knifeCountElements(onClose, PathElement::ClosePath), 1);
    EXPECT_EQ(knifeVertices(onClose), (std::vector<Point>{{0, 0}, {100, 0}, {50, 80}, {25, 40}}));
}

// An outer and an inner closed square: every edit of one subpath keeps the other whole.
TEST(KnifeCompoundPaths, ringKeepsItsOtherSubpathThroughEveryEdit)
{
    BezierPath ring = knifePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
    const BezierPath inner = knifePolyline({{30, 30}, {70, 30}, {70, 70}, {30, 70}}, true);
    // The outer square is copied before the inner one is appended, because ring itself holds both
    // from then on.
    const BezierPath outer = ring;
    ring.appendPath(inner);
    // Elements: outer 0..4 (close at 4), inner move-to at 5, its close at 9.
    ASSERT_EQ(ring.elementAt(5), PathElement::MoveTo);
    struct Edit {
        const char *name;
        Index segment, vertex;
        Point point;
        bool outerEdited;
    };
    // The indices count elements across the whole path. Segment 5 is therefore the first side of
    // the inner square and vertex 6 its corner (70, 30). The points are the middles of the cut
    // sides, matching the parameter 0.5 used below.
    const Edit edits[] = {
        {"outer", 0, 1, {50, 0}, true},
        {"inner", 5, 6, {50, 30}, false},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        const BezierPath &kept = edit.outerEdited ? inner : outer;
        const std::vector<Point> keptSamples = knifeSampledOutline(kept);

        const SlicedPaths sliced = slicePathWithKnife(ring, {edit.segment, 0.5, edit.point, -1});
        ASSERT_TRUE(sliced.welded);
        // Of the two closes only the untouched subpath's remains, since the cut opens the other
        // one. Both subpaths still travel together in the head.
        EXPECT_EQ(knifeCountElements(sliced.head, PathElement::ClosePath), 1);
        expectSameOutline(knifeSampledOutline(sliced.head), ring);

        const BezierPath dropped = dropVertexFromPath(ring, edit.vertex);
        EXPECT_EQ(knifeCountElements(dropped, PathElement::ClosePath), 2);
        // This is checked in one direction only: the kept square must be found in the result, but
        // the result also contains the edited square, which is not part of the kept samples.
        EXPECT_LT(knifeOutlineDeviation(keptSamples, knifeSampledOutline(dropped)), 1e-9);
        EXPECT_EQ(knifeVertices(dropped).size(), knifeVertices(ring).size() - 1);

        const BezierPath inserted = insertVertexInPath(ring, {edit.segment, 0.5, edit.point, -1});
        EXPECT_EQ(knifeCountElements(inserted, PathElement::ClosePath), 2);
        EXPECT_EQ(knifeVertices(inserted).size(), knifeVertices(ring).size() + 1);
        expectSameOutline(knifeSampledOutline(inserted), ring);
    }
    // An open subpath beside a closed one: the head keeps what comes before the cut, the tail
    // what comes after.
    BezierPath mixed = knifePolyline({{0, 0}, {100, 0}});
    // The elements are the line's move-to and line-to, followed by the closed square. Because the
    // cut subpath is open, nothing is welded, and the square passes whole into the tail behind the
    // rest of the line.
    mixed.appendPath(inner);
    const SlicedPaths openCut = slicePathWithKnife(mixed, {0, 0.5, {50, 0}, -1});
    ASSERT_FALSE(openCut.welded);
    EXPECT_EQ(knifeVertices(openCut.head), (std::vector<Point>{{0, 0}, {50, 0}}));
    EXPECT_EQ(knifeCountElements(openCut.tail, PathElement::ClosePath), 1);
    EXPECT_EQ(knifeVertices(openCut.tail).front(), (Point{50, 0}));
}

} // namespace
} // namespace velloran
