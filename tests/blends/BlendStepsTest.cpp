// The steps of one pair: alignment of the two segment lists, the interpolated outlines, the step
// counts and each step's width, colours and stroke order.
#include "BlendFixtures.h"

#include "geometry/SegmentLengths.h"
#include "support/PathFixtures.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::blendMember;
using test::blendOf;
using test::blendTestPath;
using test::manualBlendSpec;
using test::polylinePath;

// Follows one pair of members through the stages that turn it into steps. Outlines become segment
// lists, alignSegments cuts them until both have the same count, blendPathSegs mixes them at a
// fraction, nStepsWithPathSegs settles how many steps there are, and blendFromPathSegs joins
// outline, width and colours into the finished steps. Alignment changes both lists in place, so
// tests build fresh ones where they need the originals. Results are checked as numbers, except for
// the stroke order, which is read from a drawn pixel.
CLVBezSegmentList segmentsOf(const BezierPath &path)
{
    return bezSegmentsOfPath(path).value_or(CLVBezSegmentList());
}

// Manual spacing is the default here, so a test about matching gets a fixed count that does not
// depend on distance. The start and fill fraction stay as the record's constructor sets them.
CLVBlendSpecRec recordWith(std::int32_t match, std::int32_t spacing = kBlendSpacingManual, std::int64_t steps = 10)
{
    CLVBlendSpecRec record;
    record.setBlendMatch(match);
    record.setBlendSpacing(spacing);
    record.setBlendSteps(steps);
    return record;
}

TEST(BlendAlignment, SegmentsAreSplitOnlyWhereTheirBoundariesDoNotCorrespond)
{
    struct Row {
        const char *name;
        BezierPath a;
        BezierPath b;
        std::int32_t match;
        std::size_t count;
        // Where B's first segment ends after alignment.
        Point bFirstEnd;
    };
    const Row rows[] = {
        {"vertex with equal counts splits nothing", polylinePath({{0, 0}, {90, 0}, {100, 0}}),
         polylinePath({{0, 10}, {10, 10}, {100, 10}}), kBlendMatchVertex, 2, {10, 10}},
        {"along splits the single segment at its middle", polylinePath({{0, 0}, {10, 0}, {20, 0}}),
         polylinePath({{0, 10}, {20, 10}}), kBlendMatchAlong, 2, {10, 10}},
        {"boundaries within 1% correspond", polylinePath({{0, 0}, {50, 0}, {100, 0}}),
         polylinePath({{0, 10}, {50.5, 10}, {100, 10}}), kBlendMatchAlong, 2, {50.5, 10}},
        {"boundaries 10% apart are cut to match", polylinePath({{0, 0}, {40, 0}, {100, 0}}),
         polylinePath({{0, 10}, {50, 10}, {100, 10}}), kBlendMatchAlong, 3, {40, 10}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVBezSegmentList a = segmentsOf(row.a);
        CLVBezSegmentList b = segmentsOf(row.b);
        CLVBlend::alignSegments(a, b, recordWith(row.match));
        // Both lists must end with the same count, because interpolation pairs them index by
        // index.
        ASSERT_EQ(a.size(), row.count);
        ASSERT_EQ(b.size(), row.count);
        EXPECT_NEAR(b[0]->end().x, row.bFirstEnd.x, 1e-9);
        EXPECT_NEAR(b[0]->end().y, row.bFirstEnd.y, 1e-9);
    }
}

// The alignment as written down, splitting by insertion into the lists: the reference the
// walking alignment must agree with.
void referenceAlignment(CLVBezSegmentList &a, CLVBezSegmentList &b)
{
    // The totals are taken once, before any cut: a cut divides a segment without changing the
    // length of the whole, so fractions of these totals remain comparable.
    const double lengthA = totalSegmentLength(a);
    const double lengthB = totalSegmentLength(b);
    // Entry k becomes the first piece and the second goes in right after it, so the next round
    // meets the remainder. The clamp catches a fraction that rounding has pushed just outside 0 to
    // 1.
    const auto split = [](CLVBezSegmentList &list, std::size_t k, double u) {
        CLVBezSegmentList pieces = list[k]->divideAtFraction(std::clamp(u, 0.0, 1.0));
        list[k] = pieces[0];
        list.insert(list.begin() + std::ptrdiff_t(k) + 1, pieces[1]);
    };
    // The fractions of each outline already passed when segment k begins.
    double pA = 0;
    double pB = 0;
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        const double fA = a[k]->segmentLength() / lengthA;
        const double fB = b[k]->segmentLength() / lengthB;
        const double cA = pA + fA;
        const double cB = pB + fB;
        // Worked out anew in each round, because a cut changes one of the sizes.
        const bool same = a.size() == b.size();
        // Near the end of either outline, equal counts mean that the remaining segments already
        // pair up. With unequal counts the loop has to go on cutting.
        if ((cA >= 0.99 || cB >= 0.99) && same)
            break;
        // Ends within 1% count as the same place. The lower bound on fA and fB avoids cutting
        // slivers and dividing by almost nothing.
        if (std::abs(cA - cB) > 0.01 && fA > 0.00001 && fB > 0.00001) {
            if (cA > cB) {
                // Segment k of A reaches further, so it is cut where B's ends. With pA 0.4, fA 0.6
                // and cB 0.5 that is a sixth of the way along it.
                split(a, k, (cB - pA) / fA);
                // After a cut both outlines stand at the same boundary, so both positions take its
                // value.
                pA = pB = cB;
            } else {
                split(b, k, (cA - pB) / fB);
                pA = pB = cA;
            }
        } else if (!same && (k == a.size() - 1 || k == b.size() - 1)) {
            // The shorter list is at its last segment while the other still has more, so that
            // segment is halved to gain an entry.
            split(a.size() < b.size() ? a : b, k, 0.5);
        } else {
            // Each outline keeps its own position here, so a difference under 1% is carried on
            // instead of rounded away.
            pA = cA;
            pB = cB;
        }
    }
    // The walk can run off the end of one list with the counts still unequal; the longer list is
    // then cut down.
    if (a.size() != b.size())
        CLVBlend::failsafeShouldNeverHappenEvenupASegs(a, b);
}

