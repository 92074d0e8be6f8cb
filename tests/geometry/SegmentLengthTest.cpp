/*
 * Checks the length of single segments, the search for the parameter at a given length, and the
 * functions that walk a list of segments by length to find points, cut dashes and leave out gaps.
 * Most measured values are compared with a separate fine reference or with shapes whose length is
 * known. The list tests share a square of perimeter 400, whose corners fall on multiples of 100,
 * and a circle of four arcs. A segment keeps its measured length, so the order of calls on one
 * segment matters in some tests.
 */
#include "geometry/CLVBezSegment.h"
#include "geometry/SegmentLengths.h"

#include "SegmentTestSupport.h"
#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace velloran {
namespace {

using namespace segtest;

TEST(SegmentLength, StraightSegmentsMeasureTheirChord)
{
    auto s = line({0, 0}, {3, 4});
    EXPECT_EQ(s->segmentLength(), 5);
    // Starts at -1, which is no valid parameter, so an output that was never written would show.
    double t = -1;
    expectPointNear(s->evalAtLengthFractionAlong(0.4, &t, 0.001), {1.2, 1.6}, 1e-12);
    EXPECT_EQ(t, 0.4);
    EXPECT_EQ(line({2, 2}, {2, 2})->segmentLength(), 0);
}

TEST(SegmentLength, QuarterCircle)
{
    auto arc = quarterArc({0, 0}, 100, 0);
    const double length = arc->segmentLength();
    EXPECT_NEAR(length, 50 * kPi, 0.03) << "the cubic is within 0.028 of the circle";
    // Comparing with the cubic's own length instead of the circle's takes out the error of the
    // approximation, which allows a far tighter bound.
    EXPECT_NEAR(length, referenceLength(*arc), 1e-4);
}

TEST(SegmentLength, ChordSumsMatchReferenceOnRandomCurves)
{
    RandomCubics random(5);
    for (int i = 0; i < 40; ++i) {
        auto c = random.next();
        SCOPED_TRACE(i);
        const double reference = referenceLength(*c);
        EXPECT_NEAR(c->segmentLength(), reference, 1e-3);
        // Works on a copy because this call stores its estimate as the segment's length.
        EXPECT_NEAR(c->copy()->computeSegmentLengthWithDelLimit(0.001, 12), reference, 0.01);
    }
    auto q = quad({0, 0}, {50, 100}, {100, 0});
    EXPECT_NEAR(q->segmentLength(), referenceLength(*q), 1e-3);
}

// Every measured length keeps within a millionth of the curve's extent of a fine reference,
// on the smooth curves the extrapolated sums settle on and the awkward ones they do not.
TEST(SegmentLength, LengthsStayWithinAMillionthOfTheExtent)
{
    struct Case {
        const char *name;
        CLVBezSegmentPtr segment;
        // Size of the shape, which scales the tolerance: 1e5 allows an error of 0.1, and 1e-2 only
        // 1e-8.
        double extent;
    };
    const Case cases[] = {
        {"quarter circle", quarterArc({0, 0}, 100, 0), 100},
        {"large quarter circle", quarterArc({5e4, -3e4}, 1e5, 1), 1e5},
        {"cusp", cubic({0, 0}, {100, 100}, {0, 100}, {100, 0}), 100},
        {"controls on the ends", cubic({0, 0}, {0, 0}, {100, 100}, {100, 100}), 100},
        {"controls on one point", cubic({0, 0}, {50, 50}, {50, 50}, {100, 0}), 100},
        {"loop", cubic({0, 0}, {150, 100}, {-50, 100}, {100, 0}), 200},
        {"straight with even controls", cubic({0, 0}, {100.0 / 3, 0}, {200.0 / 3, 0}, {100, 0}), 100},
        {"straight with uneven controls", cubic({0, 0}, {80, 0}, {90, 0}, {100, 0}), 100},
        {"straight, doubling back", cubic({0, 0}, {100, 0}, {-50, 0}, {50, 0}), 100},
        {"slanted, doubling back twice", cubic({0, 0}, {120, 60}, {-40, -20}, {80, 40}), 120},
        {"quadratic", quad({0, 0}, {50, 100}, {100, 0}), 100},
        {"tiny quadratic", quad({0, 0}, {5e-3, 1e-2}, {1e-2, 0}), 1e-2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.segment->segmentLength(), referenceLength(*c.segment), c.extent * 1e-6);
    }
    // Case 6 is the straight one with even controls, whose exact length of 100 needs no reference.
    // The index depends on the order of the rows above.
    EXPECT_NEAR(cases[6].segment->segmentLength(), 100, 1e-4);
}

TEST(SegmentLength, RecursiveEstimatesStopAtTheirLimit)
{
    auto arc = quarterArc({0, 0}, 100, 0);
    const double rough = arc->computeSegmentLengthWithDelLimit(0.001, 0);
    EXPECT_LT(rough, 50 * kPi) << "four chords fall short of the arc";
    // Must directly follow the rough estimate: segmentLength returns the stored value, about
    // 156.1, and does not measure the arc again.
    EXPECT_EQ(arc->segmentLength(), rough) << "the estimate is cached";
    // A direct call with a finer limit measures again despite the stored length.
    EXPECT_NEAR(arc->computeSegmentLengthWithDelLimit(1e-6, 10), referenceLength(*arc), 1e-4);
    // A negative or huge limit is held within bounds.
    EXPECT_NEAR(arc->computeSegmentLengthWithDelLimit(0, -5), rough, 1e-12);
    EXPECT_NEAR(arc->computeSegmentLengthWithDelLimit(0, 1000000), referenceLength(*arc), 1e-4);
}

TEST(SegmentLength, ParameterForALengthOnRandomCurves)
{
    RandomCubics random(11);
    for (int i = 0; i < 30; ++i) {
        auto c = random.next();
        const double total = referenceLength(*c);
        for (double f : {0.0, 0.1, 0.37, 0.5, 0.81, 1.0}) {
            SCOPED_TRACE(testing::Message() << "case " << i << " fraction " << f);
            double t = -1;
            const Point p = c->evalAtLengthFractionAlong(f, &t, 0.01);
            // The check runs backwards: the reference length from 0 to the returned t must equal
            // the wanted share of the total. That tests t itself, which the point alone would not.
            EXPECT_NEAR(referenceLength(*c, 0, t, 20000), f * total, 0.02);
            expectPointNear(p, referencePoint(*c, t), 1e-9);
        }
    }
}

TEST(SegmentLength, StraightCubicWithUnevenControls)
{
    // Controls bunched at the start: the parameter runs slowly there. The point at a tenth of
    // the length is one unit along, wherever the parameter is.
    auto c = cubic({0, 0}, {1, 0}, {2, 0}, {10, 0});
    // Confirms that the segment counts as straight; otherwise the test would not reach the case
    // where the parameter and the length differ on a line.
    ASSERT_TRUE(c->isLinear());
    EXPECT_NEAR(c->segmentLength(), 10, 1e-6);
    for (double f : {0.1, 0.5, 0.9}) {
        double t = 0;
        // Here x = 3t + 7t^3, so x = 1 needs t of about 0.28. Using the fraction 0.1 as the
        // parameter would give only x = 0.307.
        expectPointNear(c->evalAtLengthFractionAlong(f, &t, 0.001), {10 * f, 0}, 0.01);
    }
}

TEST(SegmentLength, RepeatedPositionsReuseTheMeasuredPieces)
{
    auto c = cubic({0, 0}, {30, 90}, {70, -90}, {100, 0});
    double first = 0, again = 0;
    (void)c->evalAtLengthFractionAlong(0.3, &first, 0.001);
    (void)c->evalAtLengthFractionAlong(0.3, &again, 0.001);
    EXPECT_EQ(first, again);
    // A segment too short to measure answers 0 when the wanted length is within the
    // tolerance, and the middle of the piece it bottoms out in otherwise.
    auto tiny = cubic({0, 0}, {0.001, 0.001}, {0.002, 0}, {0.003, 0});
    EXPECT_EQ(tiny->bezFractForLength(0.001, 0.01, 8), 0.0);
    const double t = tiny->bezFractForLength(0.001, 1e-9, 8);
    EXPECT_GT(t, 0.0);
    EXPECT_LT(t, 0.5);
    // An odd multiple of 1/512 is the middle of a 1/256 piece: 171/512, for example, lies halfway
    // between 85/256 and 86/256.
    EXPECT_EQ(std::fmod(t * 512, 2.0), 1.0) << "the middle of a 1/256 piece";
}

TEST(SegmentLength, IntervalTables)
{
    const double values[] = {1, 1, 2};
    EXPECT_EQ(CLVBezSegment::totalLengthWithIntervalValues(values), 4);
    EXPECT_EQ(CLVBezSegment::totalLengthWithIntervalValues({}), 0);
    // The result counts intervals, with a fraction for the last. Half of 4 uses up the two
    // intervals of length 1 and gives 2; 0.75 leaves 1 of the third interval's 2 and gives 2.5.
    EXPECT_DOUBLE_EQ(CLVBezSegment::intervalForPercent(0.5, values, 4), 2);
    EXPECT_DOUBLE_EQ(CLVBezSegment::intervalForPercent(0.125, values, 4), 0.5);
    EXPECT_DOUBLE_EQ(CLVBezSegment::intervalForPercent(0.75, values, 4), 2.5);
    EXPECT_EQ(CLVBezSegment::intervalForPercent(1.5, values, 4), 0) << "never reached";
}

// A 100-squareSegments, clockwise from the origin in y-down coordinates: 400 long.
CLVBezSegmentList squareSegments()
{
    return {line({0, 0}, {100, 0}), line({100, 0}, {100, 100}), line({100, 100}, {0, 100}), line({0, 100}, {0, 0})};
}

// A circle of radius 100 in four cubic quarters.
CLVBezSegmentList circle()
{
    CLVBezSegmentList quarters;
    for (int k = 0; k < 4; ++k)
        quarters.push_back(quarterArc({0, 0}, 100, k * kPi / 2));
    return quarters;
}

// Uses the reference measure, so that the lengths of cut pieces do not depend on the code that cut
// them.
double lengthOf(const CLVBezSegmentList &pieces)
{
    double total = 0;
    for (const auto &p : pieces)
        total += referenceLength(*p, 0, 1, 20000);
    return total;
}

TEST(SegmentLengthsAlong, PointsAndDirections)
{
    EXPECT_EQ(pointAtLengthAlongSegments({}, nullptr, 5), kZeroPoint);
    const CLVBezSegmentList sq = squareSegments();
    EXPECT_EQ(totalSegmentLength(sq), 400);
    EXPECT_EQ(totalSegmentLength({}), 0);
    double angle = -1;
    EXPECT_EQ(pointAtLengthAlongSegments(sq, &angle, 0), Point(0, 0));
    EXPECT_EQ(angle, 0);
    // 150 is 50 units into the second side, which runs towards +y, hence the angle of a quarter
    // turn.
    expectPointNear(pointAtLengthAlongSegments(sq, &angle, 150), {100, 50}, 1e-9);
    EXPECT_DOUBLE_EQ(angle, kPi / 2);
    // The square is closed, so its start and its end are both (0, 0), and the two clamped lengths
    // give the same point.
    EXPECT_EQ(pointAtLengthAlongSegments(sq, nullptr, 1000), Point(0, 0)) << "beyond the total: the end";
    EXPECT_EQ(pointAtLengthAlongSegments(sq, nullptr, -50), Point(0, 0));

    const CLVBezSegmentList round = circle();
    const double total = totalSegmentLength(round);
    for (double f : {0.1, 0.3, 0.62}) {
        const Point p = pointAtLengthAlongSegments(round, &angle, f * total);
        const double expectedAngle = 2 * kPi * f; // arc length share is angle share on a circle
        // The remainder folds the angle into the range of atan2: for f = 0.62, 223.2 degrees
        // becomes -136.8.
        EXPECT_NEAR(std::atan2(p.y, p.x), std::remainder(expectedAngle, 2 * kPi), 0.002) << f;
        EXPECT_NEAR(std::remainder(angle - (expectedAngle + kPi / 2), 2 * kPi), 0, 0.002) << f;
    }
}

TEST(SegmentLengthsAlong, DashInsideOneSegment)
{
    const CLVBezSegmentList sq = squareSegments();
    CLVBezSegmentList dash;
    // 120 to 150 along the outline is 20 to 50 along the second side.
    appendDashSegments(sq, dash, 120, 30, 0.001);
    ASSERT_EQ(dash.size(), 1u);
    EXPECT_NE(dash[0], sq[1]) << "a cut piece is a new segment";
    expectPointNear(dash[0]->start(), {100, 20}, 1e-9);
    expectPointNear(dash[0]->end(), {100, 50}, 1e-9);
}

TEST(SegmentLengthsAlong, DashAcrossThreeSegments)
{
    const CLVBezSegmentList sq = squareSegments();
    CLVBezSegmentList dash;
    // The dash runs from 60 to 240: the last 40 of the first side, all of the second and the first
    // 40 of the third.
    appendDashSegments(sq, dash, 60, 180, 0.001);
    ASSERT_EQ(dash.size(), 3u);
    expectPointNear(dash[0]->start(), {60, 0}, 1e-9);
    EXPECT_EQ(dash[1], sq[1]) << "the segment inside the dash itself";
    expectPointNear(dash[2]->end(), {60, 100}, 1e-9);

    // On curves the dash covers its length.
    const CLVBezSegmentList round = circle();
    CLVBezSegmentList arcDash;
    // Each quarter is about 157 long, so a dash from 100 to 350 ends in the third one.
    appendDashSegments(round, arcDash, 100, 250, 0.0001);
    ASSERT_EQ(arcDash.size(), 3u);
    EXPECT_NEAR(lengthOf(arcDash), 250, 0.01);
    EXPECT_NEAR(distance(arcDash[0]->start(), pointAtLengthAlongSegments(round, nullptr, 100)), 0, 0.01);

    // A dash that ends exactly at a corner leaves no empty piece behind.
    CLVBezSegmentList corner;
    appendDashSegments(sq, corner, 50, 50, 0.001);
    ASSERT_EQ(corner.size(), 1u);
    expectPointNear(corner[0]->end(), {100, 0}, 1e-9);
}

TEST(SegmentLengthsAlong, DashBadInput)
{
    CLVBezSegmentList dash;
    appendDashSegments(squareSegments(), dash, -1, 10, 0.001);
    appendDashSegments(squareSegments(), dash, 10, -10, 0.001);
    appendDashSegments(squareSegments(), dash, std::numeric_limits<double>::quiet_NaN(), 10, 0.001);
    appendDashSegments({}, dash, 0, 10, 0.001);
    // 500 is past the whole length of 400, so there is nothing to cut. All five calls share one
    // list, which must stay empty.
    appendDashSegments(squareSegments(), dash, 500, 10, 0.001);
    EXPECT_TRUE(dash.empty());
    // A list with zero-length segments is walked past them.
    const CLVBezSegmentList withPoints = {line({0, 0}, {0, 0}), line({0, 0}, {10, 0}), line({10, 0}, {10, 0})};
    // The dash asks for more than the 10 units there are, and still yields one piece; the
    // zero-length segments add none.
    appendDashSegments(withPoints, dash, 2, 100, 0.001);
    ASSERT_EQ(dash.size(), 1u);
    expectPointNear(dash[0]->start(), {2, 0}, 1e-9);
}

TEST(SegmentLengthsAlong, OutlineOutsideAGap)
{
    const CLVBezSegmentList sq = squareSegments();
    CLVBezSegmentList kept;
    // The gap runs from 0.9 through the start to 0.1, so the part from 40 to 360 is kept, in four
    // pieces.
    segmentsOutsideGap(sq, kept, 0.9, 0.1);
    ASSERT_EQ(kept.size(), 4u);
    expectPointNear(kept.front()->start(), {40, 0}, 1e-9);
    expectPointNear(kept.back()->end(), {0, 40}, 1e-9);
    EXPECT_EQ(kept[1], sq[1]) << "segments inside the kept part are the list's own";
    EXPECT_NEAR(lengthOf(kept), 320, 1e-6);

    CLVBezSegmentList around;
    // With the ends swapped, the kept part wraps past the start: 360 to 400 comes first, then 0 to
    // 40, so the pieces follow the direction of travel.
    segmentsOutsideGap(sq, around, 0.1, 0.9);
    ASSERT_EQ(around.size(), 2u);
    expectPointNear(around[0]->start(), {0, 40}, 1e-9);
    expectPointNear(around[0]->end(), {0, 0}, 1e-9);
    expectPointNear(around[1]->end(), {40, 0}, 1e-9);
    EXPECT_NE(around[1], sq[0]);
    EXPECT_NEAR(lengthOf(around), 80, 1e-6);

    // On a circle, the gap's ends fall at their arc lengths.
    const CLVBezSegmentList round = circle();
    const double total = totalSegmentLength(round);
    CLVBezSegmentList arcs;
    segmentsOutsideGap(round, arcs, 0.15, 0.7);
    ASSERT_FALSE(arcs.empty());
    EXPECT_LT(distance(arcs.front()->start(), pointAtLengthAlongSegments(round, nullptr, 0.7 * total)), 0.01);
    EXPECT_LT(distance(arcs.back()->end(), pointAtLengthAlongSegments(round, nullptr, 0.15 * total)), 0.01);
    // From 0.7 to the end is 0.3 of the circle, and from the start to 0.15 adds the rest of the
    // 0.45.
    EXPECT_NEAR(lengthOf(arcs), 0.45 * total, 0.01);

    CLVBezSegmentList none;
    segmentsOutsideGap({}, none, 0.1, 0.2);
    segmentsOutsideGap(sq, none, std::numeric_limits<double>::quiet_NaN(), 0.2);
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace velloran
