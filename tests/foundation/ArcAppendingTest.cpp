#include "foundation/ArcAppending.h"

#include "SvgPathDataTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace velloran;
using pathtest::describePath;

namespace {

Point onCircle(double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

// A path of a move and a line ending at (100, 0), where an arc of radius 100 about the origin
// starts without a joining line.
BezierPath leadIn()
{
    BezierPath path;
    path.moveTo({-50, 0});
    path.lineTo({100, 0});
    return path;
}

} // namespace

TEST(ArcAppending, ShortLastPieceIsFoldedIntoThePieceBefore)
{
    // The platform arc of 90.1 degrees ends with a 0.1-degree piece, 0.17 long: under 0.8.
    BezierPath path = leadIn();
    BezierPath platform = path;
    platform.appendArc({0, 0}, 100, 0, 90.1);
    ASSERT_EQ(platform.elementCount(), 4);

    clvAppendBezierPathWithArcWithCenter(path, {0, 0}, 100, 0, 90.1);
    ASSERT_EQ(path.elementCount(), 3);
    EXPECT_EQ(path.elementAt(2), PathElement::CurveTo);
    const Point end = path.elementPoints(2)[2];
    EXPECT_TRUE(pointsNear(end, onCircle(100, 90.1), 1e-9));
    // The kept piece keeps its controls: only its end moved.
    EXPECT_EQ(path.elementPoints(2)[0], platform.elementPoints(2)[0]);
}

TEST(ArcAppending, PiecesLongerThanTheLimitStay)
{
    BezierPath path = leadIn();
    clvAppendBezierPathWithArcWithCenter(path, {0, 0}, 100, 0, 91, false);
    EXPECT_EQ(path.elementCount(), 4);
    // Clockwise from 0 to -90.1 (that is 269.9) gets the same treatment.
    BezierPath clockwise = leadIn();
    clvAppendBezierPathWithArcWithCenter(clockwise, {0, 0}, 100, 0, 269.9, true);
    ASSERT_EQ(clockwise.elementCount(), 3);
    EXPECT_TRUE(pointsNear(clockwise.elementPoints(2)[2], onCircle(100, -90.1), 1e-9));
}

TEST(ArcAppending, DegenerateSearchNeedsEnoughElementsAndStopsAtMoves)
{
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    path.lineTo({10.001, 0});
    EXPECT_FALSE(hasDegenerateSegmentsWithLimit(path, 0.01, 2)) << "three elements";
    path.lineTo({20, 0});
    EXPECT_TRUE(hasDegenerateSegmentsWithLimit(path, 0.01, 2));
    EXPECT_FALSE(hasDegenerateSegmentsWithLimit(path, 0.01, 1)) << "count before of one";
    EXPECT_FALSE(hasDegenerateSegmentsWithLimit(path, 0.01, 3)) << "search starts after the short piece";

    // A move between two near ends starts the search afresh.
    BezierPath moved;
    moved.moveTo({0, 0});
    moved.lineTo({10, 0});
    moved.moveTo({10, 0});
    moved.lineTo({10.001, 0});
    EXPECT_FALSE(hasDegenerateSegmentsWithLimit(moved, 0.01, 2));
}

TEST(ArcAppending, CleaningMergesShortPiecesStraightensFlatCubicsAndKeepsCloses)
{
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    path.curveTo({20, 10}, {10, 0.001}, {20, 9.999}); // controls at its ends: a line
    path.curveTo({0, 10}, {15, 20}, {5, 20});
    path.lineTo({0, 10.001}); // folded into the curve before
    path.closePath();
    cleanDegenerateSegmentsWithLimit(path, 0.01);
    EXPECT_EQ(describePath(path), "M 0 0 L 10 0 L 20 10 C 15 20 5 20 0 10 Z M 0 0");
    EXPECT_EQ(path.elementPoints(3)[2], (Point{0, 10.001})) << "the curve takes the short line's end";
}

TEST(ArcAppending, SpliceSkipsLeadingElementsAndRepeatedEnds)
{
    BezierPath arc;
    arc.moveTo({1, 0});
    arc.lineTo({2, 0});
    arc.curveTo({3, 0}, {2, 1}, {3, 1});
    arc.curveTo({3.004, 0}, {3, 0}, {3.004, 0}); // ends within 0.005 of the curve before
    arc.quadraticCurveTo({5, 0}, {4, 1});

    BezierPath path;
    path.moveTo({0, 0});
    spliceAnArcPath(path, arc);
    EXPECT_EQ(describePath(path), "M 0 0 C 2 1 3 1 3 0 Q 4 1 5 0");

    // After a close the path first moves to the arc's leading point.
    BezierPath closed;
    closed.moveTo({0, 0});
    closed.lineTo({0, 5});
    closed.closePath();
    spliceAnArcPath(closed, arc);
    EXPECT_EQ(describePath(closed), "M 0 0 L 0 5 Z M 1 0 C 2 1 3 1 3 0 Q 4 1 5 0");

    // Nothing to splice onto, or nothing to splice.
    BezierPath empty;
    spliceAnArcPath(empty, arc);
    EXPECT_TRUE(empty.isEmpty());
    BezierPath lone;
    lone.moveTo({1, 1});
    BezierPath target = closed;
    spliceAnArcPath(target, lone);
    EXPECT_EQ(target, closed);
}