// Compares 300 random pairs with the reference. The end points are compared with == and no
// tolerance, so a change in the order of the arithmetic can fail this test even if the outlines
// look the same.
TEST(BlendAlignment, AlongAgreesWithSplittingByInsertionOnRandomPolylines)
{
    // A fixed seed repeats the same polylines on each run, so the round number in a failure is
    // enough to find the pair again.
    std::mt19937 random(20261220);
    std::uniform_real_distribution<double> coordinate(0, 100);
    std::uniform_int_distribution<int> count(1, 12);
    const auto polyline = [&] {
        BezierPath path;
        // Inside braces the arguments are evaluated left to right, so x is drawn before y; in an
        // ordinary call the order would be left to the compiler.
        path.moveTo({coordinate(random), coordinate(random)});
        for (int i = count(random); i > 0; --i)
            path.lineTo({coordinate(random), coordinate(random)});
        return path;
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const BezierPath first = polyline();
        const BezierPath second = polyline();
        CLVBezSegmentList a = segmentsOf(first);
        CLVBezSegmentList b = segmentsOf(second);
        // The reference needs lists of its own, since the alignment above has already altered a
        // and b.
        CLVBezSegmentList referenceA = segmentsOf(first);
        CLVBezSegmentList referenceB = segmentsOf(second);
        CLVBlend::alignSegments(a, b, recordWith(kBlendMatchAlong));
        referenceAlignment(referenceA, referenceB);
        ASSERT_EQ(a.size(), referenceA.size());
        ASSERT_EQ(b.size(), referenceB.size());
        // One index serves both lists, which holds because the reference leaves them equally long.
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i]->end(), referenceA[i]->end());
            EXPECT_EQ(b[i]->end(), referenceB[i]->end());
        }
    }
}

