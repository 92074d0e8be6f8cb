/*
 * Checks the area a path encloses under both winding rules, and the moving of single path
 * elements' end points. The area cases are small polygons whose results can be worked out by hand,
 * followed by a circle and by input that encloses nothing. The element cases also pin how a path
 * numbers its elements and orders their points.
 */
#include "foundation/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace velloran;

namespace {

BezierPath polygon(std::initializer_list<Point> points, bool close = true)
{
    BezierPath path;
    bool first = true;
    for (const Point p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    if (close)
        path.closePath();
    return path;
}

// Both outlines become subpaths of one path, so the winding rule sees them together.
BezierPath combined(const BezierPath &a, const BezierPath &b)
{
    BezierPath path = a;
    path.appendPath(b);
    return path;
}

} // namespace

TEST(PathArea, OverlapsResolvedByTheRule)
{
    const BezierPath square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const BezierPath shifted = polygon({{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    const BezierPath inner = polygon({{2, 2}, {6, 2}, {6, 6}, {2, 6}});
    const BezierPath innerReversed = polygon({{2, 2}, {2, 6}, {6, 6}, {6, 2}});
    // Runs the other way round from the first square, so adding signed areas would give 100 - 100
    // = 0 instead of 200.
    const BezierPath farSquareReversed = polygon({{20, 0}, {20, 10}, {30, 10}, {30, 0}});
    struct Row {
        const char *name;
        BezierPath path;
        double nonZero;
        double evenOdd;
    };
    // The overlapping squares share a 5 by 5 corner: non-zero counts it once, 100 + 100 - 25 =
    // 175, and even-odd leaves it out, 175 - 25 = 150. The inner square covers 16, which is a hole
    // worth 100 - 16 = 84 under even-odd, and under non-zero only when its direction cancels the
    // outer winding. The bow tie crosses itself at (5, 5), making two triangles of 25 with
    // opposite windings.
    const Row rows[] = {
        {"square", square, 100, 100},
        {"open square closes back to its start", polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false), 100, 100},
        {"two overlapping squares", combined(square, shifted), 175, 150},
        {"nested squares, same direction", combined(square, inner), 100, 84},
        {"nested squares, opposite directions", combined(square, innerReversed), 84, 84},
        {"separate squares, opposite directions", combined(square, farSquareReversed), 200, 200},
        {"bow tie", polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), 50, 50},
        {"line", polygon({{0, 0}, {10, 10}}), 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(pathEnclosedArea(row.path, WindingRule::NonZero), row.nonZero, 1e-9);
        EXPECT_NEAR(pathEnclosedArea(row.path, WindingRule::EvenOdd), row.evenOdd, 1e-9);
    }
}

TEST(PathArea, CurvesAndDegenerateInput)
{
    const BezierPath circle = BezierPath::withOval({-10, -10, 20, 20});
    const double exact = std::numbers::pi * 100;
    const double area = pathEnclosedArea(circle, WindingRule::NonZero);
    // Flattening at 0.025 cuts off at most that depth along the perimeter.
    EXPECT_LT(area, exact + 0.2);
    // With radius 10 the perimeter is about 62.83, so the area may fall short by about 1.57; the
    // accepted range is roughly 312.59 to 314.36.
    EXPECT_GT(area, exact - 0.025 * 2 * std::numbers::pi * 10);

    EXPECT_EQ(pathEnclosedArea(BezierPath(), WindingRule::NonZero), 0);
    BezierPath single;
    single.moveTo({3, 3});
    EXPECT_EQ(pathEnclosedArea(single, WindingRule::EvenOdd), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One coordinate that is not a number makes the whole result 0 rather than spreading into it.
    EXPECT_EQ(pathEnclosedArea(polygon({{0, 0}, {nan, 0}, {10, 10}}), WindingRule::NonZero), 0);
}

TEST(PathElements, SetEndPoint)
{
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({1, 1});
    // The end point is passed first and the control points after it, whereas elementPoints()
    // returns the control points first and the end point last.
    path.curveTo({9, 9}, {2, 2}, {3, 3});
    path.quadraticCurveTo({12, 0}, {10, 5});
    path.closePath();

    setPathElementEndPoint(path, 0, {-1, -1});
    setPathElementEndPoint(path, 1, {4, 4});
    setPathElementEndPoint(path, 2, {8, 8});
    setPathElementEndPoint(path, 3, {13, 1});
    // The path now ends with a close-path and the move back to the start that follows it.
    ASSERT_EQ(path.elementCount(), 6);
    // A close-path has no point to move, 6 is one past the last element and -1 lies before the
    // first; all three calls must change nothing.
    setPathElementEndPoint(path, 4, {50, 50});
    setPathElementEndPoint(path, 6, {50, 50});
    setPathElementEndPoint(path, -1, {50, 50});

    EXPECT_EQ(path.elementPoints(0)[0], Point(-1, -1));
    EXPECT_EQ(path.elementPoints(1)[0], Point(4, 4));
    const auto cubic = path.elementPoints(2);
    EXPECT_EQ(cubic[0], Point(2, 2));
    EXPECT_EQ(cubic[1], Point(3, 3));
    EXPECT_EQ(cubic[2], Point(8, 8));
    const auto quadratic = path.elementPoints(3);
    EXPECT_EQ(quadratic[0], Point(10, 5));
    EXPECT_EQ(quadratic[1], Point(13, 1));
    EXPECT_TRUE(path.elementPoints(4).empty());
    EXPECT_EQ(path.elementPoints(5)[0], Point(0, 0)); // its own point, not the edited start
}
