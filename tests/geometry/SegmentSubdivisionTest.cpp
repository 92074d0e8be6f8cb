/*
 * Cuts segments into halves, at one fraction, at recorded fractions and into equal pieces, and
 * compares the results with points computed by the test support from the Bernstein formula. A
 * piece has to match its stretch of the whole in parameter as well as in shape, so the comparison
 * runs at matching parameters. Further cases cover the cached halves, the solver that cuts a
 * segment it does not own, and the bounds, which are found from pieces too.
 */
#include "geometry/CLVBezSegment.h"
#include "geometry/CLVBezSolve.h"
#include "geometry/GeometryTolerances.h"

#include "SegmentTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace velloran {
namespace {

using namespace segtest;

TEST(SegmentSubdivision, HalvesReproduceEachKind)
{
    const CLVBezSegmentPtr segments[] = {
        cubic({0, 0}, {10, 40}, {60, -20}, {80, 30}),
        quad({0, 0}, {50, 80}, {100, 0}),
        line({3, 4}, {13, -6}),
    };
    for (const auto &s : segments) {
        SCOPED_TRACE(testing::Message() << "state " << s->stateSeg());
        // Both bits are set beforehand, since otherwise the check that the halves drop them would
        // pass without proving anything.
        s->setCloseSeg(true);
        s->setMoveSeg(true);
        const CLVBezSegmentList halves = s->split();
        ASSERT_EQ(halves.size(), 2u);
        // Compared exactly: the halves share the middle point, so no gap can open when they are
        // drawn one after the other.
        EXPECT_EQ(halves[0]->end(), halves[1]->start()) << "the halves meet";
        expectPointNear(halves[0]->end(), referencePoint(*s, 0.5), 1e-12);
        expectReproduces(*halves[0], *s, 0, 0.5);
        expectReproduces(*halves[1], *s, 0.5, 1);
        for (const auto &h : halves) {
            EXPECT_EQ(h->quadSeg(), s->quadSeg());
            EXPECT_EQ(h->cubicSeg(), s->cubicSeg());
            EXPECT_TRUE(h->segValid());
            EXPECT_FALSE(h->closeSeg() || h->moveSeg());
        }
    }
}

TEST(SegmentSubdivision, SplitIntoExistingSegmentsKeepsTheirOtherFields)
{
    const auto c = cubic({0, 0}, {10, 40}, {60, -20}, {80, 30});
    CLVBezSegment left, right;
    // These values show what a split into existing segments touches. The move bit and the length
    // of 99 survive, though 99 is not the half's length; the close bit is cleared.
    left.setMoveSeg(true);
    left.setCloseSeg(true);
    left.setSegmentLength(99);
    c->splitToLeft(left, right);
    expectReproduces(left, *c, 0, 0.5);
    expectReproduces(right, *c, 0.5, 1);
    EXPECT_TRUE(left.moveSeg());
    EXPECT_FALSE(left.closeSeg());
    EXPECT_EQ(left.segmentLength(), 99);
}

TEST(SegmentSubdivision, DivideAtFractionCutsTheCurve)
{
    auto c = cubic({0, 0}, {10, 40}, {60, -20}, {80, 30});
    c->setMoveSeg(true);
    // The fractions 0 and 1 still give two pieces, one of which shrinks to a point.
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        SCOPED_TRACE(t);
        const CLVBezSegmentList pieces = c->divideAtFraction(t);
        ASSERT_EQ(pieces.size(), 2u);
        expectReproduces(*pieces[0], *c, 0, t);
        expectReproduces(*pieces[1], *c, t, 1);
        // Unlike split(), this cut hands the move bit on to the first piece.
        EXPECT_TRUE(pieces[0]->moveSeg());
        EXPECT_FALSE(pieces[1]->moveSeg());
        EXPECT_TRUE(pieces[0]->cubicSeg() && pieces[1]->cubicSeg());
    }
    // Earlier pieces survive later cuts of the same segment.
    const CLVBezSegmentList first = c->divideAtFraction(0.25);
    // Had the second cut reused the first one's pieces, first[0] would now run to 0.75.
    const CLVBezSegmentList second = c->divideAtFraction(0.75);
    expectReproduces(*first[0], *c, 0, 0.25);
    EXPECT_NE(first[0], second[0]);