// The longer list shrinks from three segments to the one of the shorter list, and the survivor
// still ends at (3, 0), so the outline keeps its end point.
TEST(BlendAlignment, TheEvenUpKeepsTheLongerListsLastSegment)
{
    CLVBezSegmentList a = segmentsOf(polylinePath({{0, 0}, {1, 0}}));
    CLVBezSegmentList b = segmentsOf(polylinePath({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    CLVBlend::failsafeShouldNeverHappenEvenupASegs(a, b);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->end(), (Point{3, 0}));
    CLVBezSegmentList none;
    // An empty list has nothing to cut: alignment leaves the other list as it is, and
    // interpolation gives no path instead of an empty one.
    CLVBlend::alignSegments(none, b, recordWith(kBlendMatchAlong));
    EXPECT_EQ(b.size(), 1u);
    EXPECT_FALSE(CLVBlend::blendPathSegs(none, b, 0.5).has_value());
}

// Path texts read quadratics as cubics: quadratics are made by hand.
BezierPath quadraticPath(Point start, Point control, Point end)
{
    BezierPath path;
    path.moveTo(start);
    // The path call takes the end point before the control point, the reverse of this helper's
    // parameters.
    path.quadraticCurveTo(end, control);
    return path;
}

// At 0.5 each expected point is the mean of two matching controls. The line to (30, 0) counts as a
// cubic with controls (10, 0) and (20, 0), so the first mean with (10, 60) is (10, 30). The
// quadratic with control (30, 30) becomes a cubic with controls (20, 20) and (40, 20), two thirds
// of the way from each end, which gives (10, 10) and (50, 10).
TEST(BlendInterpolation, MixedSegmentKindsBlendThroughTheirEquivalentControls)
{
    struct Row {
        const char *name;
        BezierPath a;
        BezierPath b;
        PathElement kind;
        std::vector<Point> points;
    };
    const Row rows[] = {
        {"a line and a cubic take the line's third points", blendTestPath("M0,0 L30,0"),
         blendTestPath("M0,30 C10,60 20,60 30,30"), PathElement::CurveTo, {{10, 30}, {20, 30}, {30, 15}}},
        {"a line and a quadratic take the line's middle", blendTestPath("M0,0 L20,0"),
         quadraticPath({0, 20}, {10, 40}, {20, 20}), PathElement::QuadraticCurveTo, {{10, 20}, {20, 10}}},
        {"a quadratic and a cubic meet as cubics", quadraticPath({0, 0}, {30, 30}, {60, 0}),
         blendTestPath("M0,0 C0,0 60,0 60,0"), PathElement::CurveTo, {{10, 10}, {50, 10}, {60, 0}}},
        {"two lines stay a line", blendTestPath("M0,0 L10,0"), blendTestPath("M0,10 L10,10"), PathElement::LineTo,
         {{10, 5}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CLVBezSegmentList a = segmentsOf(row.a);
        const CLVBezSegmentList b = segmentsOf(row.b);
        const std::optional<BezierPath> path = CLVBlend::blendPathSegs(a, b, 0.5);
        ASSERT_TRUE(path.has_value());
        // Two elements are the opening move and the one blended segment; element 1 lists its
        // controls first and its end point last.
        ASSERT_EQ(path->elementCount(), 2);
        EXPECT_EQ(path->elementAt(1), row.kind);
        const std::span<const Point> points = path->elementPoints(1);
        ASSERT_EQ(points.size(), row.points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, row.points[i].x, 1e-9);
            EXPECT_NEAR(points[i].y, row.points[i].y, 1e-9);
        }
    }
}

// Auto spacing takes the distance over the floor of 1, plus one: 0 apart gives 1 step and 9 apart
// gives 10. Space multiplies that by the fill fraction and drops the remainder, so 10 becomes 11
// but 5 becomes 5.5 and then 5. The cap comes after the scaling, as 10 times 1e9 shows.
TEST(BlendStepCount, SpacingsCountFromTheGreatestDistanceAndSpaceScalesIt)
{
    struct Row {
        const char *name;
        const char *b;
        std::int32_t spacing;
        // Only the Space rows react to this; Auto and Manual give 10 steps with the same 1.1.
        double fillFraction;
        std::int64_t steps;
    };
    // Line width 1 and no window: the distance floor is 1.
    const Row rows[] = {
        {"identical members get one step", "M0,0 L10,0", kBlendSpacingAuto, 1.1, 1},
        {"auto counts 9 points apart as 10", "M0,9 L10,9", kBlendSpacingAuto, 1.1, 10},
        {"space turns 10 into 11", "M0,9 L10,9", kBlendSpacingSpace, 1.1, 11},
        {"space turns 5 into 5", "M0,4 L10,4", kBlendSpacingSpace, 1.1, 5},
        {"manual keeps its count", "M0,4 L10,4", kBlendSpacingManual, 1.1, 10},
        {"a far member is capped", "M0,900000 L10,900000", kBlendSpacingAuto, 1.1, kBlendMaxSteps},
        {"a hostile fill fraction is capped", "M0,9 L10,9", kBlendSpacingSpace, 1e9, kBlendMaxSteps},
    };
    // Both members share one style, so the outlines alone account for the distance between them.
    const auto style = test::blendTestStyle(std::nullopt, Color::srgb(0, 0, 0), 1);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto a = blendMember("M0,0 L10,0", style);
        const auto b = blendMember(row.b, style);
        const std::shared_ptr<CLVBlend> blend = blendOf({a, b});
        CLVBlendSpecRec record = recordWith(kBlendMatchVertex, row.spacing);
        record.setBlendFillFraction(row.fillFraction);
        const CLVBezSegmentList sa = segmentsOf(a->bezPath());
        const CLVBezSegmentList sb = segmentsOf(b->bezPath());
        EXPECT_EQ(blend->nStepsWithPathSegs(sa, sb, *a, *b, record), row.steps);
    }
}

// Four steps lie at 0, 0.25, 0.5 and 0.75: the last one stops short of the second member. A single
// step lies at 0 and so looks like the first.
TEST(BlendPairSteps, StepKIsBlendedAtKOverNAndASingleStepIsTheFirstMember)
{
    const auto a = blendMember("M0,0 h10 v10 h-10 z", test::blendTestStyle(Color::srgb(1, 0, 0), Color::srgb(0, 0, 0), 2));
    const auto b = blendMember("M100,0 h10 v10 h-10 z", test::blendTestStyle(Color::srgb(0, 0, 1), Color::srgb(0, 0, 0), 6));
    const std::shared_ptr<CLVBlend> blend = blendOf({a, b});
    for (const std::int64_t n : {std::int64_t(1), std::int64_t(4)}) {
        SCOPED_TRACE(n);
        CLVBezSegmentList sa = CLVBlend::blendSegments(a->bezPath(), 0);
        CLVBezSegmentList sb = CLVBlend::blendSegments(b->bezPath(), 0);
        CLVBlendSpecRec record = recordWith(kBlendMatchVertex, kBlendSpacingManual, n);
        const CLVBlendPathCache steps = blend->blendFromPathSegs(sa, sb, *a, *b, record, nullptr);
        ASSERT_EQ(steps.size(), std::size_t(n));
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const double t = double(k) / double(n);
            EXPECT_NEAR(steps[k].blendPath().lineWidth(), 2 + 4 * t, 1e-9);
            // The bounds include half the line width on the left. At 0.25 the outline begins at 25
            // and the line is 3 wide, so the bounds begin at 23.5.
            EXPECT_NEAR(steps[k].blendBounds().origin.x, 100 * t - (1 + 2 * t), 1e-6);
            const Color fill = *steps[k].blendFillColor();
            EXPECT_NEAR(fill.components[0], 1 - t, 1e-9);
            EXPECT_NEAR(fill.components[2], t, 1e-9);
        }
    }
    // No steps at all for a count that is not positive.
    CLVBezSegmentList sa = CLVBlend::blendSegments(a->bezPath(), 0);
    CLVBezSegmentList sb = CLVBlend::blendSegments(b->bezPath(), 0);
    CLVBlendSpecRec none = recordWith(kBlendMatchVertex, kBlendSpacingManual, 0);
    // A record read from a damaged property list can carry 0 steps, so this case has to give an
    // empty result.
    EXPECT_TRUE(blend->blendFromPathSegs(sa, sb, *a, *b, none, nullptr).empty());
}

// A missing colour counts as fully transparent. With two steps, at 0 and 0.5, the fill fades out
// from 1 to 0.5 while the line fades in from 0 to 0.5.
TEST(BlendPairSteps, AMemberWithoutFillBlendsTowardsClear)
{
    const auto a = blendMember("M0,0 h10 v10 h-10 z", test::blendTestStyle(Color::srgb(1, 0, 0), std::nullopt));
    const auto b = blendMember("M100,0 h10 v10 h-10 z", test::blendTestStyle(std::nullopt, Color::srgb(0, 0, 1)));
    const std::shared_ptr<CLVBlend> blend = blendOf({a, b});
    CLVBezSegmentList sa = CLVBlend::blendSegments(a->bezPath(), 0);
    CLVBezSegmentList sb = CLVBlend::blendSegments(b->bezPath(), 0);
    CLVBlendSpecRec record = recordWith(kBlendMatchVertex, kBlendSpacingManual, 2);
    const CLVBlendPathCache steps = blend->blendFromPathSegs(sa, sb, *a, *b, record, nullptr);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[1].blendFillColor()->alpha, 0.5, 1e-9);
    EXPECT_NEAR(steps[1].blendLineColor()->alpha, 0.5, 1e-9);
    // Step 0 still has a line colour, with alpha 0, although the first member has no line at all.
    EXPECT_NEAR(steps[0].blendLineColor()->alpha, 0, 1e-9);
}

