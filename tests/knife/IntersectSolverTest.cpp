// The knife-line solver: knife kinds, refusals, the dip search, the knife's extent, closing
// segments and the even cut.
#include "model/knife/CLVIntersect.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

BezierPath solverKnife(Point from, Point to)
{
    BezierPath knife;
    knife.moveTo(from);
    knife.lineTo(to);
    return knife;
}

// The first point finds the path empty and becomes the move-to. A list of one point therefore
// gives a path without any segment, which the refusal test uses.
BezierPath solverPolyline(std::initializer_list<Point> points)
{
    BezierPath path;
    for (const Point p : points) {
        if (path.isEmpty())
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

// The kind is settled by setting the line alone, before any path is seen. An oblique knife answers
// false to both questions, and a failure prints the x of the knife's far end to tell the cases
// apart.
TEST(IntersectSolver, KnifeKindsFollowTheirEnds)
{
    struct Case {
        Point from, to;
        bool vertical, horizontal;
    };
    const Case cases[] = {
        {{10, 0}, {10.0005, 100}, true, false}, // under 0.001 apart in x, long in y
        {{10, 0}, {10.01, 100}, true, false},   // slope 10000
        {{10, 0}, {10.05, 100}, false, false},  // slope 2000: oblique
        {{0, 5}, {100, 5.0009}, false, true},
    };
    for (const Case &c : cases) {
        CLVIntersect solver;
        solver.setIntersectLine(solverKnife(c.from, c.to));
        EXPECT_EQ(solver.verticalKnifeLine(), c.vertical) << c.to.x;
        EXPECT_EQ(solver.horizontalKnifeLine(), c.horizontal) << c.to.x;
    }
}

TEST(IntersectSolver, FindsCrossingsOfEachKnifeKindOnLinesAndCurves)
{
    BezierPath curve;
    curve.moveTo({0, 0});
    curve.curveTo({100, 100}, {0, 80}, {40, 100});
    const BezierPath line = solverPolyline({{0, 50}, {100, 30}});
    struct Case {
        Point from, to;
    };
    // A nearly vertical knife at x = 30, a horizontal one at y = 45 and an oblique one along x + y
    // = 100. On the straight path y = 50 - 0.2 x they meet it at (30, 44), (25, 45) and (62.5,
    // 37.5).
    const Case knives[] = {{{30, -10}, {30.0002, 120}}, {{-10, 45}, {120, 45}}, {{-10, 110}, {110, -10}}};
    for (const BezierPath *path : std::initializer_list<const BezierPath *>{&curve, &line}) {
        for (const Case &k : knives) {
            CLVIntersect solver;
            solver.setIntersectLine(solverKnife(k.from, k.to));
            ASSERT_EQ(solver.intersectsWithPath(*path, 0), IntersectResult::CrossingFound) << k.to.x;
            const Point p = solver.intersection();
            // On the knife line, within the solver's tolerance...
            const double cross = (k.to.x - k.from.x) * (p.y - k.from.y) - (k.to.y - k.from.y) * (p.x - k.from.x);
            EXPECT_LT(std::fabs(cross) / std::hypot(k.to.x - k.from.x, k.to.y - k.from.y), 0.06);
            // ...and on the segment at the parameter answered.
            EXPECT_DOUBLE_EQ(solver.xOfCurveAtU(solver.uCut()), p.x);
            EXPECT_DOUBLE_EQ(solver.yOfCurveAtU(solver.uCut()), p.y);
        }
    }
}

TEST(IntersectSolver, RefusesSegmentsAtKnifeEndsAndDegenerateOnes)
{
    CLVIntersect solver;
    solver.setIntersectLine(solverKnife({50, -10}, {50, 10}));
    // The knife stands at x = 50 from y = -10 to y = 10. This segment ends exactly on one knife
    // end and the next one starts on the other; both are refused and not reported as crossings.
    EXPECT_EQ(solver.intersectsWithPath(solverPolyline({{0, 0}, {50, 10}}), 0), IntersectResult::SegmentRefused);
    EXPECT_EQ(solver.intersectsWithPath(solverPolyline({{50, -10}, {60, 0}}), 0), IntersectResult::SegmentRefused);
    EXPECT_EQ(solver.intersectsWithPath(solverPolyline({{40, 0}, {40, 0}}), 0), IntersectResult::SegmentRefused);
    // The path has two elements and so only segment 0. Index 1 has no following element, and a
    // negative index is refused in the same way.
    EXPECT_EQ(solver.intersectsWithPath(solverPolyline({{40, 0}, {60, 0}}), 1), IntersectResult::SegmentRefused);
    EXPECT_EQ(solver.intersectsWithPath(solverPolyline({{40, 0}, {60, 0}}), -1), IntersectResult::SegmentRefused);
    EXPECT_EQ(solver.segmentIntersectWithPath(solverPolyline({{40, 0}})), kNotFound);
    // The same solver then finds an ordinary crossing at (50, 0), so earlier refusals leave
    // nothing behind that blocks a later search.
    EXPECT_EQ(solver.intersectsWithPath(solverPolyline({{40, 0}, {60, 0}}), 0), IntersectResult::CrossingFound);
}

TEST(IntersectSolver, DipAcrossTheKnifeIsFoundInTheHalfNearerTheKnifeMiddle)
{
    // Both ends below the knife; the curve rises to y 50 and comes back.
    BezierPath dip;
    dip.moveTo({0, 0});
    dip.quadraticCurveTo({100, 0}, {50, 100});
    // Both ends of the curve lie at y = 0, on the same side of the knife, so comparing the ends
    // alone shows no crossing. The curve meets y = 20 twice, near x = 11.3 and x = 88.7, and the
    // middle of the knife, x = 20 here, decides which half is searched.
    CLVIntersect solver;
    solver.setIntersectLine(solverKnife({0, 20}, {40, 20}));
    ASSERT_EQ(solver.intersectsWithPath(dip, 0), IntersectResult::CrossingFound);
    // 100 u (1 - u) = 10 at u = 0.1127, x = 100 u.
    EXPECT_NEAR(solver.intersection().x, 11.27, 0.1);
    EXPECT_NEAR(solver.intersection().y, 20, 0.05);

    // The same dip under a knife over its far half: that half is searched instead.
    solver.setIntersectLine(solverKnife({60, 20}, {100, 20.5}));
    ASSERT_EQ(solver.intersectsWithPath(dip, 0), IntersectResult::CrossingFound);
    EXPECT_GT(solver.intersection().x, 60);
}

TEST(IntersectSolver, CrossingOutsideTheKnifeExtentIsNone)
{
    CLVIntersect solver;
    const BezierPath line = solverPolyline({{0, 0}, {100, 0}});
    // Extended, this oblique knife would meet the line at (45, 0), which lies on the segment but
    // below the knife's start at y = 10. The second knife passes beyond the segment's end, and the
    // third stops above it.
    solver.setIntersectLine(solverKnife({50, 10}, {60, 30}));
    EXPECT_EQ(solver.intersectsWithPath(line, 0), IntersectResult::NoCrossing);
    solver.setIntersectLine(solverKnife({150, -10}, {150, 10}));
    EXPECT_EQ(solver.intersectsWithPath(line, 0), IntersectResult::NoCrossing);
    solver.setIntersectLine(solverKnife({50, 10}, {50, 30}));
    EXPECT_EQ(solver.intersectsWithPath(line, 0), IntersectResult::NoCrossing);
}

TEST(IntersectSolver, ClosingSegmentRunsBackToTheSubpathStart)
{
    BezierPath triangle;
    triangle.moveTo({0, 0});
    triangle.curveTo({100, 0}, {30, -20}, {70, -20});
    triangle.lineTo({100, 100});
    triangle.closePath();
    CLVIntersect solver;
    // On the closing side x = y, and the knife falls by 1 for every 3 in x: x = 60 - (x - 20) / 3
    // gives x = 50.
    solver.setIntersectLine(solverKnife({20, 60}, {80, 40}));
    // The close element: a straight line from (100, 100) back to (0, 0).
    ASSERT_EQ(solver.intersectsWithPath(triangle, 2), IntersectResult::CrossingFound);
    EXPECT_EQ(solver.intersectTarget(), CLVIntersect::IntersectTarget::Linear);
    EXPECT_NEAR(solver.intersection().x, 50, 0.1);
    EXPECT_NEAR(solver.intersection().y, 50, 0.1);
    // A segment that starts at the close element is refused.
    EXPECT_EQ(solver.intersectsWithPath(triangle, 3), IntersectResult::SegmentRefused);
    // Searching the whole path skips the curve, which stays at or below y = 0, and the side at x =
    // 100, which lies past the knife's end at x = 80. Only the closing side is left.
    EXPECT_EQ(solver.segmentIntersectWithPath(triangle), 2);
}

// The crossing at x = 36 is 36 / 90 = 0.4 along the line. The adjustment moves the point to a
// third, x = 30, while the parameter still says 0.4, so afterwards the point can't be recomputed
// from uCut.
TEST(IntersectSolver, EvenCutMovesThePointButKeepsTheParameter)
{
    const BezierPath line = solverPolyline({{0, 0}, {90, 0}});
    CLVIntersect solver;
    solver.setIntersectLine(solverKnife({36, -10}, {36, 10}));
    ASSERT_EQ(solver.intersectsWithPath(line, 0), IntersectResult::CrossingFound);
    EXPECT_NEAR(solver.uCut(), 0.4, 1e-9);
    solver.adjustToEvenCutWithPath(line, 0);
    EXPECT_NEAR(solver.intersection().x, 30, 1e-9);
    EXPECT_NEAR(solver.uCut(), 0.4, 1e-9);
}

} // namespace
} // namespace velloran
