#include "geometry/PathLength.h"

#include "geometry/CLVBezSegment.h"

#include "PathEditingTestSupport.h"
#include "SegmentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace velloran {
namespace {

using namespace pathedit;

// The length of every drawn segment by a fine chord sum, written independently of the code
// under test (closing lines included, jumps left out).
double referencePathLength(const BezierPath &path)
{
    double total = 0;
    Point current, start;
    for (Index j = 0; j < path.elementCount(); ++j) {
        Point p[3];
        switch (path.elementAt(j, p)) {
        case PathElement::MoveTo:
            current = start = p[0];
            break;
        case PathElement::LineTo:
            total += pointDistance(current, p[0]);
            current = p[0];
            break;
        case PathElement::CurveTo:
            total += segtest::referenceLength(*segtest::cubic(current, p[0], p[1], p[2]));
            current = p[2];
            break;
        case PathElement::QuadraticCurveTo:
            total += segtest::referenceLength(*segtest::quad(current, p[0], p[1]));
            current = p[1];
            break;
        case PathElement::ClosePath:
            total += pointDistance(current, start);
            current = start;
            break;
        }
    }
    return total;
}

TEST(PathLength, LinesAgainstClosedForms)
{
    EXPECT_DOUBLE_EQ(lengthBezier(build().m(0, 0).l(1, 0).l(1, 1).l(0, 1).z()), 4.0);
    EXPECT_DOUBLE_EQ(lengthBezier(build().m(0, 0).l(3, 4).l(3, 10)), 11.0);
    EXPECT_DOUBLE_EQ(lengthBezier(polygonPath({0, 0}, 10, 6)), 60.0) << "a hexagon's side is its radius";
    EXPECT_DOUBLE_EQ(lengthBezier(build().m(0, 0).l(1, 0).l(1, 1).l(0, 1).z().m(5, 5).l(7, 5).l(7, 7).l(5, 7).z()), 12.0)
        << "subpaths add up, the jump between them does not count";
}

TEST(PathLength, CurvesAgainstClosedForms)
{
    // The platform's circle is four cubic quarters, within 2.8e-4 of the radius of the true
    // circle; its length matches 2 pi r to that order and a fine chord sum to far better.
    for (double r : {1.0, 50.0, 1000.0}) {
        SCOPED_TRACE(r);
        const BezierPath circle = circlePath({r, -r}, r);
        const double length = lengthBezier(circle);
        EXPECT_NEAR(length, 2 * std::numbers::pi * r, 2 * std::numbers::pi * r * segtest::kQuarterCircleRadialError);
        EXPECT_NEAR(length, referencePathLength(circle), 1e-6 * r);
    }
    // The quadratic (0,0), (0.5,0), (1,1) is the parabola y = x^2 over [0, 1].
    const double parabola = std::sqrt(5.0) / 2 + std::asinh(2.0) / 4;
    EXPECT_NEAR(lengthBezier(build().m(0, 0).q(0.5, 0, 1, 1)), parabola, 1e-6);
    EXPECT_NEAR(lengthBezier(build().m(0, 0).q(0.5, 0, 1, 1).z()), parabola + std::sqrt(2.0), 1e-6)
        << "the closing line after a curve";

    const BezierPath mixed = build().m(0, 0).c(0, 30, 40, -20, 50, 10).q(60, 40, 20, 20).l(5, 5).z();
    // Chord sums stop when two passes agree to a millionth of a segment's size.
    EXPECT_NEAR(lengthBezier(mixed), referencePathLength(mixed), 2e-4);
}

TEST(PathLength, DegeneratePathsMeasureNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(lengthBezier(BezierPath()), 0.0);
    EXPECT_EQ(lengthBezier(build().m(3, 3)), 0.0);
    EXPECT_EQ(lengthBezier(build().m(3, 3).l(3, 3).z()), 0.0);
    EXPECT_EQ(lengthBezier(build().m(3, 3).m(5, 5)), 0.0);
    EXPECT_DOUBLE_EQ(lengthBezier(build().m(0, 0).l(2, 0).l(nan, 1).c(nan, 0, 1, nan, 5, 5).m(0, 0).l(0, 3)), 5.0)
        << "segments touching a NaN point add nothing";
}

} // namespace
} // namespace velloran
