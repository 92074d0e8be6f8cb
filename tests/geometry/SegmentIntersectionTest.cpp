/*
 * Checks the intersection list and the three searches that fill it, first on straight segments,
 * then on curves and degenerate input. Each search runs on a receiver against another segment,
 * with a match limit and a watch box; it appends points to the list it is given and, when asked,
 * notes split fractions on the segments. Points add up in a shared list, so the tests either start
 * a new one or allow for what it already holds. Curve results are compared with closed forms or a
 * brute-force reference, mostly after near-duplicates have been cleaned out.
 */
#include "geometry/CLVBezSegment.h"
#include "geometry/CLVIntersectionSpec.h"

#include "SegmentIntersectionReference.h"
#include "SegmentTestSupport.h"

#include <QString>

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

using namespace segtest;

// Spans -1000 to 1000 on both axes, well beyond the finite shapes searched with it, so it prunes
// none of them.
const Rect kEverywhere(-1000, -1000, 2000, 2000);

// --- the intersection list -------------------------------------------------------------------

TEST(IntersectionSpec, GrowsAsPointsArrive)
{
    CLVIntersectionSpec spec;
    EXPECT_EQ(spec.intersectionCapacity(), 32);
    for (int i = 0; i < 40; ++i)
        spec.addIntersection({double(i), 1});
    EXPECT_EQ(spec.intersectionCount(), 40);
    EXPECT_EQ(spec.intersectionCapacity(), 64);
    EXPECT_EQ(spec.intersectionWithIndex(39), Point(39, 1));
    EXPECT_EQ(spec.intersectionWithIndex(64), kZeroPoint) << "beyond the storage";
    EXPECT_EQ(spec.intersectionWithIndex(-1), kZeroPoint);

    // Index 100 lies past the 64 slots, so the write itself has to grow the storage.
    spec.setIntersection({7, 7}, 100);
    EXPECT_EQ(spec.intersectionCapacity(), 128);
    EXPECT_EQ(spec.intersectionCount(), 40) << "storing does not count";
    EXPECT_EQ(spec.intersectionWithIndex(100), Point(7, 7));

    spec.clearIntersections();
    EXPECT_EQ(spec.intersectionCount(), 0);
    // Index 5 held (5, 1) before the clear; it must now read as the zero point although its slot
    // still exists.
    EXPECT_EQ(spec.intersectionWithIndex(5), kZeroPoint);
    EXPECT_EQ(spec.intersectionCapacity(), 128) << "storage only grows";

    spec.setIntersectionCount(300);
    EXPECT_GE(spec.intersectionCapacity(), 300);
    spec.clearIntersections();
    spec.setIntersectionCount(-4);
    EXPECT_EQ(spec.intersectionCount(), 0);
}

TEST(IntersectionSpec, RemovesSwapsAndCopies)
{
    CLVIntersectionSpec spec;
    for (double x : {0.0, 1.0, 2.0, 3.0})
        spec.addIntersection({x, 0});
    // Removing index 1 closes the gap and leaves x = 0, 2, 3. Index 7 is outside the list and
    // changes nothing.
    spec.clearIntersectionAtIndex(1);
    spec.clearIntersectionAtIndex(7);
    ASSERT_EQ(spec.intersectionCount(), 3);
    EXPECT_EQ(spec.intersectionWithIndex(1), Point(2, 0));
    spec.swapIndex(0, 2);
    EXPECT_EQ(spec.intersectionWithIndex(0), Point(3, 0));
    spec.swapIndex(0, 1000); // outside: nothing
    const CLVIntersectionSpec copy(spec);
    EXPECT_EQ(copy.intersectionCount(), 3);
    EXPECT_EQ(copy.intersectionWithIndex(2), Point(0, 0));
}

