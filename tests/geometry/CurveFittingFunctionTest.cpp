#include "geometry/CLVBezSegment.h"
#include "geometry/CurveFitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace velloran {
namespace {

// A twentieth of a point: far below what shows at any ordinary zoom.
constexpr double kOutlineTolerance = 0.05;

struct FunctionCase {
    const char *name;
    std::function<double(double)> f;
    std::function<double(double)> slope;
    double x0, x1;
    int intervals;
};

// The largest vertical distance between the function and the cubics fitted to its intervals,
// sampled densely along each cubic.
double worstVerticalError(const FunctionCase &c)
{
    double worst = 0;
    for (int i = 0; i < c.intervals; ++i) {
        const double a = c.x0 + (c.x1 - c.x0) * i / c.intervals, b = c.x0 + (c.x1 - c.x0) * (i + 1) / c.intervals;
        CLVBezSegment s;
        loadWithFunction(s, c.f, {a, c.f(a)}, {b, c.f(b)}, c.slope(a), c.slope(b));
        EXPECT_TRUE(s.cubicSeg() && s.segValid());
        EXPECT_EQ(s.start(), (Point{a, c.f(a)}));
        EXPECT_EQ(s.end(), (Point{b, c.f(b)}));
        for (int k = 0; k <= 400; ++k) {
            const Point p = s.evalAtPercentAlong(k / 400.0);
            worst = std::max(worst, std::fabs(p.y - c.f(p.x)));
        }
    }
    return worst;
}

TEST(CurveFittingFunction, StraightFunctionGivesControlsAtThirds)
{
    CLVBezSegment s;
    s.setMoveSeg(true);
    loadWithFunction(s, [](double x) { return 2 * x + 1; }, {0, 1}, {3, 7}, 2, 2);
    EXPECT_EQ(s.start(), (Point{0, 1}));
    EXPECT_NEAR(s.control1().x, 1, 1e-12);
    EXPECT_NEAR(s.control1().y, 3, 1e-12);
    EXPECT_NEAR(s.control2().x, 2, 1e-12);
    EXPECT_NEAR(s.control2().y, 5, 1e-12);
    EXPECT_EQ(s.end(), (Point{3, 7}));
    EXPECT_TRUE(s.cubicSeg() && s.segValid() && s.moveSeg()) << "the move bit stays";
}

TEST(CurveFittingFunction, SymmetricParabolaIsReproducedExactly)
{
    // A parabola is a cubic Bezier curve with x linear in t; by symmetry its half-length point
    // lies at the vertex, so the fit has no freedom left but that curve.
    const FunctionCase parabola{"parabola", [](double x) { return x * x / 100; }, [](double x) { return x / 50; },
                                -100, 100, 1};
    EXPECT_LT(worstVerticalError(parabola), 1e-9);
}

TEST(CurveFittingFunction, PassesThroughTheHalfLengthPoint)
{
    const auto f = [](double x) { return x * x / 100; };
    CLVBezSegment s;
    loadWithFunction(s, f, {0, 0}, {100, 100}, 0, 2);
    const Point half = s.evalAtPercentAlong(0.5);
    EXPECT_NEAR(half.y, f(half.x), 1e-9);

    // The x at half the arc length, by a fine chord sum.
    constexpr int kSteps = 200000;
    std::vector<double> running(kSteps + 1, 0.0);
    for (int i = 1; i <= kSteps; ++i) {
        const double a = 100.0 * (i - 1) / kSteps, b = 100.0 * i / kSteps;
        running[i] = running[i - 1] + std::hypot(b - a, f(b) - f(a));
    }
    int k = 0;
    while (running[k] < running[kSteps] / 2)
        ++k;
    EXPECT_NEAR(half.x, 100.0 * k / kSteps, 0.05) << "32 chords estimate the length";
}

TEST(CurveFittingFunction, FunctionsFitWithinTheOutlineTolerance)
{
    const std::vector<FunctionCase> cases = {
        {"sine wave, 16 intervals a period", [](double x) { return 100 * std::sin(x / 100); },
         [](double x) { return std::cos(x / 100); }, 0, 200 * std::numbers::pi, 16},
        {"exponential", [](double x) { return 50 * std::exp(x / 50); }, [](double x) { return std::exp(x / 50); }, 0,
         100, 16},
        {"cubic polynomial", [](double x) { return x * x * x / 1e4 - x; },
         [](double x) { return 3 * x * x / 1e4 - 1; }, -100, 100, 8},
    };
    for (const FunctionCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(worstVerticalError(c), kOutlineTolerance);
    }
}

} // namespace
} // namespace velloran
