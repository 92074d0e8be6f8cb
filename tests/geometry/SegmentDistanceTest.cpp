/*
 * Checks how segments measure the distance to a point and the largest distance to another segment.
 * Straight segments have an exact answer, so they are held to 1e-12, while curves are searched and
 * are compared with circle geometry or with a brute-force reference. The overloads differ in
 * argument order: distanceToPoint takes the precision before the fraction t, distanceToPoint2
 * takes t before the resolution. Where t is returned it has to belong to the returned distance,
 * which several tests confirm by evaluating the curve there.
 */
#include "geometry/CLVBezSegment.h"

#include "SegmentTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

using namespace segtest;

TEST(SegmentDistance, StraightSegmentsUseThePerpendicularFoot)
{
    // The foot of the perpendicular is limited to the segment: from -3 4 it would lie at t = -0.3,
    // so t becomes 0 and the distance is that to the start, 5. A segment of zero length has no
    // direction and answers with t = 0.
    struct Row {
        const char *name;
        Point from, to, p;
        double distance, t;
    } rows[] = {
        {"foot inside", {0, 0}, {10, 0}, {3, 4}, 4, 0.3},
        {"before the start", {0, 0}, {10, 0}, {-3, 4}, 5, 0},
        {"past the end", {0, 0}, {10, 0}, {13, 4}, 5, 1},
        {"vertical, measured on y", {0, 0}, {0, 10}, {2, 7}, 2, 0.7},
        {"horizontal off the origin", {0.1, 0.1}, {10.1, 0.1}, {3.1, 4.1}, 4, 0.3},
        {"slanted", {0, 0}, {10, 10}, {0, 10}, std::sqrt(50.0), 0.5},
        {"zero length", {2, 2}, {2, 2}, {5, 6}, 5, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto s = line(row.from, row.to);
        // Outside the range 0 to 1, so a call that leaves t unwritten fails the check. It is reset
        // before the second search for the same reason.
        double t = -1;
        EXPECT_NEAR(s->distanceToPoint(row.p, 0), row.distance, 1e-12) << "precision is ignored";
        EXPECT_NEAR(s->distanceToPoint(row.p, 5, t), row.distance, 1e-12);
        EXPECT_NEAR(t, row.t, 1e-12);
        t = -1;
        EXPECT_NEAR(s->distanceToPoint2(row.p, t, 0.5), row.distance, 1e-12);
        EXPECT_NEAR(t, row.t, 1e-12);
    }
}

TEST(SegmentDistance, ShrinkingWindowWithoutRoundsAnswersZero)
{
    // The point is about 60 away from the arc, so the 0 is no distance but the result of a search
    // that never ran. On curves the precision has to be positive for a usable answer; straight
    // segments ignore it.
    EXPECT_EQ(quarterArc({0, 0}, 10, 0)->distanceToPoint({50, 50}, 0), 0);
}

TEST(SegmentDistance, SearchesAgreeWithBruteForceOnCircleArcs)
{
    // From the centre of a quarter circle every point of the arc is about r away; from a point
    // outside along a radius, r less.
    const auto arc = quarterArc({0, 0}, 100, 0);
    const double radial = 100 * kQuarterCircleRadialError;
    for (double angle : {0.1, 0.4, 0.785, 1.2, 1.5}) {
        SCOPED_TRACE(angle);
        // At 150 along a radius the nearest point of the arc lies in the same direction, 50 closer
        // to the centre, so both the distance and the angle of the point at t are known.
        const Point outside{150 * std::cos(angle), 150 * std::sin(angle)};
        double t = 0;
        EXPECT_NEAR(arc->distanceToPoint2(outside, t, 0.25), 50, radial + 0.01);
        const Point nearest = arc->evalAtPercentAlong(t);
        EXPECT_NEAR(std::atan2(nearest.y, nearest.x), angle, 0.001);
        EXPECT_NEAR(arc->distanceToPoint(outside, 30, t), 50, radial + 0.01);
        EXPECT_NEAR(arc->distanceToPoint(outside, 40), 50, radial + 0.01);
    }
}

TEST(SegmentDistance, SubdividingSearchMatchesReferenceOnRandomCubics)
{
    // The fixed seed gives the same cases on each run, so a failing case number can be reproduced.
    RandomCubics random(20240611);
    for (int i = 0; i < 200; ++i) {
        const auto c = random.next();
        const Point p = random.point();
        SCOPED_TRACE(testing::Message() << "case " << i);
        const NearestReference reference = referenceNearest(*c, p);
        double t = -1;
        const double found = c->distanceToPoint2(p, t, 0.5);
        // Never nearer than the truth, and within the resolution the search promises.
        EXPECT_GE(found, reference.distance - 1e-9);
        // A search by subdivision may stop a little early: with a resolution of 0.5 the result may
        // exceed the true distance by 0.15. The lower bound above allows only for rounding.
        EXPECT_LE(found, reference.distance + 0.3 * 0.5);
        EXPECT_NEAR(found, distance(c->evalAtPercentAlong(t), p), 1e-9) << "t belongs to the distance";
    }
}

TEST(SegmentDistance, QuadraticsAreMeasuredOnTheirOwnCurve)
{
    // Control 2 of a quadratic is unused; the bisection over a range must not read it.
    auto q = quad({0, 0}, {50, 100}, {100, 0});
    // The value is far off the curve, so reading it by mistake would change the distance clearly.
    q->setControl2({1000, -1000});
    const Point apex = q->evalAtPercentAlong(0.5);
    double t = -1;
    EXPECT_NEAR(q->distanceToPoint(apex + Point{0, 10}, 40, &t, 0.0, 1.0), 10, 1e-6);
    EXPECT_NEAR(t, 0.5, 1e-6);
    EXPECT_NEAR(q->distanceToPoint2(apex + Point{0, 10}, t, 0.1), 10, 1e-6);
}

TEST(SegmentDistance, PointOnTheCurveIsAtDistanceZero)
{
    const auto c = cubic({0, 0}, {30, 80}, {70, -40}, {100, 20});
    for (double u : {0.0, 0.13, 0.5, 0.77, 1.0}) {
        double t = -1;
        EXPECT_NEAR(c->distanceToPoint2(c->evalAtPercentAlong(u), t, 0.5), 0, 0.15) << u;
    }
}

TEST(SegmentDistance, BisectionOverAPartOfTheCurve)
{
    const auto c = cubic({0, 0}, {0, 100}, {100, 100}, {100, 0});
    double t = -1;
    // Restricted to the second half, the start (nearest overall) is out of reach.
    const double d = c->distanceToPoint({0, 0}, 40, &t, 0.5, 1.0);
    EXPECT_NEAR(t, 0.5, 1e-9);
    EXPECT_NEAR(d, distance(c->evalAtPercentAlong(0.5), {0, 0}), 1e-9);
    EXPECT_GT(c->distanceToPoint({0, 0}, 40, nullptr, 0.5, 1.0), 50);
}

TEST(SegmentDistance, LargestDistanceBetweenSegments)
{
    // The segments are compared at equal fractions, not at their nearest points. With two samples
    // the distances are 1 at the start and 2 at the end; the 6 between 5 7.5 and 5 1.5 in the
    // middle goes unseen.
    const auto a = cubic({0, 0}, {0, 10}, {10, 10}, {10, 0});
    const auto b = line({0, 1}, {10, 2});
    EXPECT_DOUBLE_EQ(a->maxDistanceToSeg(*b, 2), 2.0) << "only the ends are compared";
    double largest = 0;
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0;
        largest = std::max(largest, distance(referencePoint(*a, t), referencePoint(*b, t)));
    }
    EXPECT_NEAR(a->maxDistanceToSeg(*b, 100), largest, 1e-9);
}

TEST(SegmentDistance, DegenerateInputTerminates)
{
    // NaN has to show up in the result instead of passing as a distance. For an infinite control
    // and for a resolution of 0 or less no value is promised, so those calls only have to return.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    double t = 0;
    const auto point = cubic({5, 5}, {5, 5}, {5, 5}, {5, 5});
    EXPECT_NEAR(point->distanceToPoint2({8, 9}, t, 0.5), 5, 1e-12);
    EXPECT_NEAR(point->distanceToPoint({8, 9}, 1000000), 5, 1e-12);
    EXPECT_TRUE(std::isnan(cubic({0, 0}, {nan, 1}, {2, 2}, {3, 3})->distanceToPoint2({1, 1}, t, 0.5)));
    (void)cubic({0, 0}, {inf, 1}, {2, 2}, {3, 3})->distanceToPoint2({1, 1}, t, 0.5);
    (void)cubic({0, 0}, {1, 1}, {2, 2}, {3, 3})->distanceToPoint2({1, 1}, t, 0.0); // no resolution
    (void)cubic({0, 0}, {1, 1}, {2, 2}, {3, 3})->distanceToPoint2({1, 1}, t, -1.0);
}

} // namespace
} // namespace velloran