    const auto q = quad({0, 0}, {50, 80}, {100, 0});
    const CLVBezSegmentList qp = q->divideAtFraction(0.3);
    EXPECT_TRUE(qp[0]->quadSeg() && qp[1]->quadSeg());
    expectReproduces(*qp[0], *q, 0, 0.3);
    expectReproduces(*qp[1], *q, 0.3, 1);

    // A straight cubic is cut into cubics: its parameter is not the chord's.
    const auto straight = cubic({0, 0}, {3, 3}, {6, 6}, {9, 9});
    const CLVBezSegmentList sp = straight->divideAtFraction(0.5);
    EXPECT_TRUE(sp[0]->cubicSeg() && sp[1]->cubicSeg());

    // A segment without kind is cut into lines.
    CLVBezSegment bare;
    bare.setStart({0, 0});
    bare.setEnd({10, 0});
    const CLVBezSegmentList bp = bare.divideAtFraction(0.3);
    EXPECT_TRUE(bp[0]->lineSeg() && bp[1]->lineSeg());
    // 0.3 of the way from (0, 0) to (10, 0) is (3, 0).
    expectPointNear(bp[0]->end(), {3, 0}, 1e-12);
}

// A nearly straight curve with its controls bunched near one end runs along its chord at an
// uneven pace. Every later cut is made on a piece of an earlier one, so the pieces must keep
// the curve's own parameter, or the cuts drift along the chord.
TEST(SegmentSubdivision, NearlyStraightCurvesCutWhereTheirParameterSays)
{
    // The second curve shows the uneven pace: at t = 0.5 its x is (3 * 90 + 3 * 95 + 100) / 8 =
    // 81.875, while the middle of the chord is at 50.
    const CLVBezSegmentPtr curves[] = {
        cubic({0, 0}, {5, 5.002}, {10, 10.001}, {100, 100}),
        cubic({0, 0}, {90, 0.001}, {95, 0}, {100, 0.002}),
        quad({0, 0}, {8, 8.004}, {100, 100}),
    };
    const std::vector<double> fractions = {0.2, 0.45, 0.5, 0.7, 0.9};
    for (const auto &c : curves) {
        SCOPED_TRACE(testing::Message() << "curve ending at " << c->end().x << ", " << c->end().y);
        ASSERT_TRUE(c->isLinear()) << "the case needs a curve judged straight";
        c->setSplitFractionsAlong(fractions);
        const CLVBezSegmentList pieces = c->splitAtFractions();
        ASSERT_EQ(pieces.size(), fractions.size() + 1);
        // Five fractions give six pieces, so piece k ends and piece k + 1 starts at fraction k.
        for (std::size_t k = 0; k < fractions.size(); ++k) {
            SCOPED_TRACE(fractions[k]);
            expectPointNear(pieces[k]->end(), referencePoint(*c, fractions[k]), 0.001);
            expectPointNear(pieces[k + 1]->start(), referencePoint(*c, fractions[k]), 0.001);
            // The middle of a piece must fall midway between its two fractions, for example at
            // 0.325 between 0.2 and 0.45. The last piece has no following fraction and runs to 1,
            // so its middle is at 0.95.
            expectPointNear(pieces[k + 1]->evalAtPercentAlong(0.5),
                            referencePoint(*c, (fractions[k] + (k + 1 < fractions.size() ? fractions[k + 1] : 1.0)) / 2),
                            0.001);
        }
        const CLVBezSegmentList equal = c->splitIntoSegments(5);
        ASSERT_EQ(equal.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(testing::Message() << "equal piece " << k);
            expectPointNear(equal[k]->end(), referencePoint(*c, (k + 1) / 5.0), 0.001);
        }
    }
}

