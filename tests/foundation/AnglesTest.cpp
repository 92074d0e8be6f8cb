/*
 * Checks the angle helpers in radians against worked values, one independent test per group of
 * helpers, with no state shared between them. Directions are expected from 0 up to just under 2
 * pi, while the signed helpers keep the half turn positive. Many cases sit on or just beside a
 * boundary, such as a snap tolerance, an octant edge or the wrap at 2 pi, so a change to a
 * tolerance or a rounding rule shows up here. Exact comparison is used where the helper must hit
 * the value itself, and a near comparison where rounding is allowed.
 */
#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velloran;

namespace {
constexpr double kExact = 1e-12;
double rad(double degrees) { return radiansFromDegrees(degrees); }
} // namespace

TEST(Angles, DirectionsBetweenPoints)
{
    EXPECT_EQ(angleBetweenPoints({0, 0}, {1, 0}), 0);
    EXPECT_EQ(angleBetweenPoints({0, 0}, {0, 1}), kPi / 2);
    EXPECT_EQ(angleBetweenPoints({0, 0}, {-1, 0}), kPi);
    EXPECT_EQ(angleBetweenPoints({0, 0}, {0, -1}), 3 * kPi / 2);
    // The vector is (-1, -1), so both signs count: a plain arc tangent of the ratio would give 45
    // degrees instead of 225.
    EXPECT_NEAR(angleBetweenPoints({5, 5}, {4, 4}), rad(225), kExact);
    EXPECT_EQ(angleBetweenPoints({0, 0}, {0.00004, 0}), 0);
    EXPECT_EQ(angleBetweenPoints({1, 1}, {1, 1}), 0);
    EXPECT_NEAR(angleOfVector(3, -3), rad(315), kExact);
    // Just below the x axis stays just below 2 pi; only normalising snaps it.
    EXPECT_GT(angleOfVector(1, -1e-7), 6.28);
    EXPECT_EQ(normalizeAngle(angleOfVector(1, -1e-7)), 0);
}

TEST(Angles, NormalizeAndDifferences)
{
    EXPECT_NEAR(normalizeAngle(-kPi / 2), 3 * kPi / 2, kExact);
    // An angle 0.00001 short of a full turn snaps to 0, so callers don't meet both 0 and almost 2
    // pi for one direction.
    EXPECT_EQ(normalizeAngle(kTwoPi - 0.00001), 0);
    EXPECT_EQ(normalizeAngle(kTwoPi), 0);
    EXPECT_EQ(normalizeAngle(-kTwoPi), 0);
    EXPECT_NEAR(normalizeAngle(4 * kPi + 1), 1, kExact);
    EXPECT_NEAR(normalizeAngle(-5 * kPi), kPi, kExact);
    EXPECT_TRUE(std::isnan(normalizeAngle(std::numeric_limits<double>::infinity())));

    // The difference goes the short way across the wrap: 0.1 - (2 pi - 0.1) is 0.2 - 2 pi, which
    // comes back as 0.2.
    EXPECT_NEAR(angleDifference(0.1, kTwoPi - 0.1), 0.2, kExact);
    EXPECT_EQ(angleDifference(1, 1 + 0.00001), 0);
    double difference = 0;
    // The result is 1 when the first angle is ahead by more than the tolerance, -1 when it is
    // behind and 0 within it; the signed difference goes out through the pointer.
    EXPECT_EQ(compareAngles(0.1, kTwoPi - 0.1, 0.01, &difference), 1);
    EXPECT_NEAR(difference, 0.2, kExact);
    EXPECT_EQ(compareAngles(kTwoPi - 0.1, 0.1, 0.01, &difference), -1);
    EXPECT_NEAR(difference, -0.2, kExact);
    EXPECT_EQ(compareAngles(1, 1.005, 0.01), 0);
    EXPECT_EQ(angleTurnSign(1, 0.5), 1);
    EXPECT_EQ(angleTurnSign(0.5, 1), -1);
    EXPECT_EQ(angleTurnSign(0.5, 0.5), 0);
    EXPECT_TRUE(anglesWithinTolerance(0.05, kTwoPi - 0.05, 0.1));
    EXPECT_FALSE(anglesWithinTolerance(0.05, kTwoPi - 0.1, 0.1));
}

TEST(Angles, RightAnglesOctantsAndQuadrants)
{
    // The tolerance about a right angle lies between 0.00004 and 0.0001 radians, and it holds on
    // both sides of the full turn.
    EXPECT_TRUE(isRightAngleMultiple(kPi / 2 + 0.00004));
    EXPECT_FALSE(isRightAngleMultiple(kPi / 2 + 0.0001));
    EXPECT_TRUE(isRightAngleMultiple(-kPi));
    EXPECT_TRUE(isRightAngleMultiple(kTwoPi - 0.00003));
    EXPECT_TRUE(isRightAngleMultiple(0.00004));
    EXPECT_FALSE(isRightAngleMultiple(rad(45)));

    EXPECT_EQ(angleOctant(0), 0);
    // An upper edge belongs to the octant below it: 45 degrees is still octant 0, and 180 degrees
    // is octant 3, not 4. Quadrants follow the same rule.
    EXPECT_EQ(angleOctant(kPi / 4), 0);
    EXPECT_EQ(angleOctant(kPi / 4 + 1e-9), 1);
    EXPECT_EQ(angleOctant(kPi), 3);
    EXPECT_EQ(angleOctant(-0.1), 7);
    EXPECT_EQ(angleQuadrant(kPi / 2), 0);
    EXPECT_EQ(angleQuadrant(kPi), 1);
    EXPECT_EQ(angleQuadrant(4), 2);
    EXPECT_EQ(angleQuadrant(5), 3);
    EXPECT_EQ(angleQuadrant(-1), 0); // taken as given, not normalised
}

