#include "geometry/OneEuroFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace velloran {
namespace {

constexpr double kRate = 120; // samples a second

TEST(CurveFittingFilter, ConstantSignalPassesUnchanged)
{
    OneEuroFilterState state;
    oneEuroFilterInit(state, 1.0, 0.5, 1.0);
    for (int i = 0; i < 200; ++i) {
        const Point p = oneEuroFilterPoint(state, 37.25, -12.5, i / kRate);
        ASSERT_DOUBLE_EQ(p.x, 37.25) << "sample " << i;
        ASSERT_DOUBLE_EQ(p.y, -12.5) << "sample " << i;
    }
}

TEST(CurveFittingFilter, RampLagsByTheTimeConstant)
{
    // Without the speed term the filter is a first-order low-pass filter, whose output follows a
    // ramp of slope a with the steady lag a tau, tau = 1 / (2 pi fc).
    constexpr double kSlope = 50; // points a second
    constexpr double kCutoff = 2;
    const double lag = kSlope / (2 * std::numbers::pi * kCutoff);
    OneEuroFilterState still, adaptive;
    oneEuroFilterInit(still, kCutoff, 0, 1);
    oneEuroFilterInit(adaptive, kCutoff, 0.05, 1);
    Point p, q;
    double t = 0;
    for (int i = 0; i <= 1200; ++i) {
        t = i / kRate;
        p = oneEuroFilterPoint(still, kSlope * t, -kSlope * t, t);
        q = oneEuroFilterPoint(adaptive, kSlope * t, 0, t);
    }
    EXPECT_NEAR(kSlope * t - p.x, lag, 1e-9);
    EXPECT_NEAR(-kSlope * t - p.y, -lag, 1e-9);
    // With the speed term the cutoff rises on the move, so the filter lags less.
    EXPECT_GT(kSlope * t - q.x, 0);
    EXPECT_LT(kSlope * t - q.x, lag / 2);
    EXPECT_EQ(q.y, 0);
}

TEST(CurveFittingFilter, TimeStampsThatDoNotAdvance)
{
    OneEuroFilterState state;
    oneEuroFilterInit(state, 1, 0, 1);
    EXPECT_EQ(oneEuroFilterPoint(state, 0, 0, 5).x, 0) << "the first sample passes";
    // A repeated time stamp counts as 1/120 second: alpha = dt / (dt + 1 / (2 pi)).
    const double dt = 1.0 / 120, tau = 1 / (2 * std::numbers::pi);
    const double alpha = dt / (dt + tau);
    EXPECT_NEAR(oneEuroFilterPoint(state, 1, 0, 5).x, alpha, 1e-15);
    // So does one that goes back; and the filter carries on from its last value.
    EXPECT_NEAR(oneEuroFilterPoint(state, 1, 0, 4).x, alpha + alpha * (1 - alpha), 1e-15);
}

TEST(CurveFittingFilter, BadSamplesLeaveTheFilterAsItWas)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    OneEuroFilterState state, reference;
    for (OneEuroFilterState *s : {&state, &reference})
        oneEuroFilterInit(*s, 1, 0.1, 1);
    for (int i = 0; i < 10; ++i) {
        const double t = i / kRate;
        const Point p = oneEuroFilterPoint(state, 3 * i, 2 * i, t);
        EXPECT_EQ(p, oneEuroFilterPoint(reference, 3 * i, 2 * i, t));
        if (i == 5) {
            const Point bad = oneEuroFilterPoint(state, nan, std::numeric_limits<double>::infinity(), nan);
            EXPECT_EQ(bad, p) << "the last filtered point";
        }
    }
    OneEuroFilterState fresh;
    oneEuroFilterInit(fresh, 1, 0.1, 1);
    EXPECT_TRUE(std::isnan(oneEuroFilterPoint(fresh, nan, 4, 0).x));
    EXPECT_EQ(oneEuroFilterPoint(fresh, 7, 4, 1.0 / kRate), (Point{7, 4})) << "the first finite sample starts x";
}

} // namespace
} // namespace velloran
