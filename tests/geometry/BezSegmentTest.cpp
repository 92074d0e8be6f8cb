/*
 * Checks how a segment that is a line, a quadratic, a cubic or of no kind evaluates, bounds,
 * reverses, copies and splits, mostly against values worked out by hand. One object holds the kind
 * bits, points, split fractions, a stored length and cached halves, and the tests pin down which
 * operation keeps or drops which of them. The setters store a point without touching the stored
 * length, so a measured segment shows its new length only after clearSegment(). Reversing,
 * translating and copying carry the length along instead.
 */
#include "geometry/CLVBezSegment.h"

#include "SegmentTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace velloran {
namespace {

using namespace segtest;

TEST(BezSegment, NewSegmentIsResetAndInvalid)
{
    CLVBezSegment s;
    EXPECT_EQ(s.start(), kZeroPoint);
    EXPECT_EQ(s.end(), kZeroPoint);
    EXPECT_EQ(s.stateSeg(), 0u);
    EXPECT_FALSE(s.segValid());
    EXPECT_TRUE(s.splitFractionsAlong().empty());
}

TEST(BezSegment, KindBitsFormOneField)
{
    CLVBezSegment s;
    s.setCubicSeg(true);
    s.setMoveSeg(true);
    s.setQuadSeg(true);
    // The last kind set wins: setting the quadratic kind has to remove the cubic one, while the
    // move bit lies outside that field.
    EXPECT_TRUE(s.quadSeg());
    EXPECT_FALSE(s.cubicSeg());
    EXPECT_TRUE(s.curved());
    s.setLineSeg(false); // clears the whole field, sets nothing
    EXPECT_FALSE(s.quadSeg() || s.cubicSeg() || s.lineSeg());
    EXPECT_TRUE(s.moveSeg()) << "the other bits are left alone";
    // With no kind left in the field, asking for a curve picks the cubic.
    s.setCurved(true);
    EXPECT_TRUE(s.cubicSeg());
}

TEST(BezSegment, CubicThroughFourPointsPassesThroughThem)
{
    const Point p[4] = {{0, 0}, {10, 20}, {30, -5}, {40, 10}};
    const auto s = CLVBezSegment::bezSegmentForPoints(p);
    EXPECT_TRUE(s->cubicSeg());
    EXPECT_TRUE(s->segValid());
    EXPECT_FALSE(s->moveSeg() || s->closeSeg());
    // The points are met at t = 0, 1/3, 2/3 and 1, whatever their spacing.
    for (int i = 0; i < 4; ++i)
        expectPointNear(s->evalAtPercentAlong(i / 3.0), p[i], 1e-12);

    // Loading into an existing segment keeps its move and close bits.
    CLVBezSegment existing;
    existing.setMoveSeg(true);
    existing.setCloseSeg(true);
    existing.loadBezSegmentForStart(p[0], p[1], p[2], p[3]);
    EXPECT_TRUE(existing.moveSeg() && existing.closeSeg() && existing.cubicSeg());
}

TEST(BezSegment, QuadraticThroughThreePointsPassesThroughThem)
{
    const auto s = CLVBezSegment::bezSegmentForStart(Point{0, 0}, Point{5, 8}, Point{10, 0});
    EXPECT_TRUE(s->quadSeg());
    expectPointNear(s->evalAtPercentAlong(0.5), {5, 8}, 1e-12);
    // The middle point is the curve's point at t = 0.5, so the control is twice it less the mean
    // of the ends: 2 * (5, 8) - (5, 0) = (5, 16).
    expectPointNear(s->control1(), {5, 16}, 1e-12);
    EXPECT_EQ(s->control2(), kZeroPoint);
}

TEST(BezSegment, EvaluationFollowsTheKind)
{
    const auto q = quad({0, 0}, {10, 10}, {20, 0});
    // The weights at t = 0.5 are 1/4, 1/2 and 1/4: x = 5 + 5 = 10 and y = 10 / 2 = 5.
    expectPointNear(q->evalAtPercentAlong(0.5), {10, 5}, 1e-12);
    // A quarter circle stays within the approximation's radial error of the circle.
    const auto arc = quarterArc({0, 0}, 100, 0);
    for (int i = 0; i <= 20; ++i) {
        const Point p = arc->evalAtPercentAlong(i / 20.0);
        EXPECT_NEAR(std::hypot(p.x, p.y), 100, 100 * kQuarterCircleRadialError);
    }
    // Without kind, the chord; t is not clamped.
    auto jump = line({0, 0}, {10, 0});
    jump->setLineSeg(false);
    // A control far off the chord shows that it is ignored once the kind is gone.
    jump->setControl1({50, 50});
    expectPointNear(jump->evalAtPercentAlong(1.5), {15, 0}, 1e-12);
}

TEST(BezSegment, DivideByWritesEvenParameterSteps)
{
    const auto s = line({0, 0}, {8, 4});
    Point points[4];
    // The steps are 1/4 for four points, starting at t = 0, so the last point written is at t =
    // 3/4, (6, 3), and the segment's end is left out.
    s->divideBy(points);
    expectPointNear(points[0], {0, 0}, 0);
    expectPointNear(points[3], {6, 3}, 1e-12);
    std::span<Point> none;
    s->divideBy(none); // nothing to write, nothing happens
}

TEST(BezSegment, QuickBoundsWidenThinAxes)
{
    const Rect horizontal = line({0, 5}, {10, 5})->quickSegBounds();
    // An axis without extent becomes 1 wide around its value: y = 5 gives 4.5 to 5.5. The raw
    // bounds below keep the height of 0.
    EXPECT_EQ(horizontal, Rect(0, 4.5, 10, 1));
    EXPECT_EQ(line({3, 3}, {3, 3})->quickSegBounds(), Rect(2.5, 2.5, 1, 1));
    EXPECT_EQ(line({0, 5}, {10, 5})->quickSegBoundsRaw(), Rect(0, 5, 10, 0));
    // A quadratic's unused second control point is not part of its bounds.
    auto q = quad({0, 0}, {5, 10}, {10, 0});
    q->setControl2({100, 100});
    EXPECT_EQ(q->quickSegBounds(), Rect(0, 0, 10, 10));
    // Two lines that only touch along a widened edge do not meet; overlapping ones do.
    EXPECT_FALSE(line({0, 0}, {10, 0})->boundsIntersect(*line({0, 1}, {10, 1})));
    EXPECT_TRUE(line({0, 0}, {10, 0})->boundsIntersect(*line({0, 0.9}, {10, 0.9})));
}

TEST(BezSegment, NonFiniteSegmentsHaveEmptyBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(cubic({0, 0}, {nan, 0}, {1, 1}, {2, 2})->quickSegBounds().isEmpty());
    // The finite line's box surrounds the origin, where the other segment ends, yet an infinite
    // coordinate rules out a meeting.
    EXPECT_FALSE(line({inf, 0}, {0, 0})->boundsIntersect(*line({-5, -5}, {5, 5})));
}

TEST(BezSegment, LinearityTest)
{
    struct Row {
        const char *name;
        CLVBezSegmentPtr segment;
        bool linear;
    } rows[] = {
        {"controls on the chord", cubic({0, 0}, {3, 3}, {7, 7}, {10, 10}), true},
        {"controls on the chord's line beyond the ends", cubic({0, 0}, {-5, -5}, {15, 15}, {10, 10}), true},
        {"control level with the start of a slanted chord", cubic({0, 0}, {3, 0.005}, {7, 7}, {10, 10}), false},
        {"bent cubic", cubic({0, 0}, {3, 5}, {7, 7}, {10, 10}), false},
        {"horizontal chord, controls on it", cubic({0, 0}, {3, 0}, {7, 0}, {10, 0}), true},
        {"horizontal chord, control above it", cubic({0, 0}, {3, 1}, {7, 0}, {10, 0}), false},
        {"straight quadratic", quad({0, 0}, {5, 10}, {10, 20}), true},
        {"ends together", cubic({0, 0}, {30, 50}, {-7, 9}, {0.005, 0}), true},
        {"line", line({0, 0}, {1, 5}), true},
    };
    // The slanted row with the control (3, 0.005) guards against judging by one coordinate: its y
    // nearly equals the start's, but it lies about 2.1 off the chord. With ends only 0.005 apart
    // the segment counts as linear wherever the controls are.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.segment->isLinear(), row.linear);
    }
}