TEST(Angles, MirrorsAndFolds)
{
    EXPECT_EQ(reverseAngle(0), 0);
    EXPECT_NEAR(reverseAngle(kPi / 2), 3 * kPi / 2, kExact);
    // Mirroring left to right takes a to pi - a, brought back into one turn: 200 degrees gives
    // -20, returned as 340.
    EXPECT_NEAR(flipAngleHorizontally(0), kPi, kExact);
    EXPECT_NEAR(flipAngleHorizontally(3 * kPi / 2), 3 * kPi / 2, kExact);
    EXPECT_NEAR(flipAngleHorizontally(rad(200)), rad(340), kExact);
    EXPECT_NEAR(signedAngle(rad(270)), rad(-90), kExact);
    EXPECT_EQ(signedAngle(kPi), kPi);
    EXPECT_NEAR(foldAngleToHalfTurn(rad(270)), rad(90), kExact);
    EXPECT_EQ(foldAngleToHalfTurn(1), 1);

    // The bisector lies in the smaller gap, so 350 and 10 give 0 rather than their mean of 180, in
    // either order.
    EXPECT_NEAR(bisectAngles(rad(350), rad(10)), 0, kExact);
    EXPECT_NEAR(bisectAngles(rad(10), rad(350)), 0, kExact);
    EXPECT_NEAR(bisectAngles(rad(100), rad(200)), rad(150), kExact);
    // The result isn't normalised: 300 counts as -60, and halfway from there to 20 is -20.
    EXPECT_NEAR(bisectAngles(rad(300), rad(20)), rad(-20), kExact);
}

TEST(Angles, VectorsAndRatios)
{
    EXPECT_EQ(angleBetweenVectors({1, 0}, {0, 1}), kPi / 2);
    EXPECT_EQ(angleBetweenVectors({0, 1}, {1, 0}), -kPi / 2);
    EXPECT_EQ(angleBetweenVectors({0, 0}, {1, 0}), 0);
    EXPECT_EQ(angleBetweenVectors({1, 0}, {-1, 0}), kPi);
    // A negative zero must not turn the half turn into -pi, as an arc tangent can do with signed
    // zeros.
    EXPECT_EQ(angleBetweenVectors({1, 0}, {-1, -0.0}), kPi);
    // Nearly parallel vectors keep their small angle (an arc cosine would round it to 0).
    EXPECT_NEAR(angleBetweenVectors({1, 0}, {1, 1e-9}), 1e-9, 1e-20);

    EXPECT_EQ(acosOfRatio(1, -1), 0);
    EXPECT_EQ(acosOfRatio(0, 0.5), 0);
    // The first argument is the divisor: this is the arc cosine of 1/2. A divisor of zero, or
    // nearly zero, gives a fixed angle instead of a division.
    EXPECT_NEAR(acosOfRatio(2, 1), kPi / 3, kExact);
    EXPECT_EQ(asinOfRatio(1, 1), kPi / 2);
    EXPECT_EQ(asinOfRatio(0.000001, 0), kPi / 2);
    EXPECT_NEAR(asinOfRatio(2, -1), -kPi / 6, kExact);
}

TEST(Angles, SnappingAndSteps)
{
    struct Row {
        double degrees;
        double snapped;
    };
    // 22.4 and 22.6 lie on either side of 22.5, the midpoint between the steps 15 and 30.
    for (const Row row : {Row{22.4, 15}, Row{22.6, 30}, Row{355, 360}, Row{89, 90}, Row{181, 180}}) {
        SCOPED_TRACE(row.degrees);
        // A centre away from the origin shows that the angle and the kept distance of 5 are
        // measured from it.
        const Point centre{10, -4};
        const Point p{centre.x + 5 * std::cos(rad(row.degrees)), centre.y + 5 * std::sin(rad(row.degrees))};
        const Point snapped = snapPointTo15Degrees(p, centre);
        EXPECT_NEAR(pointDistance(snapped, centre), 5, 1e-12);
        EXPECT_NEAR(snapped.x, centre.x + 5 * std::cos(rad(row.snapped)), 1e-12);
        EXPECT_NEAR(snapped.y, centre.y + 5 * std::sin(rad(row.snapped)), 1e-12);
    }
    // Snapped to a right angle, the point lies exactly on the axis.
    EXPECT_EQ(snapPointTo15Degrees({0.1, 7}, {0, 0}).x, 0);
    // The point lies near 176 degrees and snaps to 180, where a computed sine of pi would leave a
    // tiny y instead of 0.
    EXPECT_EQ(snapPointTo15Degrees({-3, 0.2}, {0, 0}).y, 0);

    EXPECT_NEAR(roundAngleToStep(rad(22.4), 15), rad(15), kExact);
    EXPECT_NEAR(roundAngleToStep(rad(22.5), 15), rad(30), kExact);
    EXPECT_NEAR(roundAngleToStep(rad(-20), 15), 0, kExact); // truncated towards zero
    // A step of zero or less leaves the angle as it is.
    EXPECT_EQ(roundAngleToStep(1.25, 0), 1.25);
    EXPECT_EQ(roundAngleToStep(1.25, -5), 1.25);

    EXPECT_EQ(signedDegreesFromRadians(3 * kPi / 2), -90);
    EXPECT_EQ(signedDegreesFromRadians(kPi), 180);
    EXPECT_EQ(radiansFromGradians(200), kPi);
    EXPECT_EQ(degreesFromRadians(kPi / 2), 90);
}
