/*
 * The tests run pairs of rectangles, ovals and compound outlines through union, difference and
 * intersection, and judge each result as a region rather than by its element list. One helper
 * supplies the watch box and gap, and a test then counts the drawn subpaths and probes points
 * known to lie inside or outside. Where a result may hold nested outlines, it is copied and set to
 * even-odd before it is probed, because the winding rule decides whether an inner outline is a
 * hole. The last test checks the overlap predicates on their own, without building a path.
 */
#include "geometry/PathCombine.h"

#include "geometry/PathQueries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velloran {
namespace {

constexpr double kGap = 6.0;

// The watch box is worked out from both bounds on each call, so a test varies just the shapes and
// the operation.
CombineResult combine(const BezierPath &a, const BezierPath &b, CombineKeep keep)
{
    return combineOutlines(a, b, keep, combineWatchBox(a.bounds(), b.bounds()), kGap);
}

// Subpaths with something drawn in them.
int subpaths(const BezierPath &path)
{
    // A move-to counts when the element after it draws. Closing a path appends a new move-to, so a
    // closed square reads M L L L Z M and still counts as 1: the trailing move-to has no successor
    // and the loop stops before it.
    int count = 0;
    for (Index i = 0; i + 1 < path.elementCount(); ++i) {
        const PathElement next = path.elementAt(i + 1);
        count += path.elementAt(i) == PathElement::MoveTo && next != PathElement::MoveTo && next != PathElement::ClosePath;
    }
    return count;
}

bool hasCurve(const BezierPath &path)
{
    for (Index i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) == PathElement::CurveTo)
            return true;
    }
    return false;
}

// One row per operation; the four flags are the answers containsPoint must give at the probes.
struct RegionCase {
    const char *name;
    CombineKeep keep;
    // Probes: inside A only, inside B only, in both, in neither.
    bool aOnly, bOnly, both, neither;
};

// Two squares overlapping at a corner; the result's region under the even-odd rule, as the
// canvas gives the result graphic.
TEST(PathCombine, SquaresGiveTheRegionOfEachOperation)
{
    // A covers 0 to 100 and B 50 to 150 on both axes, so they share the square from 50 to 100. The
    // probes (125, 25) and (25, 125) lie within the joint bounds but in neither square, so a
    // result that merely filled the bounding box would fail.
    const BezierPath a = BezierPath::withRect({0, 0, 100, 100});
    const BezierPath b = BezierPath::withRect({50, 50, 100, 100});
    const RegionCase cases[] = {
        {"union", kCombineUnion, true, true, true, false},
        {"difference", kCombineDifference, true, false, false, false},
        {"intersection", kCombineIntersection, false, false, true, false},
    };
    for (const RegionCase &c : cases) {
        SCOPED_TRACE(c.name);
        CombineResult result = combine(a, b, c.keep);
        // The path is optional, so the test has to stop here before the dereferences below.
        ASSERT_TRUE(result.path);
        EXPECT_TRUE(result.straight);
        EXPECT_TRUE(result.closed);
        EXPECT_EQ(subpaths(*result.path), 1);
        BezierPath path = *result.path;
        path.setWindingRule(WindingRule::EvenOdd);
        EXPECT_EQ(path.containsPoint({25, 25}), c.aOnly);
        EXPECT_EQ(path.containsPoint({125, 125}), c.bOnly);
        EXPECT_EQ(path.containsPoint({75, 75}), c.both);
        EXPECT_EQ(path.containsPoint({125, 25}), c.neither);
        EXPECT_EQ(path.containsPoint({25, 125}), c.neither);
    }
}

TEST(PathCombine, SharedEdgeIsDroppedFromAUnionAndKeptByADifference)
{
    // Side by side, sharing the edge x = 50 from y = 0 to 50.
    const BezierPath a = BezierPath::withRect({0, 0, 50, 50});
    // B is taller than A, so the shared edge is the whole right side of A but just part of B's
    // left side. The probe (25, 70) is below A and left of B, and must stay outside.
    const BezierPath b = BezierPath::withRect({50, 0, 50, 80});
    CombineResult united = combine(a, b, kCombineUnion);
    ASSERT_TRUE(united.path);
    EXPECT_TRUE(united.closed);
    BezierPath path = *united.path;
    path.setWindingRule(WindingRule::EvenOdd);
    EXPECT_TRUE(path.containsPoint({49, 25}));
    EXPECT_TRUE(path.containsPoint({51, 25}));
    EXPECT_TRUE(path.containsPoint({75, 70}));
    EXPECT_FALSE(path.containsPoint({25, 70}));
    // No vertex inside the united region: the shared edge went.
    for (Index i = 0; i < path.elementCount(); ++i) {
        // A close-path carries no points, so there is no vertex to read from it.
        if (path.elementAt(i) == PathElement::ClosePath)
            continue;
        Point p[3];
        path.elementAt(i, p);
        // The window stays one unit inside the 100 by 50 strip, so vertices on its rim, such as
        // (50, 0) or (50, 50), are accepted.
        EXPECT_FALSE(p[0].x > 1 && p[0].x < 99 && p[0].y > 1 && p[0].y < 49) << p[0].x << "," << p[0].y;
    }
}

