/*
 * Checks point containment, sampled centres and distances, rectangle crossings and oval
 * construction on whole paths. Small shapes come with answers worked out by hand. Crossings are
 * also compared, over seeded random paths, with referenceCrossings, which applies the crossing
 * rule to dense samples without calling the tested function. Ovals are measured by
 * ovalRadialError, which samples the drawn path and turns each sample into the oval's own axes, so
 * one check serves upright, turned and round ovals.
 */
#include "geometry/PathSampling.h"

#include "PathTestSupport.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace velloran {
namespace {

using test::kNaN;

using namespace pathtest;

TEST(PathSampling, ContainsEveryPointOfTheInnerPathControlPointsIncluded)
{
    const BezierPath outer = BezierPath::withRect({0, 0, 100, 100});
    EXPECT_TRUE(pathContainsPathPoints(outer, BezierPath::withOval({10, 10, 50, 50})));
    // An empty inner path has no point that could lie outside, so the answer is true.
    EXPECT_TRUE(pathContainsPathPoints(outer, BezierPath()));
    BezierPath bulging;
    bulging.moveTo({10, 50});
    bulging.curveTo({90, 50}, {30, 120}, {70, 120}); // the curve stays inside, its controls do not
    EXPECT_FALSE(pathContainsPathPoints(outer, bulging));
    // A NaN coordinate can't be shown to lie within the outer path, so it counts as not contained.
    EXPECT_FALSE(pathContainsPathPoints(outer, polyline({{10, 10}, {kNaN, 20}})));
}

TEST(PathSampling, SampledCentreAndLargestDistance)
{
    // Ten samples per side of a square, starting at each corner: the mean is the centre.
    const BezierPath square = BezierPath::withRect({0, 0, 100, 100});
    // With samples at 0, 10, ... 90 along each side, x averages 45, 100, 55 and 0 over the four
    // sides, and the mean of those is 50. The same holds for y.
    const Point centre = pathSampledCenter(square);
    EXPECT_NEAR(centre.x, 50, 1e-12);
    EXPECT_NEAR(centre.y, 50, 1e-12);
    // The corners are the farthest samples, 50 across and 50 up from the centre, which gives about
    // 70.71. The tight tolerance needs the corners themselves to be sampled.
    EXPECT_NEAR(maxSampledDistanceToPath(square, centre), std::sqrt(2.0) * 50, 1e-12);

    // The jump between the two squares is not drawn and not sampled.
    BezierPath two = BezierPath::withRect({0, 0, 100, 100});
    two.appendRect({1000, 0, 100, 100});
    // The two centres lie at x 50 and 1050, so the mean is 550. Samples along the jump from (0,0)
    // to (1000,0) would pull y below 50.
    const Point middle = pathSampledCenter(two);
    EXPECT_NEAR(middle.x, 550, 1e-9);
    EXPECT_NEAR(middle.y, 50, 1e-9);

    const Point circleCentre = pathSampledCenter(BezierPath::withOval({-20, 10, 40, 40}));
    EXPECT_NEAR(circleCentre.x, 0, 1e-9);
    EXPECT_NEAR(circleCentre.y, 30, 1e-9);

    // Neither path draws anything, so there are no samples to average: the centre falls back to
    // the zero point and the distance to 0, even though (1,1) is away from the lone point.
    for (const BezierPath &empty : {BezierPath(), polyline({{5, 5}})}) {
        EXPECT_EQ(pathSampledCenter(empty), kZeroPoint);
        EXPECT_EQ(maxSampledDistanceToPath(empty, {1, 1}), 0);
    }
}

// The rows fix the rule: points come in the order the path meets them, the ends of an edge don't
// count, and an edge is used once. The closed path through (150,60) leaves at (100,50) and its
// closing line comes back across x = 100 at y = 55, yet the count stays 1.
TEST(PathSampling, CrossingsWithARectangle)
{
    const Rect box{0, 0, 100, 100};
    BezierPath dipping;  // into the box through the top edge and out through it again
    dipping.moveTo({20, 120});
    // The end point comes first, then the controls. Here y = 120 - 240t(1-t), which is lowest at
    // 60 and first reaches 100 at t of about 0.0918, where x is about 21.42. The way out uses the
    // same top edge and isn't counted.
    dipping.curveTo({80, 120}, {20, 40}, {80, 40});
    BezierPath jump = polyline({{-50, -50}, {-40, -50}});
    jump.moveTo({150, 150});
    jump.lineTo({160, 150});
    struct Row {
        const char *name;
        BezierPath path;
        Rect rect;
        // Also says how many of the two points below are compared.
        int count;
        Point first, second;
    } rows[] = {
        {"left to right", polyline({{-10, 50}, {110, 50}}), box, 2, {0, 50}, {100, 50}},
        {"right to left", polyline({{110, 50}, {-10, 50}}), box, 2, {100, 50}, {0, 50}},
        {"bottom to top over two lines", polyline({{30, -10}, {30, 50}, {60, 110}}), box, 2, {30, 0}, {55, 100}},
        {"touching a corner", polyline({{-10, 10}, {10, -10}}), box, 0, {}, {}},
        {"from inside out", polyline({{50, 50}, {50, 150}}), box, 1, {50, 100}, {}},
        {"closing line", polyline({{50, 50}, {150, 50}, {150, 200}}, true), box, 2, {100, 50}, {250.0 / 3, 100}},
        {"one crossing per edge, lines", polyline({{50, 50}, {150, 50}, {150, 60}}, true), box, 1, {100, 50}, {}},
        {"one crossing per edge, curve", dipping, box, 1, {21.42261966752959, 100}, {}},
        {"jump between subpaths", jump, box, 0, {}, {}},
        {"flat rectangle", polyline({{-10, 50}, {110, 50}}), {0, 0, 100, 0}, 0, {}, {}},
        {"not a number", polyline({{-10, 50}, {110, 50}}), {kNaN, 0, 100, 100}, 0, {}, {}},
        {"lone move-to", polyline({{50, 50}}), box, 0, {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Marker values no row expects: the second must still hold them when fewer than two
        // crossings are found.
        Point first{-1, -1}, second{-1, -1};
        ASSERT_EQ(pathCrossingsWithRect(row.path, row.rect, &first, &second), row.count);
        if (row.count >= 1) {
            EXPECT_NEAR(first.x, row.first.x, 1e-9);
            EXPECT_NEAR(first.y, row.first.y, 1e-9);
        }
        if (row.count == 2) {
            EXPECT_NEAR(second.x, row.second.x, 1e-9);
            EXPECT_NEAR(second.y, row.second.y, 1e-9);
        } else {
            EXPECT_EQ(second, (Point{-1, -1}));
        }
    }
}

// The crossing rule run on densely sampled pieces: the first sign change of the coordinate
// against each edge, in the same edge order, each edge used once.
int referenceCrossings(const BezierPath &path, const Rect &r, Point found[2])
{
    const int samples = 20000;
    // Indexed like e below: minY, maxY, minX, maxX. A used edge stays used for the rest of the
    // path, across subpaths too.
    bool used[4] = {false, false, false, false};
    int count = 0;
    Point current, start;
    Point p[3];
    for (Index i = 0; i < path.elementCount() && count < 2; ++i) {
        const PathElement kind = path.elementAt(i, p);
        // A move-to draws nothing; it only sets where the next piece and a later close refer to.
        if (kind == PathElement::MoveTo) {
            current = start = p[0];
            continue;
        }
        // Captures current and start by reference, so current must not change until all edges of
        // this piece have been tried. The default case is the close, a line back to the subpath
        // start.
        const auto at = [&](double t) {
            switch (kind) {
            case PathElement::CurveTo:
                return cubicPoint(current, p[0], p[1], p[2], t);
            case PathElement::QuadraticCurveTo:
                return quadPoint(current, p[0], p[1], t);
            case PathElement::LineTo:
                return current + (p[0] - current) * t;
            default:
                return current + (start - current) * t;
            }
        };
        for (int e = 0; e < 4 && count < 2; ++e) {
            if (used[e])
                continue;
            const bool horizontal = e < 2;
            const double level = e == 0 ? r.minY() : e == 1 ? r.maxY() : e == 2 ? r.minX() : r.maxX();
            Point previous = at(0);
            for (int k = 1; k <= samples; ++k) {
                const Point q = at(double(k) / samples);
                const double a = (horizontal ? previous.y : previous.x) - level;
                const double b = (horizontal ? q.y : q.x) - level;
                // A product of zero also catches a sample exactly on the edge's line. Requiring a
                // != b leaves out steps running along that line and keeps the division below from
                // dividing by zero.
                if (a * b <= 0 && a != b) {
                    // Linear interpolation within the step: a = -2 and b = 6 put the hit a quarter
                    // of the way from previous to q.
                    const Point hit = previous + (q - previous) * (a / (a - b));
                    const double along = horizontal ? hit.x : hit.y;
                    // The strict comparisons leave out the corners. A hit beyond the edge's span
                    // doesn't use the edge up, so the scan goes on along the piece.
                    if (along > (horizontal ? r.minX() : r.minY()) && along < (horizontal ? r.maxX() : r.maxY())) {
                        found[count++] = hit;
                        used[e] = true;
                        break;
                    }
                }
                previous = q;
            }
        }
        // After a close, drawing continues from the subpath start; otherwise from the end of the
        // piece.
        current = kind == PathElement::ClosePath ? start : at(1);
    }
    return count;
}

TEST(PathSampling, CrossingsAgreeWithDenseSampling)
{
    // The fixed seed repeats the same cases from run to run.
    std::mt19937 engine(11);
    std::uniform_real_distribution<double> coordinate(0.0, 200.0);
    int compared = 0;
    for (int trial = 0; trial < 150; ++trial) {
        const BezierPath path = randomPath(engine, 1 + trial % 3, 200);
        const Point corner{coordinate(engine) * 0.5, coordinate(engine) * 0.5};
        // Sides run from 40 to 140 and the corner lies in the lower half of the 200 square, so the
        // rectangle overlaps the area the paths occupy.
        const Rect rect{corner.x, corner.y, 40 + coordinate(engine) * 0.5, 40 + coordinate(engine) * 0.5};
        Point expected[2], first, second;
        const int count = referenceCrossings(path, rect, expected);
        const int got = pathCrossingsWithRect(path, rect, &first, &second);
        SCOPED_TRACE(trial);
        ASSERT_EQ(got, count);
        if (count == 2 && pointDistance(first, expected[0]) > pointDistance(first, expected[1]))
            std::swap(expected[0], expected[1]); // both on one segment: the reference keeps edge order
        if (count >= 1) {
            // Control points lie at most 283 apart, so a cubic moves at most 3 * 283 / 20000,
            // about 0.042, per reference step, which stays under this tolerance.
            EXPECT_LT(pointDistance(first, expected[0]), 0.05);
        }
        if (count == 2) {
            EXPECT_LT(pointDistance(second, expected[1]), 0.05);
        }
        compared += count;
    }
    EXPECT_GT(compared, 100) << "the random cases must cross often enough to mean something";
}

// Largest relative radial error of the path's curves against the ellipse x'^2/a^2 + y'^2/b^2 = 1
// in the frame of the oval (centre c, major axis at angle phi).
double ovalRadialError(const BezierPath &path, Point c, double a, double b, double phi)
{
    double worst = 0;
    sampleDrawnPath(path, 200, [&](Point p) {
        const Point d = p - c;
        // Turning by -phi lines the major axis up with x, so a divides x and b divides y.
        const double x = d.x * std::cos(phi) + d.y * std::sin(phi);
        const double y = -d.x * std::sin(phi) + d.y * std::cos(phi);
        // The scaled length is 1 on the ellipse. With a = 100, a point at x = 101 on the major
        // axis gives an error of 0.01.
        worst = std::max(worst, std::fabs(std::hypot(x / a, y / b) - 1));
    });
    return worst;
}

TEST(PathSampling, OvalIsFortyCubicsOnTheEllipse)
{
    // Fitted through points of the ellipse every 3 degrees or so: a few millionths of the radius.
    BezierPath path = polyline({{1, 2}, {3, 4}});
    buildOvalPath(path, false, 200, 100, {50, 60}, 0);
    // One move-to, forty curves, the close and the move-to that closing leaves behind. The two
    // elements the path held before are gone.
    ASSERT_EQ(path.elementCount(), 43);
    EXPECT_EQ(path.elementAt(0), PathElement::MoveTo);
    for (Index i = 1; i <= 40; ++i)
        EXPECT_EQ(path.elementAt(i), PathElement::CurveTo);
    EXPECT_EQ(path.elementAt(41), PathElement::ClosePath);
    EXPECT_EQ(path.elementPoints(0)[0], (Point{150, 60}));
    // Exact equality: the last curve ends on the start itself, leaving no sliver for the close to
    // draw.
    EXPECT_EQ(path.elementPoints(40)[2], (Point{150, 60}));
    EXPECT_EQ(path.elementPoints(10)[2], (Point{50, 10})) << "not reversed: the first quarter runs to -y";
    EXPECT_LT(ovalRadialError(path, {50, 60}, 100, 50, 0), 3e-6);

    // The reversed oval starts at the same point but runs to +y first, so its quarter point is 60
    // + 50 = 110.
    buildOvalPath(path, true, 200, 100, {50, 60}, 0);
    EXPECT_EQ(path.elementPoints(10)[2], (Point{50, 110}));

    // Taller than wide: built along x, turned a quarter turn; it starts at the bottom centre.
    buildOvalPath(path, false, 100, 200, {50, 60}, 0);
    EXPECT_EQ(path.elementPoints(0)[0], (Point{50, 160}));
    EXPECT_LT(ovalRadialError(path, {50, 60}, 100, 50, std::numbers::pi / 2), 3e-6);

    buildOvalPath(path, false, 80, 80, {0, 0}, std::numbers::pi / 6);
    // The angle moves the start of a circle as well: radius 40 at 30 degrees starts near (34.64,
    // 20). The error check can still pass 0, since a circle looks the same in any frame.
    EXPECT_NEAR(path.elementPoints(0)[0].x, 40 * std::cos(std::numbers::pi / 6), 1e-12);
    EXPECT_NEAR(path.elementPoints(0)[0].y, 40 * std::sin(std::numbers::pi / 6), 1e-12);
    EXPECT_LT(ovalRadialError(path, {0, 0}, 40, 40, 0), 3e-6);
}

TEST(PathSampling, DegenerateOvals)
{
    BezierPath path;
    buildOvalPath(path, false, 0, 0, {5, 7}, 0);
    // A zero size keeps the full element structure, with all points collapsed onto the centre.
    ASSERT_EQ(path.elementCount(), 43);
    for (Index i = 0; i < path.elementCount(); ++i)
        for (Point p : path.elementPoints(i))
            EXPECT_EQ(p, (Point{5, 7}));

    // No height: a flat shape on the axis between the ends.
    buildOvalPath(path, false, 100, 0, {0, 0}, 0);
    const Rect bounds = path.bounds();
    EXPECT_EQ(bounds.height(), 0);
    EXPECT_NEAR(bounds.minX(), -50, 1e-9);
    EXPECT_NEAR(bounds.maxX(), 50, 1e-9);

    for (double bad : {kNaN, std::numeric_limits<double>::infinity()}) {
        // Refilled for each bad value, so the first isEmpty check can't pass on a path that was
        // already empty.
        path = polyline({{1, 2}, {3, 4}});
        buildOvalPath(path, false, bad, 10, {0, 0}, 0);
        EXPECT_TRUE(path.isEmpty());
        buildOvalPath(path, false, 10, 10, {0, 0}, bad);
        EXPECT_TRUE(path.isEmpty());
    }
}

} // namespace
} // namespace velloran