TEST(IntersectionSpec, DuplicatesAreMeasuredFromKeptPoints)
{
    CLVIntersectionSpec spec;
    // 0.03 is dropped as a duplicate of 0, but 0.06 stays because it is measured from the kept 0,
    // not from the dropped 0.03. The second 0 is dropped although the last kept point is 0.06, so
    // every kept point counts, not just the latest. 5.049 falls to 5, which puts the tolerance
    // between 0.049 and 0.06.
    for (double x : {0.0, 0.03, 0.06, 0.0, 5.0, 5.049})
        spec.addIntersection({x, 0});
    spec.cleanDupicates();
    ASSERT_EQ(spec.intersectionCount(), 3);
    EXPECT_EQ(spec.intersectionWithIndex(0), Point(0, 0));
    EXPECT_EQ(spec.intersectionWithIndex(1), Point(0.06, 0));
    EXPECT_EQ(spec.intersectionWithIndex(2), Point(5, 0));
}

TEST(IntersectionSpec, SortsByDistance)
{
    CLVIntersectionSpec spec;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (Point p : {Point{5, 0}, Point{nan, 0}, Point{-1, 0}, Point{3, 4}, Point{0, 2}})
        spec.addIntersection(p);
    // The distances are 5, NaN, 1, 5 and 2. The two points at 5 tie, so their order is not
    // checked. NaN compares false with everything, so the sort has to place it explicitly.
    spec.sortByDistanceFrom({0, 0});
    EXPECT_EQ(spec.intersectionWithIndex(0), Point(-1, 0));
    EXPECT_EQ(spec.intersectionWithIndex(1), Point(0, 2));
    EXPECT_TRUE(std::isnan(spec.intersectionWithIndex(4).x)) << "what cannot be measured goes last";
}

TEST(IntersectionSpec, DescriptionIsLocaleFree)
{
    CLVIntersectionSpec spec;
    spec.addIntersection({12.34, -5});
    spec.addIntersection({1234.56, 0.04});
    // Each coordinate is padded to six characters with one decimal, so 1234.6 fills its field and
    // 0.04 shows as 0.0. A decimal comma or digit grouping from the locale would break the match.
    EXPECT_EQ(spec.description(), QStringLiteral("Intersection Spec with 2 intersections\n"
                                                 "intersection 0:   12.3   -5.0\n"
                                                 "intersection 1: 1234.6    0.0\n"));
}

// --- straight segments -----------------------------------------------------------------------

enum class Variant { Plain, CrossOver, Combine };

// Returns the list's whole count, including points it held before the call, so callers pass an
// empty list. Split recording is always on.
Index crossingsOf(Variant variant, CLVBezSegment &a, CLVBezSegment &b, CLVIntersectionSpec &spec,
                  bool blockEndStart = false, double limit = 0.1)
{
    switch (variant) {
    case Variant::Plain:
        a.findIntersections(b, limit, kEverywhere, spec, blockEndStart, true);
        break;
    case Variant::CrossOver:
        a.findCrossOverIntersections(b, limit, kEverywhere, spec, blockEndStart, true);
        break;
    case Variant::Combine:
        a.findCombineIntersections(b, limit, kEverywhere, spec, blockEndStart, true);
        break;
    }
    return spec.intersectionCount();
}