TEST(BezSegment, CrossedControls)
{
    // The chord runs along x from 0 to 10 in all four cases, so the controls' order is read from
    // their x: 3 then 7 is in order, 7 then 3 is swapped, and -3 or 13 falls outside the chord.
    EXPECT_FALSE(cubic({0, 0}, {3, 4}, {7, 4}, {10, 0})->crossedControls()) << "an ordinary arch";
    EXPECT_TRUE(cubic({0, 0}, {7, 4}, {3, 4}, {10, 0})->crossedControls()) << "controls swapped";
    EXPECT_TRUE(cubic({0, 0}, {-3, 1}, {7, 1}, {10, 0})->crossedControls()) << "first control behind the start";
    EXPECT_TRUE(cubic({0, 0}, {3, 1}, {13, 1}, {10, 0})->crossedControls()) << "second control past the end";
}

TEST(BezSegment, ReverseSwapsEndsAndFractions)
{
    auto c = cubic({0, 0}, {1, 2}, {3, 4}, {5, 6});
    c->addSplit(0.25);
    c->addSplit(0.5);
    const double length = c->segmentLength();
    const Point quarter = c->evalAtPercentAlong(0.25);
    c->reverseSegment();
    EXPECT_EQ(c->start(), Point(5, 6));
    EXPECT_EQ(c->control1(), Point(3, 4));
    EXPECT_EQ(c->control2(), Point(1, 2));
    // Each fraction f becomes 1 - f, and the list stays ascending: 0.25 and 0.5 turn into 0.5 and
    // 0.75.
    EXPECT_EQ(c->splitFractionsAlong(), (std::vector<double>{0.5, 0.75}));
    EXPECT_EQ(c->segmentLength(), length) << "the length holds backwards";
    expectPointNear(c->evalAtPercentAlong(0.75), quarter, 1e-12);

    auto q = quad({0, 0}, {5, 5}, {10, 0});
    q->reverseSegment();
    // Exchanging the controls as for a cubic would put the unused control2 in its place.
    EXPECT_EQ(q->control1(), Point(5, 5)) << "a quadratic keeps its control point";
    EXPECT_EQ(q->start(), Point(10, 0));
}