TEST(PathCombine, HeldShapeGivesBothOutlinesAndAHoleUnderEvenOdd)
{
    // The oval spans 50 to 90 and never meets the square's edges. With no crossings both
    // operations return the two outlines, and (70, 70), enclosed twice, is outside under even-odd.
    const BezierPath outer = BezierPath::withRect({0, 0, 200, 200});
    const BezierPath inner = BezierPath::withOval({50, 50, 40, 40});
    for (CombineKeep keep : {kCombineUnion, kCombineDifference}) {
        CombineResult result = combine(outer, inner, keep);
        ASSERT_TRUE(result.path);
        EXPECT_EQ(subpaths(*result.path), 2);
        BezierPath path = *result.path;
        path.setWindingRule(WindingRule::EvenOdd);
        EXPECT_FALSE(path.containsPoint({70, 70}));
        EXPECT_TRUE(path.containsPoint({150, 150}));
    }
    EXPECT_TRUE(combineCanDifference(outer, outer.bounds(), inner, inner.bounds()));
}

TEST(PathCombine, CirclesKeepTheirCurves)
{
    // The radii are 50 and the centres (50, 50) and (110, 50), so the circles cross at x = 80, 40
    // above and below the centre line. The notch therefore reaches y = 10, which leaves (80, 2)
    // outside.
    const BezierPath a = BezierPath::withOval({0, 0, 100, 100});
    const BezierPath b = BezierPath::withOval({60, 0, 100, 100});
    CombineResult result = combine(a, b, kCombineUnion);
    ASSERT_TRUE(result.path);
    EXPECT_FALSE(result.straight);
    EXPECT_EQ(subpaths(*result.path), 1);
    EXPECT_TRUE(hasCurve(*result.path));
    BezierPath path = *result.path;
    path.setWindingRule(WindingRule::EvenOdd);
    EXPECT_TRUE(path.containsPoint({80, 50}));
    EXPECT_TRUE(path.containsPoint({10, 50}));
    EXPECT_TRUE(path.containsPoint({150, 50}));
    EXPECT_FALSE(path.containsPoint({80, 2}));

    CombineResult both = combine(a, b, kCombineIntersection);
    ASSERT_TRUE(both.path);
    BezierPath lens = *both.path;
    EXPECT_TRUE(lens.containsPoint({80, 50}));
    EXPECT_FALSE(lens.containsPoint({30, 50}));
    // The lens runs from B's left edge at 60 to A's right edge at 100.
    EXPECT_NEAR(lens.bounds().minX(), 60, 0.5);
    EXPECT_NEAR(lens.bounds().minX() + lens.bounds().width(), 100, 0.5);
}

TEST(PathCombine, UnionDropsANonZeroOutlinesInnerEdgesOnly)
{
    // A square holding a smaller square drawn the same way round: under the non-zero rule the
    // inner edges have the shape's interior on both sides and are no boundary of the union;
    // under even-odd they bound a hole and stay.
    const BezierPath b = BezierPath::withRect({50, 10, 40, 20});
    for (WindingRule rule : {WindingRule::NonZero, WindingRule::EvenOdd}) {
        BezierPath a = BezierPath::withRect({0, 0, 60, 60});
        a.appendPath(BezierPath::withRect({10, 10, 30, 30}));
        a.setWindingRule(rule);
        CombineResult result = combine(a, b, kCombineUnion);
        ASSERT_TRUE(result.path);
        EXPECT_EQ(subpaths(*result.path), rule == WindingRule::NonZero ? 1 : 2);
        BezierPath path = *result.path;
        path.setWindingRule(WindingRule::EvenOdd);
        EXPECT_EQ(path.containsPoint({25, 25}), rule == WindingRule::NonZero);
        EXPECT_TRUE(path.containsPoint({80, 20}));
        EXPECT_TRUE(path.containsPoint({5, 5}));
    }
}

TEST(PathCombine, EqualShapesUniteIntoOneAndLeaveNoDifference)
{
    const BezierPath a = BezierPath::withRect({0, 0, 100, 100});
    const BezierPath b = BezierPath::withRect({0, 0, 100, 100});
    // When nothing remains the result holds no path at all, so callers must test for one before
    // using it.
    EXPECT_FALSE(combine(a, b, kCombineDifference).path.has_value());
    CombineResult united = combine(a, b, kCombineUnion);
    ASSERT_TRUE(united.path);
    EXPECT_EQ(subpaths(*united.path), 1);
    EXPECT_TRUE(united.path->containsPoint({50, 50}));
}

TEST(PathCombine, DifferenceNeedsMoreThanEightTenthsOfOverlap)
{
    const BezierPath a = BezierPath::withRect({0, 0, 100, 100});
    // A ends at x = 100, so the overlap is 100 - x wide: 99.2 leaves about 0.8 and is refused,
    // 99.0 leaves 1.0 and is accepted. The height of 50 is ample in each row, so the width
    // decides.
    const struct {
        double x;
        bool can;
    } cases[] = {{99.2, false}, {99.0, true}, {99.25, false}, {50, true}};
    for (const auto &c : cases) {
        const BezierPath b = BezierPath::withRect({c.x, 20, 50, 50});
        EXPECT_EQ(combineCanDifference(a, a.bounds(), b, b.bounds()), c.can) << c.x;
    }
    const BezierPath apart = BezierPath::withRect({300, 300, 10, 10});
    EXPECT_FALSE(combineCanDifference(a, a.bounds(), apart, apart.bounds()));
    EXPECT_FALSE(combineBoundsOverlap(a.bounds(), apart.bounds()));
    // A gap of 0.00005 between the edges still counts as overlap, so the bounds test has a small
    // tolerance.
    EXPECT_TRUE(combineBoundsOverlap(a.bounds(), Rect{100.00005, 0, 10, 10}));
}

} // namespace
} // namespace velloran