// The receiver a is always (0, 0) to (10, 0). The plain search accepts a crossing with the other
// segment's extended line, but not one at the receiver's very end. The crossover search needs the
// other segment to reach the receiver, and the combine search also accepts a miss as small as
// 0.0005.
TEST(SegmentIntersection, StraightVariantsDifferAtTheEnds)
{
    struct Row {
        const char *name;
        Point a0, a1, b0, b1;
        Index plain, crossOver, combine;
        Point where;
    } rows[] = {
        {"crossing in the middles", {0, 0}, {10, 0}, {5, -5}, {5, 5}, 1, 1, 1, {5, 0}},
        {"other ends short of the receiver", {0, 0}, {10, 0}, {5, 1}, {5, 5}, 1, 0, 0, {5, 0}},
        {"crossing at tA = 0.0005", {0, 0}, {10, 0}, {0.005, -1}, {0.005, 1}, 0, 1, 1, {0, 0}},
        {"crossing just past the other's end", {0, 0}, {10, 0}, {5, -1}, {5, -0.0005}, 1, 0, 1, {5, 0}},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, 0, 0, 0, {}},
        {"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, 0, 0, 0, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        for (Variant v : {Variant::Plain, Variant::CrossOver, Variant::Combine}) {
            // New segments for each variant, because the searches record split fractions on them.
            auto a = line(row.a0, row.a1), b = line(row.b0, row.b1);
            CLVIntersectionSpec spec;
            const Index expected = v == Variant::Plain ? row.plain : v == Variant::CrossOver ? row.crossOver : row.combine;
            ASSERT_EQ(crossingsOf(v, *a, *b, spec), expected) << "variant " << int(v);
            // The crossover search reports the receiver's end (0, 0) itself for the crossing at
            // (0.005, 0). The combine search's point in that row is left unchecked.
            if (expected == 1 && !(v == Variant::Combine && row.where == Point{0, 0})) {
                expectPointNear(spec.intersectionWithIndex(0), row.where, 1e-9);
            }
        }
    }
}

TEST(SegmentIntersection, StraightCrossingRecordsSplitFractions)
{
    auto a = line({0, 0}, {10, 0}), b = line({4, -2}, {4, 8});
    CLVIntersectionSpec spec;
    a->findIntersections(*b, 0.1, std::nullopt, spec, false, true);
    // The crossing is (4, 0): 4 of 10 units along a gives 0.4, and 2 of 10 units along b, which
    // starts at y = -2, gives 0.2.
    EXPECT_EQ(a->splitFractionsAlong(), std::vector<double>{0.4});
    ASSERT_EQ(b->splitFractionsAlong().size(), 1u);
    EXPECT_NEAR(b->splitFractionsAlong()[0], 0.2, 1e-12);

    // The crossover variant cuts only the receiver; without loadSplits nothing is recorded.
    auto c = line({0, 0}, {10, 0}), d = line({4, -2}, {4, 8});
    c->findCrossOverIntersections(*d, 0.1, kEverywhere, spec, false, true);
    EXPECT_EQ(c->splitFractionsAlong().size(), 1u);
    EXPECT_TRUE(d->splitFractionsAlong().empty());
    auto e = line({0, 0}, {10, 0}), f = line({4, -2}, {4, 8});
    e->findIntersections(*f, 0.1, std::nullopt, spec, false, false);
    EXPECT_TRUE(e->splitFractionsAlong().empty() && f->splitFractionsAlong().empty());
}

TEST(SegmentIntersection, EndPointTouches)
{
    // Consecutive segments of one path: the shared vertex.
    for (Variant v : {Variant::CrossOver, Variant::Combine}) {
        auto a = line({0, 0}, {10, 0}), b = line({10, 0}, {10, 10});
        CLVIntersectionSpec spec;
        // The shared vertex may be reported more than once, so the exact count is taken only after
        // cleaning.
        EXPECT_GE(crossingsOf(v, *a, *b, spec), 1) << int(v);
        expectPointNear(spec.intersectionWithIndex(0), {10, 0}, 1e-12);
        spec.cleanDupicates();
        EXPECT_EQ(spec.intersectionCount(), 1);
        EXPECT_EQ(a->splitFractionsAlong().front(), 1.0);
        if (v == Variant::Combine) {
            EXPECT_EQ(b->splitFractionsAlong().front(), 0.0);
        }

        auto c = line({0, 0}, {10, 0}), d = line({10, 0}, {10, 10});
        CLVIntersectionSpec blocked;
        EXPECT_EQ(crossingsOf(v, *c, *d, blocked, true), 0) << "block-end-start drops the vertex";
        EXPECT_TRUE(c->splitFractionsAlong().empty());
    }
    // A crossing that only the other's extended line makes is no touch.
    auto a = line({0, 0}, {10, 0}), b = line({0, 5}, {0, 10});
    // The line through b would meet a at (0, 0), which is a's own start, but b itself begins 5
    // units away.
    CLVIntersectionSpec spec;
    EXPECT_EQ(crossingsOf(Variant::CrossOver, *a, *b, spec), 0);
}

