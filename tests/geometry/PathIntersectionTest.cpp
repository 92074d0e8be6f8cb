#include "geometry/PathIntersection.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/CLVIntersectionSpec.h"

#include "PathEditingTestSupport.h"
#include "SegmentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace velloran {
namespace {

using namespace pathedit;

BezierPath squareAt(double x, double y, double side) { return BezierPath::withRect({x, y, side, side}); }

// The nearest distance from p to the path's outline, closing lines included.
double outlineDistance(const BezierPath &path, Point p)
{
    double best = std::numeric_limits<double>::infinity();
    if (const auto segments = CLVBezSegment::segmentsForPath(path))
        for (const CLVBezSegmentPtr &s : *segments)
            best = std::min(best, s->distanceToPoint(p, 12));
    return best;
}

// Subpaths with something drawn in them.
int drawnSubpaths(const BezierPath &path)
{
    int count = 0;
    for (Index j = 0; j + 1 < path.elementCount(); ++j) {
        const PathElement next = path.elementAt(j + 1);
        count += path.elementAt(j) == PathElement::MoveTo && next != PathElement::MoveTo && next != PathElement::ClosePath;
    }
    return count;
}

// The overlap holds exactly the points inside both shapes: checked on a grid, leaving out points
// within `margin` of either outline, where the answer depends on rounding and boundary rules.
void expectOverlap(const BezierPath &a, const BezierPath &b, const std::optional<BezierPath> &overlap,
                   double margin = 0.5)
{
    const Rect box = rectUnion(a.bounds(), b.bounds());
    const int steps = 40;
    int checked = 0;
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; j <= steps; ++j) {
            const Point p{box.minX() + box.width() * i / steps, box.minY() + box.height() * j / steps};
            if (outlineDistance(a, p) < margin || outlineDistance(b, p) < margin)
                continue;
            ++checked;
            const bool expected = a.containsPoint(p) && b.containsPoint(p);
            const bool actual = overlap && overlap->containsPoint(p);
            ASSERT_EQ(actual, expected) << "at " << p.x << ", " << p.y;
        }
    }
    EXPECT_GT(checked, steps * steps / 4);
}

// --- crossing points -----------------------------------------------------------------------------

TEST(PathCrossings, CollectsEveryCrossingInOrder)
{
    CLVIntersectionSpec spec;
    intersect(build().m(0, 0).l(10, 10), build().m(0, 10).l(10, 0), std::nullopt, spec, 0.1);
    ASSERT_EQ(spec.intersectionCount(), 1);
    EXPECT_TRUE(pointsNear(spec.intersectionWithIndex(0), {5, 5}, 1e-9));

    // The circle's quarters run from (maxX, midY) towards +y: the crossing at y > 0 comes first.
    spec.clearIntersections();
    intersect(circlePath({0, 0}, 10), build().m(6, -20).l(6, 20), std::nullopt, spec, 0.01);
    ASSERT_EQ(spec.intersectionCount(), 2);
    EXPECT_TRUE(pointsNear(spec.intersectionWithIndex(0), {6, 8}, 0.01));
    EXPECT_TRUE(pointsNear(spec.intersectionWithIndex(1), {6, -8}, 0.01));

    spec.clearIntersections();
    intersect(circlePath({0, 0}, 10), build().m(6, -20).l(6, 20), Rect(0, 0, 20, 20), spec, 0.01);
    ASSERT_EQ(spec.intersectionCount(), 1) << "only segments meeting the watch box";
    EXPECT_TRUE(pointsNear(spec.intersectionWithIndex(0), {6, 8}, 0.01));

    spec.clearIntersections();
    intersect(BezierPath(), circlePath({0, 0}, 10), std::nullopt, spec, 0.01);
    intersect(build().m(1, 1), circlePath({0, 0}, 10), std::nullopt, spec, 0.01);
    EXPECT_EQ(spec.intersectionCount(), 0);
}

// --- overlap of shapes ---------------------------------------------------------------------------

TEST(PathOverlap, TwoSquares)
{
    const BezierPath a = squareAt(0, 0, 10), b = squareAt(5, 5, 10);
    for (const auto &[r, o] : {std::pair{a, b}, std::pair{b, a}}) {
        const std::optional<BezierPath> overlap = intersectWithPath(r, o);
        ASSERT_TRUE(overlap);
        EXPECT_TRUE(rectsNear(overlap->bounds(), {5, 5, 5, 5}, 1e-9));
        EXPECT_NEAR(pathEnclosedArea(*overlap, WindingRule::NonZero), 25.0, 1e-9);
        EXPECT_EQ(drawnSubpaths(*overlap), 1);
        expectOverlap(r, o, overlap);
    }
}

