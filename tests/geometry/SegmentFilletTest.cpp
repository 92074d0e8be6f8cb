/*
 * Checks rounding and cutting corners between two segments, shortening segments from either end,
 * and reading directions along them. A corner operation returns a new list that runs from the far
 * end of the first leg to the far end of the second, or an empty list when there is no corner to
 * work on. Peeling instead changes the segment it is called on and reports success as a bool.
 * Angles are in radians, and the checks have to allow for the jump at 2 pi.
 */
#include "geometry/CLVBezSegment.h"

#include "SegmentTestSupport.h"
#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace velloran {
namespace {

using namespace segtest;

// Also checks the kind and the valid flag, because a curve with the same ends would pass a
// comparison of points alone.
void expectLine(const CLVBezSegmentPtr &s, Point from, Point to)
{
    EXPECT_TRUE(s->lineSeg() && s->segValid());
    expectPointNear(s->start(), from, 1e-9);
    expectPointNear(s->end(), to, 1e-9);
}

TEST(SegmentFillet, RightAngleCorner)
{
    const auto a = line({0, 0}, {10, 0});
    const auto b = line({10, 0}, {10, 10});
    // A value the fillet cannot produce here, so an unwritten centre is noticed.
    Point center{-1, -1};
    // The arguments after the other segment are the radius, a flip for each leg, the kind of
    // corner (0 for an arc, 1 for a straight cut) and an optional output for the centre. At a
    // right angle the cut is as long as the radius, so both legs lose 2 and the centre is 8 2.
    const CLVBezSegmentList pieces = a->filletWithSegment(*b, 2, false, false, 0, &center);
    ASSERT_EQ(pieces.size(), 4u);
    expectPointNear(center, {8, 2}, 1e-9);
    expectLine(pieces[0], {0, 0}, {8, 0});
    expectLine(pieces[3], {10, 2}, {10, 10});
    // The arc runs from 3/2 pi at 8 0 to 2 pi at 10 2 as two cubics, which meet at 7/4 pi, about
    // 9.41 0.59.
    const Point middle{8 + 2 * std::cos(7 * kPi / 4), 2 + 2 * std::sin(7 * kPi / 4)};
    EXPECT_TRUE(pieces[1]->cubicSeg() && pieces[2]->cubicSeg());
    expectPointNear(pieces[1]->start(), {8, 0}, 1e-9);
    expectPointNear(pieces[1]->end(), middle, 1e-9);
    expectPointNear(pieces[2]->start(), middle, 1e-9);
    expectPointNear(pieces[2]->end(), {10, 2}, 1e-9);
    // The arc halves stay on the circle (each interpolates four of its points; a 45-degree
    // interpolating cubic is off by far less than the quarter-circle approximation) and
    // leave the lines tangentially.
    for (int k = 1; k <= 2; ++k)
        for (int i = 0; i <= 10; ++i)
            EXPECT_NEAR(distance(pieces[k]->evalAtPercentAlong(i / 10.0), center), 2, 2 * kQuarterCircleRadialError);
    // Directions compared the short way round (just below 2 pi is just below 0).
    const auto turn = [](double a, double b) { return std::remainder(a - b, 2 * kPi); };
    EXPECT_NEAR(turn(pieces[1]->tangentAtFractionAlong(0, nullptr), 0), 0, 0.01);
    EXPECT_NEAR(turn(pieces[2]->tangentAtFractionAlong(1, nullptr), kPi / 2), 0, 0.01);
}

TEST(SegmentFillet, FilletsAnyCornerTangentially)
{
    // A 60-degree corner turning the other way: the arc centre lies r from both legs.
    const Point corner{50, 50};
    const auto a = line({0, 50}, corner);
    const auto b = line(corner, {50 + 40 * std::cos(-kPi / 3), 50 + 40 * std::sin(-kPi / 3)});
    Point center;
    // The direction turns by 60 degrees, so each leg loses 5 * tan(30 degrees), about 2.89. The
    // first leg ends near 47.11 50 and the centre lies below it near 47.11 45.
    const CLVBezSegmentList pieces = a->filletWithSegment(*b, 5, false, false, 0, &center);
    ASSERT_EQ(pieces.size(), 4u);
    const CLVBezSegment legA(*a), legB(*b);
    double t = 0;
    // The precision of 0 is fine here because straight segments ignore it; a curve would answer 0.
    EXPECT_NEAR(legA.distanceToPoint(center, 0, t), 5, 1e-9);
    EXPECT_NEAR(legB.distanceToPoint(center, 0, t), 5, 1e-9);
    for (int k = 1; k <= 2; ++k)
        for (int i = 0; i <= 10; ++i)
            EXPECT_NEAR(distance(pieces[k]->evalAtPercentAlong(i / 10.0), center), 5, 5 * kQuarterCircleRadialError);
    expectPointNear(pieces[0]->end(), pieces[1]->start(), 1e-9);
    expectPointNear(pieces[2]->end(), pieces[3]->start(), 1e-9);
}

TEST(SegmentFillet, Chamfer)
{
    const auto a = line({0, 0}, {10, 0});
    const auto b = line({10, 0}, {10, 10});
    // The direct call and kind 1 have to give the same three pieces, even though both flips are
    // set in the second call.
    for (const CLVBezSegmentList &pieces : {a->chamverWithSegment(*b, 2), a->filletWithSegment(*b, 2, true, true, 1, nullptr)}) {
        ASSERT_EQ(pieces.size(), 3u);
        expectLine(pieces[0], {0, 0}, {8, 0});
        expectLine(pieces[1], {8, 0}, {10, 2});
        expectLine(pieces[2], {10, 2}, {10, 10});
    }
}

TEST(SegmentFillet, FlipChoosesTheFarEnd)
{
    const auto reversed = line({10, 0}, {0, 0});
    const auto b = line({10, 0}, {10, 10});
    // Without flip the start of A is its far point even though it is the corner itself.
    const CLVBezSegmentList unflipped = reversed->filletWithSegment(*b, 2, false, false, 0, nullptr);
    ASSERT_EQ(unflipped.size(), 4u);
    EXPECT_EQ(unflipped[0]->start(), Point(10, 0));
    // With the flip the end of A counts as its far point. The first piece is also turned round, so
    // the list still runs towards the corner, from 0 0 to 8 0.
    const CLVBezSegmentList flipped = reversed->filletWithSegment(*b, 2, true, false, 0, nullptr);
    ASSERT_EQ(flipped.size(), 4u);
    expectLine(flipped[0], {0, 0}, {8, 0});
    expectLine(flipped[3], {10, 2}, {10, 10});
}

// Refusal is an empty list, not the unchanged legs, so a caller has to keep its own segments. It
// covers parallel legs, legs on one line, an unknown kind of corner (7) and NaN coordinates.
TEST(SegmentFillet, ParallelAndDegenerateCornersGiveNothing)
{
    EXPECT_TRUE(line({0, 0}, {10, 0})->filletWithSegment(*line({0, 5}, {10, 5}), 2, false, false, 0, nullptr).empty());
    EXPECT_TRUE(line({0, 0}, {10, 0})->chamverWithSegment(*line({10, 0}, {20, 0}), 2).empty());
    EXPECT_TRUE(line({0, 0}, {10, 0})->filletWithSegment(*line({10, 0}, {10, 10}), 2, false, false, 7, nullptr).empty());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(line({0, 0}, {nan, 0})->filletWithSegment(*line({10, 0}, {10, 10}), 2, false, false, 0, nullptr).empty());
    // Both far points at the corner: no corner angle to round.
    EXPECT_TRUE(line({10, 0}, {0, 0})->filletWithSegment(*line({10, 10}, {10, 0}), 2, false, false, 0, nullptr).empty());
}

TEST(SegmentPeel, StraightSegments)
{
    auto back = line({0, 0}, {10, 0});
    EXPECT_TRUE(back->peelBack(3, {10, 0}));
    expectPointNear(back->end(), {7, 0}, 1e-12);
    EXPECT_DOUBLE_EQ(back->segmentLength(), 7);
    // Refused because 12 is more than the length of 10.
    EXPECT_FALSE(line({0, 0}, {10, 0})->peelBack(12, {10, 0}));
    EXPECT_FALSE(line({0, 0}, {10, 0})->peelBack(0.05, {10, 0})) << "too little to peel";

    auto forward = line({0, 0}, {2, 0});
    // Only 0.001 of the segment remains and the call still succeeds: the lower limit concerns the
    // amount peeled, not what is left.
    EXPECT_TRUE(forward->peelForward(1.999, {0, 0}));
    expectPointNear(forward->start(), {1.999, 0}, 1e-12);
    EXPECT_FALSE(line({0, 0}, {2, 0})->peelForward(2.5, {0, 0}));
}

TEST(SegmentPeel, CurvesStopTheAmountShortOfThePoint)
{
    // Peeling changes the segment in place, so the tests take a fresh curve for each direction and
    // one more as the untouched original.
    const auto make = [] { return cubic({0, 0}, {30, 60}, {70, 60}, {100, 0}); };
    auto back = make();
    // Copied before the call, because back->end() moves with the peel and the distance is measured
    // from the old end.
    const Point end = back->end();
    ASSERT_TRUE(back->peelBack(12, end));
    // The amount is the straight distance from the given point to the new end, not a length along
    // the curve, which would be longer.
    EXPECT_NEAR(distance(back->end(), end), 12, 0.01);
    EXPECT_EQ(back->start(), Point(0, 0));
    // What is left is the lead part of the original curve.
    const auto original = make();
    const NearestReference onOriginal = referenceNearest(*original, back->evalAtPercentAlong(0.5));
    EXPECT_LT(onOriginal.distance, 1e-6);

    auto forward = make();
    ASSERT_TRUE(forward->peelForward(20, {0, 0}));
    EXPECT_NEAR(distance(forward->start(), {0, 0}), 20, 0.01);
    EXPECT_EQ(forward->end(), Point(100, 0));
    EXPECT_LT(referenceNearest(*original, forward->evalAtPercentAlong(0.5)).distance, 1e-6);

    auto q = quad({0, 0}, {50, 80}, {100, 0});
    ASSERT_TRUE(q->peelBack(10, {100, 0}));
    // A shortened quadratic stays a quadratic and is not raised to a cubic.
    EXPECT_TRUE(q->quadSeg());
    EXPECT_NEAR(distance(q->end(), {100, 0}), 10, 0.01);
}

TEST(SegmentTangent, Directions)
{
    const auto vertical = line({0, 0}, {0, 5});
    double tangent = -1;
    EXPECT_DOUBLE_EQ(vertical->tangentAtFractionAlong(0.3, &tangent), kPi / 2);
    EXPECT_DOUBLE_EQ(tangent, kPi / 2);
    EXPECT_DOUBLE_EQ(vertical->loadTangent(&tangent, 0.9), kPi / 2);
    // Arbitrary start values that show whether the call writes its outputs.
    double dx = 123, dy = 456;
    vertical->computeTangentAtFractionAlong(0.5, dx, dy);
    EXPECT_EQ(dx, 123) << "straight segments leave the outputs alone";
    EXPECT_EQ(dy, 456);

    // Clearing the line flag leaves a segment that is neither line nor curve. One function then
    // answers 0, while loadTangent still works out the direction from the two ends.
    auto jump = line({0, 0}, {0, 5});
    jump->setLineSeg(false);
    EXPECT_EQ(jump->tangentAtFractionAlong(0.5, nullptr), 0) << "a segment without kind has no direction";
    EXPECT_DOUBLE_EQ(jump->loadTangent(nullptr, 0.5), kPi / 2);

    // On a quarter arc from angle 0 the direction at the middle is 135 degrees.
    const auto arc = quarterArc({0, 0}, 10, 0);
    EXPECT_NEAR(arc->tangentAtFractionAlong(0.5, nullptr), 3 * kPi / 4, 1e-9);
    arc->computeTangentAtFractionAlong(0, dx, dy);
    EXPECT_NEAR(dx, 0, 1e-12);
    // The output is the unscaled derivative, not a unit vector: at t = 0 it is three times the
    // offset from the start to the first control, here straight up.
    EXPECT_NEAR(dy, 3 * 10 * kQuarterKappa, 1e-9);
    const auto q = quad({0, 0}, {10, 10}, {20, 0});
    // The last leg falls from 10 10 to 20 0, which is -45 degrees; the function reports it as 7/4
    // pi, within 0 to 2 pi.
    EXPECT_NEAR(q->tangentAtFractionAlong(1, nullptr), 7 * kPi / 4, 1e-12);
}

TEST(SegmentTangent, PointInADirectionFromACentre)
{
    const auto arc = quarterArc({0, 0}, 100, 0);
    double measured = -1;
    const Point p = arc->pointAtRadians(kPi / 3, {0, 0}, 0.0001, &measured);
    EXPECT_NEAR(std::atan2(p.y, p.x), kPi / 3, 0.001);
    EXPECT_NEAR(measured, kPi / 3, 0.001);
    // The direction is within the tolerance of 0.001 of the start, so the exact end point is
    // returned and not a searched one.
    EXPECT_EQ(arc->pointAtRadians(0.00001, {0, 0}, 0.001, nullptr), arc->start());
    // Directions outside the arc give the chord's midpoint, also across the 0 direction.
    const Point outside = arc->pointAtRadians(kPi, {0, 0}, 0.001, nullptr);
    expectPointNear(outside, {50, 50}, 1e-12);
    // This arc runs from -45 to 45 degrees, so its directions jump from just below 2 pi to 0 on
    // the way. Both 0.1 and 2 pi - 0.1 lie on it, which a plain comparison of start and end angles
    // would miss.
    const auto across = quarterArc({0, 0}, 100, -kPi / 4);
    const Point p2 = across->pointAtRadians(0.1, {0, 0}, 0.0001, nullptr);
    EXPECT_NEAR(std::atan2(p2.y, p2.x), 0.1, 0.001);
    const Point p3 = across->pointAtRadians(2 * kPi - 0.1, {0, 0}, 0.0001, nullptr);
    EXPECT_NEAR(std::atan2(p3.y, p3.x), -0.1, 0.001);
}

} // namespace
} // namespace velloran