TEST(SegmentIntersection, WatchBoxLimitsTheSearch)
{
    auto a = line({0, 0}, {10, 0}), b = line({5, -5}, {5, 5});
    CLVIntersectionSpec spec;
    a->findIntersections(*b, 0.1, Rect(20, 20, 5, 5), spec, false, false);
    EXPECT_EQ(spec.intersectionCount(), 0);
    // The crossover and combine variants count a box that only touches the quick bounds.
    const Rect touching(5.5, 0.5, 3, 3);
    a->findIntersections(*b, 0.1, touching, spec, false, false);
    EXPECT_EQ(spec.intersectionCount(), 0);
    a->findCrossOverIntersections(*b, 0.1, touching, spec, false, false);
    EXPECT_EQ(spec.intersectionCount(), 1);

    // In a curved search the box also prunes the pieces: only the crossing inside it is found.
    auto wave = cubic({0, 0}, {33, 100}, {66, -100}, {100, 0});
    // The wave meets y = 5 twice, near x = 1.7 and x = 46.3. Only the second lies in the box,
    // which spans x from 40 to 60.
    auto axis = line({-10, 5}, {110, 5});
    CLVIntersectionSpec boxed;
    wave->findIntersections(*axis, 0.05, Rect(40, 0, 20, 10), boxed, false, false);
    boxed.cleanDupicates();
    ASSERT_EQ(boxed.intersectionCount(), 1);
    EXPECT_TRUE(rectContainsPoint(Rect(40, 0, 20, 10), boxed.intersectionWithIndex(0)));
}

// --- curves ----------------------------------------------------------------------------------

TEST(SegmentIntersection, DepthFollowsFlatness)
{
    // Second differences of this cubic: (C2 - 2 C1 + P0) = (0, -8) and (P3 - 2 C2 + C1) = (0, 8).
    const auto c = cubic({0, 0}, {0, 4}, {0, 0}, {0, 4});
    // The largest second difference is 8, so a limit of 2 gives a ratio of 4 and depth 2, while a
    // limit of 8 gives a ratio of 1 and no subdivision.
    EXPECT_EQ(c->intersectionDepthWithMatchLimit(2), 2) << "m = 4 x limit";
    EXPECT_EQ(c->intersectionDepthWithMatchLimit(8), 0) << "m = limit";
    EXPECT_EQ(c->intersectionDepthWithMatchLimit(0), 0);
    EXPECT_EQ(line({0, 0}, {100, 100})->intersectionDepthWithMatchLimit(0.001), 0);
    EXPECT_EQ(cubic({0, 0}, {1e9, 0}, {-1e9, 0}, {1, 0})->intersectionDepthWithMatchLimit(0.1), 12);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity ends at the cap of 12 and NaN at 0, so neither can start an unbounded search.
    EXPECT_EQ(cubic({0, 0}, {inf, 0}, {0, 0}, {1, 0})->intersectionDepthWithMatchLimit(0.1), 12);
    EXPECT_EQ(cubic({0, 0}, {nan, 0}, {0, 0}, {1, 0})->intersectionDepthWithMatchLimit(0.1), 0);
    EXPECT_EQ(quad({0, 0}, {0, 8}, {0, 0})->intersectionDepthWithMatchLimit(2), 2);
}