TEST(PathOverlap, NestedShapesAnswerTheInnerOne)
{
    const BezierPath big = squareAt(0, 0, 100), small = squareAt(20, 30, 10);
    for (const auto &[r, o] : {std::pair{big, small}, std::pair{small, big}}) {
        const std::optional<BezierPath> overlap = intersectWithPath(r, o);
        ASSERT_TRUE(overlap);
        EXPECT_EQ(describe(*overlap), describe(small));
    }
    // A squareAt inside a circle, and one sharing two sides with its container.
    const BezierPath circle = circlePath({0, 0}, 50), inner = squareAt(-30, -30, 60);
    EXPECT_EQ(describe(*intersectWithPath(circle, inner)), describe(inner));
    const std::optional<BezierPath> corner = intersectWithPath(big, squareAt(0, 0, 10));
    ASSERT_TRUE(corner);
    EXPECT_NEAR(pathEnclosedArea(*corner, WindingRule::NonZero), 100.0, 1e-9);
}

TEST(PathOverlap, BoundsContainmentIsNotShapeContainment)
{
    // The squareAt's bounds lie inside the circle's, but its corners poke out.
    const BezierPath circle = circlePath({0, 0}, 50), poking = squareAt(-40, -40, 80);
    const std::optional<BezierPath> overlap = intersectWithPath(poking, circle);
    ASSERT_TRUE(overlap);
    EXPECT_LT(pathEnclosedArea(*overlap, WindingRule::NonZero), 80.0 * 80.0 - 100);
    expectOverlap(poking, circle, overlap);

    // A squareAt in the notch of an L lies within the L's bounds but outside the L.
    const BezierPath ell = build().m(0, 0).l(100, 0).l(100, 20).l(20, 20).l(20, 100).l(0, 100).z();
    EXPECT_FALSE(intersectWithPath(squareAt(50, 50, 20), ell));
    EXPECT_FALSE(intersectWithPath(ell, squareAt(50, 50, 20)));
}

TEST(PathOverlap, CurvedShapesAgainstClosedForms)
{
    // A disc centred on a squareAt's corner overlaps it in a quarter disc.
    const double r = 50;
    const BezierPath disc = circlePath({0, 0}, r), box = squareAt(0, 0, 100);
    const std::optional<BezierPath> quarter = intersectWithPath(box, disc);
    ASSERT_TRUE(quarter);
    EXPECT_NEAR(pathEnclosedArea(*quarter, WindingRule::NonZero), std::numbers::pi * r * r / 4, 0.5);
    EXPECT_TRUE(rectsNear(quarter->bounds(), {0, 0, r, r}, 0.01));
    expectOverlap(box, disc, quarter);

    // Two equal discs whose centres lie one radius apart: the lens has area (2 pi / 3 - sqrt 3 / 2) r^2,
    // and its tips lie at (r/2, +-r sqrt 3 / 2). Curve crossings are found to the cutting
    // flatness of 0.4, which moves the tips by about a tenth of a point.
    const BezierPath other = circlePath({r, 0}, r);
    const std::optional<BezierPath> lens = intersectWithPath(disc, other);
    ASSERT_TRUE(lens);
    const double lensArea = (2 * std::numbers::pi / 3 - std::sqrt(3.0) / 2) * r * r;
    EXPECT_NEAR(pathEnclosedArea(*lens, WindingRule::NonZero), lensArea, lensArea * 2e-3);
    EXPECT_TRUE(rectsNear(lens->bounds(), {0, -r * std::sqrt(3.0) / 2, r, r * std::sqrt(3.0)}, 0.2));
    expectOverlap(disc, other, lens);
}

TEST(PathOverlap, CutsLandWhereTheOutlinesCross)
{
    // A straight quadratic whose control is not at its middle: its parameter runs unevenly, so
    // cutting its pieces as lines would miss the second crossing by 2.5 points.
    const BezierPath band = build().m(0, 0).q(30, 0, 40, 0).l(40, 10).l(0, 10).z();
    const BezierPath box = squareAt(10, -5, 10);
    const std::optional<BezierPath> overlap = intersectWithPath(band, box);
    ASSERT_TRUE(overlap);
    EXPECT_NEAR(pathEnclosedArea(*overlap, WindingRule::NonZero), 50.0, 1e-6);
    EXPECT_TRUE(rectsNear(overlap->bounds(), {10, 0, 10, 5}, 1e-6));
    EXPECT_EQ(drawnSubpaths(*overlap), 1) << describe(*overlap);

    // Nearly tangent circles: the small one pokes 0.16 out of the large one along a shallow
    // sliver, whose crossings the search finds several points away, one on the wrong quarter.
    const BezierPath small = circlePath({0, 0}, 26), large = circlePath({-4, -17}, 43.3);
    for (const auto &[r, o] : {std::pair{small, large}, std::pair{large, small}})
        expectOverlap(r, o, intersectWithPath(r, o), 0.3);
}