TEST(BezSegment, ReversedSegmentMeasuresPositionsFromItsNewStart)
{
    // The halving caches of the old direction must not survive a reversal.
    auto c = cubic({0, 0}, {0, 50}, {100, 50}, {300, 0});
    double t = 0;
    (void)c->evalAtLengthFractionAlong(0.3, &t, 1e-4);
    // The lookup above has measured the curve from its old start. The curve is lopsided, so
    // leftovers of that measurement would give a wrong t for the same fraction afterwards.
    c->reverseSegment();
    const Point p = c->evalAtLengthFractionAlong(0.3, &t, 1e-4);
    EXPECT_NEAR(referenceLength(*c, 0, t), 0.3 * referenceLength(*c), 0.01);
    expectPointNear(p, referencePoint(*c, t), 1e-9);
}

TEST(BezSegment, CopiesKeepKindFractionsAndLength)
{
    auto q = quad({0, 0}, {5, 5}, {10, 0});
    q->addSplit(0.3);
    // This is not the curve's true length, which is about 11.5, so the copy can only show 12.5 by
    // taking over the stored value.
    q->setSegmentLength(12.5);
    const CLVBezSegment copy(*q);
    EXPECT_TRUE(copy.quadSeg());
    EXPECT_EQ(copy.control1(), Point(5, 5));
    EXPECT_EQ(copy.splitFractionsAlong(), std::vector<double>{0.3});
    // The cast is needed because segmentLength() cannot be called on a const segment.
    EXPECT_EQ(const_cast<CLVBezSegment &>(copy).segmentLength(), 12.5);
    EXPECT_TRUE(line({0, 0}, {1, 1})->copy()->lineSeg());

    // Loading from another segment keeps the own fractions when the source has none.
    CLVBezSegment target;
    target.addSplit(0.9);
    target.loadFromSegment(*line({0, 0}, {4, 3}));
    EXPECT_EQ(target.splitFractionsAlong(), std::vector<double>{0.9});
    EXPECT_TRUE(target.lineSeg());
    // The chord (4, 3) has length 5, so the target's length belongs to the points it loaded.
    EXPECT_EQ(target.segmentLength(), 5.0);
}

TEST(BezSegment, CleanAndClearDropCaches)
{
    auto c = cubic({0, 0}, {0, 10}, {10, 10}, {10, 0});
    c->addSplit(0.5);
    const double before = c->segmentLength();
    c->setEnd({20, 0}); // setters only store
    EXPECT_EQ(c->segmentLength(), before);
    // This drops the length and the fractions but keeps the points and the kind; cleanSegment()
    // below resets those as well.
    c->clearSegment();
    EXPECT_GT(c->segmentLength(), before);
    EXPECT_TRUE(c->splitFractionsAlong().empty());
    EXPECT_TRUE(c->cubicSeg());
    c->cleanSegment();
    EXPECT_EQ(c->stateSeg(), 0u);
    EXPECT_EQ(c->end(), kZeroPoint);
}

TEST(BezSegment, TranslateMovesEveryPoint)
{
    auto c = cubic({0, 0}, {1, 2}, {3, 4}, {5, 6});
    const double length = c->segmentLength();
    c->translateSegmentByVector({10, -1});
    EXPECT_EQ(c->start(), Point(10, -1));
    EXPECT_EQ(c->control2(), Point(13, 3));
    EXPECT_EQ(c->end(), Point(15, 5));
    // A move does not change the length, so the comparison with the value taken before it is
    // exact.
    EXPECT_EQ(c->segmentLength(), length);
    // Its cached halves follow it.
    expectPointNear(c->getHalvesSegments()[1]->start(), c->evalAtPercentAlong(0.5), 1e-12);
}

TEST(BezSegment, SetLinearControlsThirdsTheChord)
{
    auto s = line({0, 0}, {9, 3});
    s->setLinearControls();
    // The controls lie at 1/3 and 2/3 of the chord (9, 3), and placing them leaves the segment a
    // line.
    EXPECT_EQ(s->control1(), Point(3, 1));
    EXPECT_EQ(s->control2(), Point(6, 2));
    EXPECT_TRUE(s->lineSeg());
}

} // namespace
} // namespace velloran