TEST(SegmentIntersection, CubicCrossesALineThreeTimes)
{
    auto wave = cubic({0, -20}, {33, 100}, {66, -100}, {100, 30});
    auto axis = line({-10, 5}, {110, 5});
    CLVIntersectionSpec spec;
    wave->findIntersections(*axis, 0.05, std::nullopt, spec, false, true);
    spec.cleanDupicates();
    ASSERT_EQ(spec.intersectionCount(), 3);
    const std::vector<ReferenceCrossing> reference = referenceCrossings(*wave, *axis);
    ASSERT_EQ(reference.size(), 3u);
    // Matched by distance, not by index, since the two lists need not be in the same order.
    for (const ReferenceCrossing &r : reference) {
        double nearest = 1e9;
        for (Index k = 0; k < 3; ++k)
            nearest = std::min(nearest, distance(r.point, spec.intersectionWithIndex(k)));
        EXPECT_LT(nearest, 0.05);
    }
    // The recorded fractions name the same points on both segments.
    ASSERT_GE(wave->splitFractionsAlong().size(), 3u);
    // Entry k on both segments must belong to the same crossing, so the two lists have to grow in
    // step. Cleaning the point list does not touch them, so they may hold more than three entries.
    for (std::size_t k = 0; k < wave->splitFractionsAlong().size(); ++k)
        EXPECT_LT(distance(wave->evalAtPercentAlong(wave->splitFractionsAlong()[k]),
                           axis->evalAtPercentAlong(axis->splitFractionsAlong()[k])),
                  0.05);
}

TEST(SegmentIntersection, CircleMeetsLineAtTheClosedForm)
{
    // A line y = 30 across a circle of radius 100 made of four quarter arcs meets it at
    // x = +-sqrt(100^2 - 30^2).
    const double x = std::sqrt(100.0 * 100.0 - 30.0 * 30.0);
    auto chord = line({-200, 30}, {200, 30});
    CLVIntersectionSpec spec;
    for (int quarter = 0; quarter < 4; ++quarter) {
        auto arc = quarterArc({0, 0}, 100, quarter * std::numbers::pi / 2);
        arc->findIntersections(*chord, 0.01, std::nullopt, spec, false, false);
    }
    spec.cleanDupicates();
    // Measured from the chord's left end, the crossing at about x = -95.39 comes first and the one
    // at 95.39 second.
    spec.sortByDistanceFrom({-200, 30});
    ASSERT_EQ(spec.intersectionCount(), 2);
    // The cubic arcs are off the circle by up to 0.028 radially, about 0.03 along the line.
    expectPointNear(spec.intersectionWithIndex(0), {-x, 30}, 0.04);
    expectPointNear(spec.intersectionWithIndex(1), {x, 30}, 0.04);
}

TEST(SegmentIntersection, QuadraticMeetsLine)
{
    // y = 2 t (1 - t) 100 = 25 at t = (1 +- sqrt(0.5)) / 2.
    auto q = quad({0, 0}, {50, 100}, {100, 0});
    auto horizontal = line({-10, 25}, {110, 25});
    CLVIntersectionSpec spec;
    q->findIntersections(*horizontal, 0.01, std::nullopt, spec, false, true);
    spec.cleanDupicates();
    ASSERT_EQ(spec.intersectionCount(), 2);
    spec.sortByDistanceFrom({0, 0});
    // The x coordinate of this curve is exactly 100 t, so the crossings lie at about x = 14.64 and
    // 85.36.
    const double t = (1 - std::sqrt(0.5)) / 2;
    expectPointNear(spec.intersectionWithIndex(0), {100 * t, 25}, 0.02);
    expectPointNear(spec.intersectionWithIndex(1), {100 * (1 - t), 25}, 0.02);
}

TEST(SegmentIntersection, RandomCubicPairsMatchBruteForce)
{
    RandomCubics random(424242);
    int crossings = 0;
    for (int i = 0; i < 60; ++i) {
        auto a = random.next(), b = random.next();
        SCOPED_TRACE(i);
        CLVIntersectionSpec spec;
        a->findIntersections(*b, 0.1, std::nullopt, spec, false, true);
        spec.cleanDupicates();
        const std::vector<ReferenceCrossing> reference = referenceCrossings(*a, *b);
        crossings += static_cast<int>(reference.size());
        // Every reported point lies on both curves...
        for (Index k = 0; k < spec.intersectionCount(); ++k)
            EXPECT_LT(referenceNearest(*b, spec.intersectionWithIndex(k)).distance, 0.1);
        // ...and every clean crossing of the reference is reported.
        for (const ReferenceCrossing &r : reference) {
            // Below about 5.7 degrees the curves run nearly parallel, and a tiny error in either
            // one moves the crossing far along both.
            if (r.sine < 0.1)
                continue;
            double nearest = 1e9;
            for (Index k = 0; k < spec.intersectionCount(); ++k)
                nearest = std::min(nearest, distance(r.point, spec.intersectionWithIndex(k)));
            // Wider than the search limit of 0.1, because cleaning may have dropped the closest
            // point in favour of an earlier one nearby.
            EXPECT_LT(nearest, 0.15) << "missed crossing at " << r.point.x << ", " << r.point.y;
        }
    }
    EXPECT_GT(crossings, 20) << "the sample must hold crossings to test";
}