TEST(PathOverlap, NoOverlap)
{
    EXPECT_FALSE(intersectWithPath(squareAt(0, 0, 10), squareAt(9.5, 0, 10))) << "bounds overlap by a strip 0.5 wide";
    EXPECT_FALSE(intersectWithPath(squareAt(0, 0, 10), squareAt(20, 0, 10)));
    EXPECT_FALSE(intersectWithPath(squareAt(0, 0, 10), BezierPath()));
    EXPECT_FALSE(intersectWithPath(BezierPath(), squareAt(0, 0, 10)));
    EXPECT_FALSE(intersectWithPath(build().m(5, 5), squareAt(0, 0, 10)));
    // Discs whose bounds overlap in a corner but which stay apart.
    EXPECT_FALSE(intersectWithPath(circlePath({0, 0}, 10), circlePath({16, 16}, 10)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    (void)intersectWithPath(build().m(nan, 0).l(10, nan).l(5, 5).z(), squareAt(0, 0, 10));
}

// Random star-shaped polygons and discs, some with quadratic sides: every overlap holds the
// points inside both shapes and no others.
TEST(PathOverlap, RandomShapesSatisfyTheContainmentPredicate)
{
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto randomShape = [&](Point centre) {
        const int kind = static_cast<int>(unit(rng) * 3);
        if (kind == 0)
            return circlePath(centre, 20 + 30 * unit(rng));
        const int n = 5 + static_cast<int>(unit(rng) * 6);
        BezierPath star;
        const double phase = unit(rng) * 2 * std::numbers::pi;
        for (int k = 0; k < n; ++k) {
            const double a = phase + 2 * std::numbers::pi * k / n;
            const double radius = (k % 2 ? 25 : 45) * (0.8 + 0.4 * unit(rng));
            const Point p{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
            if (k == 0)
                star.moveTo(p);
            else if (kind == 2 && k % 2)
                star.quadraticCurveTo(p, {centre.x + radius * 1.2 * std::cos(a - 0.3),
                                          centre.y + radius * 1.2 * std::sin(a - 0.3)});
            else
                star.lineTo(p);
        }
        star.closePath();
        return star;
    };
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        const BezierPath a = randomShape({0, 0});
        const BezierPath b = randomShape({40 * unit(rng) - 20, 40 * unit(rng) - 20});
        expectOverlap(a, b, intersectWithPath(a, b));
    }
}

// --- sorting and welding pieces ------------------------------------------------------------------

TEST(PathOverlapPieces, SortJudgesEachPieceByItsMidpoint)
{
    const BezierPath box = squareAt(0, 0, 10);
    CLVBezSegmentList segments{segtest::line({-10, 5}, {20, 5}), segtest::line({2, 2}, {8, 8}),
                               segtest::line({20, 20}, {30, 30})};
    segments[0]->addSplit(2.0 / 3);
    segments[0]->addSplit(1.0 / 3);
    CLVBezSegmentList inside, outside;
    bezUnionSortSegments(segments, inside, box, true);
    bezUnionSortSegments(segments, outside, box, false);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_TRUE(pointsNear(inside[0]->start(), {0, 5}, 1e-9));
    EXPECT_TRUE(pointsNear(inside[0]->end(), {10, 5}, 1e-9));
    EXPECT_EQ(inside[1], segments[1]);
    ASSERT_EQ(outside.size(), 3u);
    EXPECT_EQ(outside[2], segments[2]);
}

TEST(PathOverlapPieces, WeldChainsToNearestEnds)
{
    // The four sides of a squareAt, shuffled and some reversed.
    CLVBezSegmentList sides{segtest::line({10, 10}, {10, 0}), segtest::line({0, 0}, {0, 10}),
                            segtest::line({10, 10}, {0, 10}), segtest::line({0, 0}, {10, 0})};
    bool polygon = false, closed = false;
    const std::optional<BezierPath> squareAt = bezWeldSegments(sides, &polygon, &closed);
    ASSERT_TRUE(squareAt);
    EXPECT_TRUE(sides.empty());
    EXPECT_TRUE(polygon);
    EXPECT_TRUE(closed);
    EXPECT_EQ(describe(*squareAt), "M 10 10 L 10 0 L 0 0 L 0 10 Z M 10 10");

    CLVBezSegmentList curved{segtest::quad({0, 0}, {5, 5}, {10, 0}), segtest::line({0, 0.5}, {10, 0.5})};
    ASSERT_TRUE(bezWeldSegments(curved, &polygon, &closed));
    EXPECT_FALSE(polygon) << "a curved first piece";

    CLVBezSegmentList apart{segtest::line({0, 0}, {5, 0}), segtest::line({20, 0}, {25, 0}),
                            segtest::line({5.5, 0}, {0, 0.2})};
    const std::optional<BezierPath> two = bezWeldSegments(apart, &polygon, &closed);
    ASSERT_TRUE(two);
    EXPECT_EQ(describe(*two), "M 0 0 L 5 0 L 0 0.2 M 20 0 L 25 0");
    EXPECT_FALSE(polygon);
    EXPECT_FALSE(closed) << "two chains are never closed";

    CLVBezSegmentList none;
    polygon = closed = true;
    EXPECT_FALSE(bezWeldSegments(none, &polygon, &closed));
    EXPECT_TRUE(polygon && closed) << "flags untouched";
}

} // namespace
} // namespace velloran