TEST(SegmentSubdivision, HalvesAreCachedUntilCleared)
{
    auto c = cubic({0, 0}, {10, 40}, {60, -20}, {80, 30});
    const CLVBezSegmentList first = c->getHalvesSegments();
    EXPECT_EQ(c->getHalvesSegments()[0], first[0]);
    expectReproduces(*first[1], *c, 0.5, 1);
    c->clearSegment();
    // The variable first keeps the old halves alive, so the new ones cannot be given the same
    // address and the comparison of pointers is reliable.
    EXPECT_NE(c->getHalvesSegments()[0], first[0]);
}

TEST(SegmentSubdivision, SolverCutsWithoutOwningItsParent)
{
    CLVBezSolve solve;
    // Without a parent the cut does nothing, and the solver's own points stay at zero.
    solve.cutAtPercentAlong(0.5, true);
    EXPECT_FALSE(solve.solutionBezSegment()) << "no parent, no cut";
    EXPECT_EQ(solve.start(), kZeroPoint);
    const auto c = cubic({0, 0}, {10, 40}, {60, -20}, {80, 30});
    // The solver is given a bare pointer, and the use count of 1 below shows that it takes no
    // share. The segment must therefore outlive its use by the solver.
    solve.setParentBezSegmentRef(c.get());
    // The flag picks the side of the cut: false gives the part from 0.4 to the end.
    solve.cutAtPercentAlong(0.4, false);
    expectReproduces(*solve.solutionBezSegment(), *c, 0.4, 1);
    EXPECT_EQ(solve.end(), c->end());
    EXPECT_EQ(c.use_count(), 1);
}

TEST(SegmentSubdivision, EqualPieces)
{
    const auto c = cubic({0, 0}, {10, 40}, {60, -20}, {80, 30});
    const CLVBezSegmentList pieces = c->splitIntoSegments(4);
    ASSERT_EQ(pieces.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // The tolerance is wider than the default 1e-9, as rounding adds up over successive cuts.
        expectReproduces(*pieces[k], *c, k / 4.0, (k + 1) / 4.0, 1e-8);
    }
    const CLVBezSegmentList alone = c->splitIntoSegments(1);
    // One piece means no cut: the list holds the same object and not a copy, so a change to it
    // changes the original.
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0], c) << "the receiver itself";
    // A huge count is capped; the last piece still ends at the segment's end.
    const CLVBezSegmentList many = c->splitIntoSegments(1000000000);
    EXPECT_LE(many.size(), static_cast<std::size_t>(kSplitIntoMaxPieces));
    expectPointNear(many.back()->end(), c->end(), 1e-6);
}

TEST(SegmentSubdivision, SplitAtRecordedFractions)
{
    // Fractions are recorded in the segment itself, so each block starts with a fresh one.
    const auto make = [] { return cubic({0, 0}, {10, 40}, {60, -20}, {80, 30}); };
    {
        auto c = make();
        // Added in falling order, yet the pieces come out along the curve: 0 to 0.25, 0.25 to 0.5,
        // 0.5 to 1.
        c->addSplit(0.5);
        c->addSplit(0.25);
        const CLVBezSegmentList pieces = c->splitAtFractions();
        ASSERT_EQ(pieces.size(), 3u);
        expectReproduces(*pieces[0], *c, 0, 0.25, 1e-8);
        expectReproduces(*pieces[1], *c, 0.25, 0.5, 1e-8);
        expectReproduces(*pieces[2], *c, 0.5, 1, 1e-8);
    }
    {
        auto c = make();
        // Fractions this close to the ends do not cut the curve. They yield a piece without length
        // at either end, with the uncut segment itself between them, so the number of pieces is
        // still one more than the number of fractions.
        c->addSplit(0.001);
        c->addSplit(0.999);
        const CLVBezSegmentList pieces = c->splitAtFractions();
        ASSERT_EQ(pieces.size(), 3u);
        EXPECT_EQ(pieces[0]->start(), pieces[0]->end());
        EXPECT_EQ(pieces[1], c);
        EXPECT_EQ(pieces[2]->start(), c->end());
        EXPECT_EQ(pieces[2]->end(), c->end());
    }
    {
        auto c = make();
        // 0.997 already counts as the end.
        c->addSplit(0.997);
        const CLVBezSegmentList pieces = c->splitAtFractions();
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[0], c);
        EXPECT_EQ(pieces[1]->start(), pieces[1]->end());
    }
    {
        // Fractions near the start are skipped; a NaN fraction is dropped.
        auto c = make();
        for (double t : {0.002, 0.001, 0.6, std::numeric_limits<double>::quiet_NaN()})
            c->addSplit(t);
        const CLVBezSegmentList pieces = c->splitAtFractions();
        // Of the four recorded fractions only 0.6 cuts, hence two pieces and not five.
        ASSERT_EQ(pieces.size(), 2u);
        expectReproduces(*pieces[0], *c, 0, 0.6, 1e-8);
    }
    {
        auto c = make();
        const CLVBezSegmentList pieces = c->splitAtFractions();
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0], c);
    }
}