TEST(SegmentIntersection, ConsecutiveCurvesWithBlockEndStart)
{
    auto a = cubic({0, 0}, {30, 40}, {70, 40}, {100, 0});
    auto b = cubic({100, 0}, {130, -40}, {170, -40}, {200, 0});
    CLVIntersectionSpec spec;
    // The curves share only (100, 0), where their tangents agree as well. Blocking the
    // end-to-start vertex must therefore leave nothing, and the list stays empty for the crossover
    // search below.
    a->findIntersections(*b, 0.05, std::nullopt, spec, true, true);
    EXPECT_EQ(spec.intersectionCount(), 0);
    a->findCrossOverIntersections(*b, 0.05, kEverywhere, spec, false, false);
    spec.cleanDupicates();
    EXPECT_EQ(spec.intersectionCount(), 1);
}

TEST(SegmentIntersection, DegenerateInputFindsNothingAndStops)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // All three searches append to one list, so a result of 0 means that none of them found
    // anything.
    const auto search = [](CLVBezSegmentPtr a, CLVBezSegmentPtr b, double limit = 0.001) {
        CLVIntersectionSpec spec;
        a->findIntersections(*b, limit, std::nullopt, spec, false, true);
        a->findCrossOverIntersections(*b, limit, kEverywhere, spec, false, true);
        a->findCombineIntersections(*b, limit, kEverywhere, spec, false, true);
        return spec.intersectionCount();
    };
    const auto wave = [] { return cubic({0, 0}, {33, 100}, {66, -100}, {100, 0}); };
    EXPECT_EQ(search(cubic({0, 0}, {nan, 1}, {2, 2}, {3, 0}), wave()), 0);
    EXPECT_EQ(search(cubic({0, 0}, {inf, 1}, {2, 2}, {3, 0}), wave()), 0);
    EXPECT_EQ(search(line({nan, nan}, {1, 1}), line({0, 1}, {1, 0})), 0);
    // The point lies off the wave, which passes close to y = 0 where x is near 50, so no crossing
    // is lost here.
    EXPECT_EQ(search(cubic({50, 50}, {50, 50}, {50, 50}, {50, 50}), wave()), 0) << "a curve that is a point";

    // The same curve twice: the search ends, bounded by its pair room.
    auto a = wave(), b = wave();
    CLVIntersectionSpec spec;
    a->findIntersections(*b, 1e-9, std::nullopt, spec, false, true);
    // Coinciding curves have no definite number of crossings, so only the upper bound is checked.
    EXPECT_LE(spec.intersectionCount(), kIntersectionMaxPairs);

    // Parallel curves a hair apart, in a region smaller than the widening of quick bounds:
    // every piece meets every other, and only the visit budget ends the search.
    auto tiny = cubic({0, 0}, {0.1, 0.3}, {0.2, -0.3}, {0.3, 0});
    auto shifted = cubic({0, 0.001}, {0.1, 0.301}, {0.2, -0.299}, {0.3, 0.001});
    CLVIntersectionSpec none;
    tiny->findIntersections(*shifted, 1e-9, std::nullopt, none, false, false);
    // Both curves have x = 0.3 t, so at equal x they are always 0.001 apart in y and cannot cross.
    // Any point reported would be false.
    EXPECT_EQ(none.intersectionCount(), 0);
}

} // namespace
} // namespace velloran
