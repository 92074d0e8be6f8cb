// Polar points and the polar vertex lists of paths: vertices as polars, rays from a centre,
// vertices added where those rays meet the path, and unit-size copies.
#include "geometry/PolarVertices.h"

#include "geometry/PolarVerticesLineSearch.h"
#include "PathTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <numbers>
#include <string>

namespace velloran {
namespace {

using pathtest::polyline;
constexpr double kHalfPi = std::numbers::pi / 2;

// The tolerance applies to x and y separately, so a point may be off by up to 1.41 times as much
// along a diagonal. NaN coordinates fail. Failures are reported at the lines in here, so loops
// need a SCOPED_TRACE to show which row failed.
void expectPointNear(Point actual, Point expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Elements as "M x y L x y ... Z", coordinates rounded to two decimals.
std::string describeRounded(const BezierPath &path)
{
    // Indexed by the numeric value of PathElement, so the order has to follow the enum, with the
    // close before the quadratic. A reordered enum would print wrong letters without any compile
    // error.
    static constexpr const char *kLetters[] = {"M", "L", "C", "Z", "Q"};
    std::string text;
    for (Index i = 0; i < path.elementCount(); ++i) {
        text += (i ? " " : "") + std::string(kLetters[int(path.elementAt(i))]);
        // A close-path has no points and prints as a bare Z.
        for (const Point p : path.elementPoints(i)) {
            for (const double v : {p.x, p.y}) {
                const double rounded = std::round(v * 100) / 100;
                // Rounding a small negative value gives minus zero: -0.001 becomes -0.0 and would
                // print as "-0". Replacing it by 0.0 keeps the text independent of the sign of
                // rounding errors.
                text += " " + QString::number(rounded == 0 ? 0.0 : rounded, 'g', 12).toStdString();
            }
        }
    }
    return text;
}

// The centredSquare from (-10, -10) to (10, 10), drawn counter-clockwise with y up, closed.
BezierPath centredSquare() { return polyline({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, true); }

TEST(Polar, FromPointAndBack)
{
    // Going back from a different centre shows that the polar is a pure offset: radius 5 straight
    // up from 1 1 ends at 1 6.
    const CLVPolar polar = CLVPolar::polarWithPoint({0, 5}, {0, 0});
    EXPECT_DOUBLE_EQ(polar.rPolar(), 5);
    EXPECT_DOUBLE_EQ(polar.angleRdn(), kHalfPi);
    expectPointNear(polar.pointWithCenter({1, 1}), {1, 6}, 1e-12);

    // Both coordinates are negative, so an angle taken from y/x alone would lose the quadrant and
    // come back as 3 4.
    const CLVPolar behind = CLVPolar::polarWithPoint({-3, -4}, {0, 0});
    EXPECT_DOUBLE_EQ(behind.rPolar(), 5);
    expectPointNear(behind.pointWithCenter({0, 0}), {-3, -4}, 1e-12);
    // A point on the centre has no direction.
    EXPECT_EQ(CLVPolar::polarWithPoint({2, 2}, {2, 2}), CLVPolar());
}

TEST(PolarVertices, OnePolarPerVertexOrPerPoint)
{
    // The drawing calls take the end point first and the controls after it, while the list with
    // controls below is in drawing order, with the controls before their end point.
    BezierPath path;
    path.moveTo({10, 0});
    path.curveTo({0, 10}, {10, 5}, {5, 10});
    path.quadraticCurveTo({-10, 0}, {-10, 10});
    path.closePath();
    const Point center{0, 0};

    // Close-paths give none; the move-to that follows the close gives one.
    const std::vector<CLVPolar> vertices = polarCoordinateVerticesWithCenter(path, center);
    const Point expectedVertices[] = {{10, 0}, {0, 10}, {-10, 0}, {10, 0}};
    // Fatal, because the loop below indexes the expected array by the size of the result.
    ASSERT_EQ(vertices.size(), std::size(expectedVertices));
    for (std::size_t i = 0; i < vertices.size(); ++i)
        expectPointNear(vertices[i].pointWithCenter(center), expectedVertices[i], 1e-12);

    const std::vector<CLVPolar> all = polarCoordinateVerticesAndControlsWithCenter(path, center);
    // One point for the move-to, three for the cubic, two for the quadratic, none for the close
    // and one for the move-to after it make seven.
    const Point expectedAll[] = {{10, 0}, {10, 5}, {5, 10}, {0, 10}, {-10, 10}, {-10, 0}, {10, 0}};
    ASSERT_EQ(all.size(), std::size(expectedAll));
    for (std::size_t i = 0; i < all.size(); ++i)
        expectPointNear(all[i].pointWithCenter(center), expectedAll[i], 1e-12);
}

TEST(PolarVertices, PointAtAngle)
{
    const BezierPath path = centredSquare();
    // The angle gives a ray in one direction, not a full line. From 20 0 looking left it meets x =
    // 10 and x = -10, and the nearer one counts; looking right it meets nothing and the start
    // point comes back. Off centre, from 0 -5 at 45 degrees, x grows by 10 and so does y, which
    // gives 10 5.
    struct Row {
        const char *name;
        double angle;
        Point from;
        Point expected;
    };
    const Row rows[] = {
        {"right edge", 0, {0, 0}, {10, 0}},
        {"top edge", kHalfPi, {0, 0}, {0, 10}},
        {"closing edge", std::numbers::pi, {0, 0}, {-10, 0}},
        {"off centre", std::numbers::pi / 4, {0, -5}, {10, 5}},
        {"outside, looking away", 0, {20, 0}, {20, 0}},
        {"outside, looking in", std::numbers::pi, {20, 0}, {10, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        expectPointNear(pointAtAngle(path, row.angle, row.from), row.expected, 1e-9);
    }
    // Nothing to hit is answered with the start point, so a caller cannot tell a miss from a hit
    // at that point by the result alone.
    EXPECT_EQ(pointAtAngle(BezierPath(), 1, {3, 4}), (Point{3, 4}));
}

TEST(PolarVertices, PointAtAngleOnCurves)
{
    const BezierPath circle = BezierPath::withOval({{-10, -10}, {20, 20}});
    for (double angle = 0.1; angle < 2 * std::numbers::pi; angle += 0.7) {
        SCOPED_TRACE(angle);
        const Point p = pointAtAngle(circle, angle, {0, 0});
        // The four cubic quarters lie within 0.03 of the circle; the crossing within flatness.
        EXPECT_NEAR(std::hypot(p.x, p.y), 10, 0.1);
        // atan2 answers between -pi and pi, so the angle is brought into that range first: 5.7
        // becomes about -0.58. The sampled angles pass pi at 2.9 and 3.6, far enough away that the
        // sign cannot flip.
        EXPECT_NEAR(std::atan2(p.y, p.x), std::remainder(angle, 2 * std::numbers::pi), 0.01);
    }
}

TEST(PolarVertices, AddVertexSplitsTheCrossedLine)
{
    const BezierPath path = centredSquare();
    PathLineSearch search;
    // The line starts inside the square and so crosses only the right edge, at 10 0. Starting left
    // of the square it would cross two edges.
    ASSERT_TRUE(search.setIntersectLine(polyline({{0, 0}, {40, 0}})));
    const BezierPath result = addVertexWithIntersect(path, search);
    EXPECT_EQ(describeRounded(result), "M -10 -10 L 10 -10 L 10 0 L 10 10 L -10 10 Z M -10 -10");

    // A line that crosses nothing leaves the path as it was.
    ASSERT_TRUE(search.setIntersectLine(polyline({{20, 20}, {40, 40}})));
    EXPECT_EQ(addVertexWithIntersect(path, search), path);
    // Only a move-to and a line make a line.
    EXPECT_FALSE(search.setIntersectLine(polyline({{0, 0}, {1, 1}, {2, 0}})));
}

TEST(PolarVertices, AddVertexOnTheClosingLineKeepsThePathClosed)
{
    PathLineSearch search;
    // The crossed edge from -10 10 to -10 -10 exists only as the close-path. The new vertex goes
    // in as a line before the Z, which then draws the remaining half.
    ASSERT_TRUE(search.setIntersectLine(polyline({{0, 0}, {-40, 0}})));
    const BezierPath result = addVertexWithIntersect(centredSquare(), search);
    EXPECT_EQ(describeRounded(result), "M -10 -10 L 10 -10 L 10 10 L -10 10 L -10 0 Z M -10 -10");
}

TEST(PolarVertices, AddVertexKeepsEverySubpath)
{
    BezierPath path = centredSquare();
    path.appendPath(polyline({{30, -5}, {40, -5}, {40, 5}}, true));
    PathLineSearch search;
    // The start 35 0 lies on the slanted closing edge of the triangle, yet the only vertex
    // expected is 40 0 on its right edge. The square ends at x = 10 and has to come through
    // untouched.
    ASSERT_TRUE(search.setIntersectLine(polyline({{35, 0}, {80, 0}})));
    const BezierPath result = addVertexWithIntersect(path, search);
    EXPECT_EQ(describeRounded(result),
              "M -10 -10 L 10 -10 L 10 10 L -10 10 Z M 30 -5 L 40 -5 L 40 0 L 40 5 Z M 30 -5");
}

TEST(PolarVertices, InsertVerticesSplitsCurvesIntoCurves)
{
    const BezierPath circle = BezierPath::withOval({{-10, -10}, {20, 20}});
    // The constructor takes the angle first and the radius second. The radius is 0 because only
    // the directions matter for inserting vertices.
    const std::vector<CLVPolar> rays{CLVPolar(0.3, 0), CLVPolar(2.0, 0)};
    const BezierPath result = insertVerticesAtAngles(circle, rays, {0, 0});
    // Splitting turns one curve into two, so two rays add two elements.
    ASSERT_EQ(result.elementCount(), circle.elementCount() + 2);
    EXPECT_EQ(result.elementAt(1), PathElement::CurveTo);
    EXPECT_EQ(result.elementAt(2), PathElement::CurveTo);

    // Every ray now ends on a vertex, and the outline did not move.
    std::vector<CLVPolar> vertices = polarCoordinateVerticesWithCenter(result, {0, 0});
    for (const CLVPolar &ray : rays) {
        const bool hit = std::any_of(vertices.begin(), vertices.end(), [&](const CLVPolar &v) {
            // A plain difference is enough here, since 0.3 and 2.0 are far from the place where
            // angles wrap around.
            return std::fabs(v.angleRdn() - ray.angleRdn()) < 0.01;
        });
        EXPECT_TRUE(hit) << ray.angleRdn();
    }
    pathtest::sampleDrawnPath(result, 400, [](Point p) { EXPECT_NEAR(std::hypot(p.x, p.y), 10, 0.03); });

    EXPECT_TRUE(insertVerticesAtAngles(BezierPath(), rays, {0, 0}).isEmpty());
}

TEST(PolarVertices, ComputeRadiiAlongRays)
{
    // The radii of 99 are fillers that must be overwritten, while the angles are input. At angle 4
    // the ray points down and left, steeper than the diagonal, so it meets the bottom edge at 10 /
    // 0.757, about 13.2.
    std::vector<CLVPolar> polars{CLVPolar(0, 99), CLVPolar(std::numbers::pi / 4, 99), CLVPolar(4, 99)};
    computeRAtAngles(centredSquare(), polars, {0, 0});
    EXPECT_NEAR(polars[0].rPolar(), 10, 1e-9);
    EXPECT_NEAR(polars[1].rPolar(), 10 * std::numbers::sqrt2, 1e-9);
    EXPECT_NEAR(polars[2].rPolar(), 10 / std::fabs(std::sin(4.0)), 1e-9);
}

TEST(PolarVertices, NormalizeAndCenter)
{
    const BezierPath rect = BezierPath::withRect({{100, 100}, {20, 10}});
    // One factor serves both axes: the longer side, 20, becomes 1 and the height of 10 becomes
    // 0.5, so the proportions stay.
    const Rect bounds = normalizeAndCenter(rect).bounds();
    EXPECT_NEAR(bounds.minX(), -0.5, 1e-12);
    EXPECT_NEAR(bounds.minY(), -0.25, 1e-12);
    EXPECT_NEAR(bounds.maxX(), 0.5, 1e-12);
    EXPECT_NEAR(bounds.maxY(), 0.25, 1e-12);

    // Too small to scale: only moved to the origin.
    const BezierPath tiny = polyline({{5, 5}, {5 + 4e-6, 5}});
    const Rect tinyBounds = normalizeAndCenter(tiny).bounds();
    // Doubles near 5 are about 9e-16 apart, so the width can differ from 4e-6 by such a rounding,
    // and 1e-15 leaves just enough room for it.
    EXPECT_NEAR(tinyBounds.width(), 4e-6, 1e-15);
    EXPECT_NEAR(tinyBounds.midX(), 0, 1e-12);
    EXPECT_TRUE(normalizeAndCenter(BezierPath()).isEmpty());
}

} // namespace
} // namespace velloran