TEST(BlendPairSteps, TheFirstMembersStrokePositionHoldsUntilHalfway)
{
    // A thick red line over (or under) a blue fill: 3 points inside the edge the stroke shows in
    // front, the fill when the line is behind.
    struct Row {
        const char *name;
        StrokePosition position;
        char expected;
    };
    const Row rows[] = {{"front", StrokePosition::Front, 'r'}, {"back", StrokePosition::Back, 'b'}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto style = test::blendTestStyle(Color::srgb(0, 0, 1), Color::srgb(1, 0, 0), 10, row.position);
        // The second member always has the opposite stroke position, so the expected colour can
        // come only from the first.
        const auto other = test::blendTestStyle(Color::srgb(0, 0, 1), Color::srgb(1, 0, 0), 10,
                                                row.position == StrokePosition::Back ? StrokePosition::Front
                                                                                     : StrokePosition::Back);
        const std::shared_ptr<CLVBlend> blend =
            blendOf({blendMember("M10,10 h40 v40 h-40 z", style), blendMember("M110,10 h40 v40 h-40 z", other)},
                    manualBlendSpec(1));
        // One step sits at fraction 0, well before halfway. The second member starts at x 110, too
        // far right to touch the sampled pixel.
        const QImage image = test::drawBlend(*blend, QSize(160, 60));
        // The 10 point line is centred on the edge at x 10 and covers 5 to 15, so x 13 lies in
        // both stroke and fill. Row 30 is halfway down the square, clear of its top and bottom
        // lines.
        const QRgb pixel = image.pixel(13, 30);
        // A mixed or empty pixel gives a question mark, which matches neither row, so a blurred or
        // missing drawing fails too.
        const char kind = qRed(pixel) > 200 && qBlue(pixel) < 60 ? 'r' : qBlue(pixel) > 200 && qRed(pixel) < 60 ? 'b' : '?';
        EXPECT_EQ(kind, row.expected);
    }
}

} // namespace
} // namespace velloran