TEST(SegmentSubdivision, TightBoundsAgainstSampledExtrema)
{
    RandomCubics random(7);
    for (int i = 0; i < 50; ++i) {
        const auto c = random.next();
        SegmentBoundsAccumulator reference;
        // Sampling 4001 points of the formula gives bounds that owe nothing to the code under
        // test.
        for (int k = 0; k <= 4000; ++k)
            reference.add(referencePoint(*c, k / 4000.0));
        const Rect truth = reference.rect();
        const Rect bounds = c->segBounds();
        SCOPED_TRACE(i);
        // Only the pieces' end points count, so the bounds lie inside the truth and miss it by
        // at most the sagitta of a 1/32 piece.
        EXPECT_GE(bounds.minX(), truth.minX() - 1e-9);
        EXPECT_LE(bounds.maxX(), truth.maxX() + 1e-9);
        EXPECT_NEAR(bounds.minX(), truth.minX(), 1.0);
        EXPECT_NEAR(bounds.maxY(), truth.maxY(), 1.0);
        // Empty bounds are let through here, apart from the containment check.
        EXPECT_TRUE(rectContainsRect(c->quickSegBoundsRaw(), bounds) || bounds.isEmpty());
    }
    // Controls inside the ends' rectangle: the ends' rectangle.
    EXPECT_EQ(cubic({0, 0}, {2, 1}, {8, 9}, {10, 10})->segBounds(), Rect(0, 0, 10, 10));
    EXPECT_EQ(cubic({0, 0}, {2, 1}, {8, 9}, {10, 10})->segBoundsWithRecursionDepth(4), Rect(0, 0, 10, 10));
    // A straight cubic that overshoots its ends along a horizontal line keeps its overshoot.
    const Rect overshoot = cubic({0, 0}, {-30, 0}, {40, 0}, {10, 0})->segBounds();
    // At t = 0.2 the curve is at x = -7.6 and, by symmetry, at t = 0.8 it is at 17.6. Bounds taken
    // from the ends alone would give 0 to 10.
    EXPECT_LT(overshoot.minX(), -5);
    EXPECT_GT(overshoot.maxX(), 15);
    EXPECT_EQ(overshoot.height(), 0);
}

TEST(SegmentSubdivision, DegenerateSegmentsCutIntoDegeneratePieces)
{
    // All four points coincide, so the chord has no length and no direction to divide by.
    auto point = cubic({4, 4}, {4, 4}, {4, 4}, {4, 4});
    for (const auto &piece : point->split())
        EXPECT_EQ(piece->start(), Point(4, 4));
    for (const auto &piece : point->divideAtFraction(0.3))
        expectPointNear(piece->end(), {4, 4}, 1e-12);
    EXPECT_EQ(point->segBounds(), Rect(4, 4, 0, 0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One NaN coordinate must give empty bounds rather than bounds with NaN in them.
    EXPECT_TRUE(cubic({0, 0}, {nan, 0}, {1, 1}, {2, 2})->segBounds().isEmpty());
    EXPECT_EQ(point->splitIntoSegments(3).size(), 3u);
}

} // namespace
} // namespace velloran
