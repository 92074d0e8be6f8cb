/*
 * Fits chains of cubics to point lists and checks that the chains stay within the error limit,
 * join without gaps, keep corners where asked and use few curves. The distance check does not rely
 * on the fitter's own error measure: bernstein() evaluates the cubics, distanceToChain() searches
 * them for the nearest place to a point, and maxDistanceToChain() takes the worst point. Most
 * tests call fitBezierCurvesToPoints(); others call the range functions beneath it, or
 * CLVCurveFit, whose path must hold the same cubics. Random input comes from engines with fixed
 * seeds, so the drawn numbers repeat from run to run.
 */
#include "geometry/CLVCurveFit.h"
#include "geometry/CurveFitting.h"
#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace velloran {
namespace {

Point bernstein(const FittedCubic &c, double t)
{
    // The four weights add up to 1. At t = 0 and t = 1 all but one of them vanish, so the ends
    // come out exactly.
    const double u = 1 - t;
    return u * u * u * c.start + 3 * t * u * u * c.control1 + 3 * t * t * u * c.control2 + t * t * t * c.end;
}

double dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance from p to the box around a cubic's control polygon, which holds the cubic.
double distanceToHull(Point p, const FittedCubic &c)
{
    const double minX = std::min({c.start.x, c.control1.x, c.control2.x, c.end.x});
    const double maxX = std::max({c.start.x, c.control1.x, c.control2.x, c.end.x});
    const double minY = std::min({c.start.y, c.control1.y, c.control2.y, c.end.y});
    const double maxY = std::max({c.start.y, c.control1.y, c.control2.y, c.end.y});
    // Each axis contributes its gap to the box, or 0 between the sides: for a box from 0 to 10 on
    // both axes, (13, 14) gives hypot(3, 4) = 5. As the cubic lies inside the box, the result is
    // never more than the distance to the cubic itself.
    return std::hypot(std::max({minX - p.x, 0.0, p.x - maxX}), std::max({minY - p.y, 0.0, p.y - maxY}));
}

// Distance from p to the chain. The cubics' ends come first (points that end a cubic are done
// there); every cubic that can come nearer is then sampled densely, and each local minimum of the
// samples refined by golden-section search, since a looping cubic may pass p more than once.
double distanceToChain(Point p, const std::vector<FittedCubic> &curves)
{
    constexpr int kSamples = 256;
    // An empty chain leaves this infinite, so a distance check against a limit fails instead of
    // passing by accident.
    double best = std::numeric_limits<double>::infinity();
    for (const FittedCubic &c : curves)
        best = std::min({best, dist(p, c.start), dist(p, c.end)});
    std::vector<double> d(kSamples + 1);
    for (const FittedCubic &c : curves) {
        // The box is at least as near as the curve in it, so a cubic whose box is no nearer than
        // the best distance cannot improve on it. Without this skip, chains of many cubics would
        // be sampled in full for each point.
        if (distanceToHull(p, c) >= best)
            continue;
        for (int i = 0; i <= kSamples; ++i)
            d[i] = dist(p, bernstein(c, double(i) / kSamples));
        for (int i = 0; i <= kSamples; ++i) {
            // A sample is passed over only if a neighbour is strictly nearer, so equal neighbours
            // are both refined and a flat minimum is not lost. The first and last samples have one
            // neighbour to compare with.
            if ((i > 0 && d[i - 1] < d[i]) || (i < kSamples && d[i + 1] < d[i]))
                continue;
            // The minimum lies between the two neighbouring samples; at the ends the bracket is
            // cut to the curve, so i = 0 searches from 0 to 1/256.
            double lo = std::max(0.0, (i - 1.0) / kSamples), hi = std::min(1.0, (i + 1.0) / kSamples);
            // About 0.618: each round keeps that share of the bracket, and 60 rounds shrink it by
            // a factor of about 3e-13.
            const double g = (std::sqrt(5.0) - 1) / 2;
            for (int k = 0; k < 60; ++k) {
                // As g is above one half, x lies below y, at 0.382 and 0.618 of the bracket. The
                // part beyond the farther of the two is cut off.
                const double x = hi - g * (hi - lo), y = lo + g * (hi - lo);
                if (dist(p, bernstein(c, x)) < dist(p, bernstein(c, y)))
                    hi = y;
                else
                    lo = x;
            }
            // The sample itself stays in the comparison, so the refinement can only lower the
            // result.
            best = std::min({best, d[i], dist(p, bernstein(c, (lo + hi) / 2))});
        }
    }
    return best;
}

double maxDistanceToChain(const std::vector<Point> &points, const std::vector<FittedCubic> &curves)
{
    double worst = 0;
    for (const Point p : points)
        worst = std::max(worst, distanceToChain(p, curves));
    return worst;
}

// Every cubic starts where the previous one ends.
void expectConnected(const std::vector<FittedCubic> &curves)
{
    // The ends are compared exactly, since even a rounding difference would be a gap. An empty or
    // single-cubic chain passes unchecked, so the callers that need curves assert that first.
    for (std::size_t i = 1; i < curves.size(); ++i)
        EXPECT_EQ(curves[i].start, curves[i - 1].end) << "between cubics " << i - 1 << " and " << i;
}

Point unitOf(Point v)
{
    // The vector must have a length: a zero vector divides 0 by 0 and gives NaN, which then fails
    // any nearness check.
    const double l = std::hypot(v.x, v.y);
    return {v.x / l, v.y / l};
}

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

// The cosine of the turn where cubic i ends and cubic i + 1 begins: 1 for a smooth joint.
double joinSmoothness(const std::vector<FittedCubic> &curves, std::size_t i)
{
    // Both vectors point in the direction of travel, into the joint and out of it, so a
    // right-angled corner gives 0. The index i + 1 must exist.
    return dot(unitOf(curves[i].end - curves[i].control2), unitOf(curves[i + 1].control1 - curves[i + 1].start));
}

TEST(CurveFitting, DegenerateInputGivesNoCurves)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        std::vector<Point> points;
        double errorLimit;
        bool closed;
    };
    const std::vector<Case> cases = {
        {"no points", {}, 1, false},
        {"one point", {{3, 4}}, 1, false},
        {"coincident points", {{3, 4}, {3, 4}, {3, 4}, {3, 4}, {3, 4}, {3, 4}}, 1, false},
        {"points within the repeat distance", {{3, 4}, {3 + 5e-7, 4}, {3, 4 + 5e-7}}, 1, true},
        {"zero error limit", {{0, 0}, {10, 0}, {20, 5}}, 0, false},
        {"negative error limit", {{0, 0}, {10, 0}, {20, 5}}, -1, false},
        {"NaN error limit", {{0, 0}, {10, 0}, {20, 5}}, nan, false},
        {"NaN coordinate", {{0, 0}, {nan, 3}, {20, 5}, {30, 0}}, 1, false},
        {"infinite coordinate", {{0, 0}, {10, inf}, {20, 5}}, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The two calls take their arguments in different orders: here the closed flag comes
        // before the error limit, in CLVCurveFit it comes last. No curves on this side has to mean
        // no path on the other.
        EXPECT_TRUE(fitBezierCurvesToPoints(c.points, c.closed, c.errorLimit, 30).empty());
        EXPECT_FALSE(CLVCurveFit::fitBezierPathForPoints(c.points, c.errorLimit, 30, c.closed).has_value());
    }
}

TEST(CurveFitting, TwoPointsAndCollinearPointsGiveStraightCubics)
{
    const std::vector<FittedCubic> two = fitBezierCurvesToPoints(std::vector<Point>{{0, 0}, {30, 0}}, true, 1, 30);
    // The closed flag is set on purpose: closing would add a second cubic running back over the
    // first.
    ASSERT_EQ(two.size(), 1u) << "two points are not closed back on themselves";
    EXPECT_EQ(two[0], (FittedCubic{{0, 0}, {10, 0}, {20, 0}, {30, 0}}));

    const std::vector<FittedCubic> three = fitBezierCurvesToPoints(std::vector<Point>{{0, 0}, {1, 1}, {2, 2}}, false, 0.01, 30);
    ASSERT_EQ(three.size(), 1u);
    // The line is y = x, so a control lies on it when its coordinates agree.
    for (const Point p : {three[0].control1, three[0].control2})
        EXPECT_NEAR(p.x, p.y, 1e-12) << "control off the line";
    EXPECT_EQ(three[0].start, (Point{0, 0}));
    EXPECT_EQ(three[0].end, (Point{2, 2}));

    // Unevenly spaced points along a line: one cubic, every point on it.
    std::vector<Point> line;
    for (int i = 0; i <= 40; ++i) {
        // The power crowds the points towards the start: the middle one, i = 20, lies at about 92
        // of 300 rather than 150. The direction (0.6, 0.8) has length 1, so s is the distance
        // along the line.
        const double s = std::pow(i / 40.0, 1.7) * 300;
        line.push_back({10 + 0.6 * s, 20 + 0.8 * s});
    }
    const std::vector<FittedCubic> straight = fitBezierCurvesToPoints(line, false, 0.05, 30);
    ASSERT_EQ(straight.size(), 1u);
    EXPECT_LT(maxDistanceToChain(line, straight), 1e-9);
}

TEST(CurveFitting, PointsSampledFromACubicFitWithinTheLimit)
{
    const FittedCubic source{{0, 0}, {30, 160}, {170, -60}, {200, 80}};
    std::vector<Point> points;
    for (int i = 0; i < 60; ++i)
        points.push_back(bernstein(source, std::pow(i / 59.0, 1.4))); // uneven spacing along the curve
    for (double limit : {1.0, 0.2, 0.01}) {
        SCOPED_TRACE(limit);
        const std::vector<FittedCubic> curves = fitBezierCurvesToPoints(points, false, limit, 45);
        ASSERT_FALSE(curves.empty());
        // With 60 points that means fewer than 20 cubics, even at the tightest limit.
        EXPECT_LT(curves.size(), points.size() / 3) << "split far more than the curve needs";
        expectConnected(curves);
        EXPECT_EQ(curves.front().start, points.front());
        EXPECT_EQ(curves.back().end, points.back());
        EXPECT_LE(maxDistanceToChain(points, curves), limit);
    }
}

TEST(CurveFitting, CirclesFitWithinTheLimit)
{
    std::mt19937 engine(7);
    // In units of the 4 degree step. Two neighbours can close up by at most 0.8 of a step, so the
    // points stay in order around the circle.
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    for (const bool closed : {true, false}) {
        for (double limit : {0.5, 0.05}) {
            SCOPED_TRACE(testing::Message() << "closed " << closed << " limit " << limit);
            std::vector<Point> points;
            for (int i = 0; i < 90; ++i) {
                const double a = 2 * kPi * (i + jitter(engine)) / 90;
                points.push_back({150 + 100 * std::cos(a), 150 + 100 * std::sin(a)});
            }
            const std::vector<FittedCubic> curves = fitBezierCurvesToPoints(points, closed, limit, 45);
            ASSERT_FALSE(curves.empty());
            expectConnected(curves);
            EXPECT_LT(curves.size(), points.size() / 2) << "split far more than the curve needs";
            EXPECT_LE(maxDistanceToChain(points, curves), limit);
            // A closed fit comes back to the first point, while an open one stops at the last
            // sample and leaves the gap between them.
            EXPECT_EQ(curves.back().end, closed ? points.front() : points.back());
            // The arc between samples stays on the circle too (no loops or overshoots).
            for (const FittedCubic &c : curves) {
                for (int i = 0; i <= 32; ++i)
                    EXPECT_NEAR(dist(bernstein(c, i / 32.0), {150, 150}), 100, 1.0);
            }
        }
    }
}

TEST(CurveFitting, CornersStayCorners)
{
    // The outline of a square, ten points a side, walked from (0, 0) back to it.
    std::vector<Point> square;
    // The first corner is repeated at the end so that each side can read its far corner at side +
    // 1.
    const Point corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < 10; ++i)
            square.push_back(corners[side] + (i / 10.0) * (corners[side + 1] - corners[side]));
    }
    square.push_back({0, 0});

    const std::vector<FittedCubic> sharp = fitBezierCurvesToPoints(square, false, 0.5, 45);
    // The limit alone would allow rounding near the corners; exact ends at the corners show that
    // the chain was cut there.
    ASSERT_EQ(sharp.size(), 4u) << "one straight cubic per side";
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sharp[i].start, corners[i]);
        EXPECT_EQ(sharp[i].end, corners[i + 1]);
        // Four cubics of an open fit have three joints; the meeting of the last with the first at
        // (0, 0) is not one of them.
        if (i < 3) {
            EXPECT_NEAR(joinSmoothness(sharp, i), 0, 1e-12) << "the square's corner " << i + 1 << " kept";
        }
    }
    EXPECT_LE(maxDistanceToChain(square, sharp), 0.5);

    // Without corner detection the same points are rounded: smooth at every joint, still in bound.
    const std::vector<FittedCubic> round = fitBezierCurvesToPoints(square, false, 0.5, 0);
    ASSERT_GT(round.size(), 1u);
    for (std::size_t i = 0; i + 1 < round.size(); ++i)
        EXPECT_NEAR(joinSmoothness(round, i), 1, 1e-9) << "joint " << i;
    EXPECT_LE(maxDistanceToChain(square, round), 0.5);
}

TEST(CurveFitting, CornerTestLooksTwoPointsAway)
{
    // Only the middle point is tested; the chords to and from it point opposite ways.
    const std::vector<Point> loop{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const std::vector<FittedCubic> split = fitBezierCurvesToPoints(loop, false, 10, 45);
    // The chords are (1, 1) to the middle point and (-1, -1) from it, a turn of 180 degrees
    // against the 45 allowed. The limit of 10 exceeds the whole loop, so only the corner can cause
    // the split.
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0].end, (Point{1, 1}));
    EXPECT_LT(maxDistanceToChain(loop, split), 1e-9) << "three points fit one cubic exactly";
    EXPECT_EQ(fitBezierCurvesToPoints(loop, false, 10, 0).size(), 1u) << "no corners, generous limit";
    // In a list of four no point has two others on both sides, so nothing is tested.
    EXPECT_EQ(fitBezierCurvesToPoints(std::vector<Point>(loop.begin(), loop.end() - 1), false, 10, 45).size(), 1u)
        << "four points have no corner";
}

TEST(CurveFitting, HardInputEndsWithEveryPointInBound)
{
    std::mt19937 engine(3);
    std::uniform_real_distribution<double> coordinate(0, 10);
    struct Case {
        const char *name;
        std::vector<Point> points;
    };
    std::vector<Case> cases = {{"random scatter", {}}, {"back and forth on a line", {}}, {"zigzag", {}}};
    for (int i = 0; i < 2000; ++i) {
        cases[0].points.push_back({coordinate(engine), coordinate(engine)});
        // The points jump between (0, 0) and (1, 0), so the tangents reverse at each one.
        cases[1].points.push_back({double(i % 2), 0});
        cases[2].points.push_back({i * 0.01, (i % 2) * 0.5});
    }
    for (const Case &c : cases) {
        for (const double angle : {0.0, 30.0}) {
            SCOPED_TRACE(testing::Message() << c.name << ", corner angle " << angle);
            const std::vector<FittedCubic> curves = fitBezierCurvesToPoints(c.points, true, 0.001, angle);
            ASSERT_FALSE(curves.empty());
            // Closed, n points have n gaps, and one cubic for each gap is the most that splitting
            // may reach.
            EXPECT_LE(curves.size(), c.points.size());
            expectConnected(curves);
            EXPECT_LE(maxDistanceToChain(c.points, curves), 0.001);
        }
    }
}

TEST(CurveFitting, RangeFitting)
{
    std::vector<FittedCubic> curves;
    const std::vector<Point> same(6, Point{5, 5});
    // The range's last index is inclusive, and the call appends to the list. Unlike the fit of a
    // whole list, which gives nothing for coincident points, it still gives a cubic here.
    fitCubicToPointRange(same, 0, 5, curves, {}, {}, 1);
    ASSERT_EQ(curves.size(), 1u) << "coincident points give one cubic of no length";
    EXPECT_EQ(curves[0], (FittedCubic{{5, 5}, {5, 5}, {5, 5}, {5, 5}}));

    // In turn: a negative start, a single point, a reversed range, and an end past the last index,
    // 5. The count staying at 1 shows that nothing was appended.
    for (auto [first, last] : {std::pair<Index, Index>{-1, 3}, {3, 3}, {4, 2}, {0, 6}}) {
        fitCubicToPointRange(same, first, last, curves, {}, {}, 1);
        EXPECT_EQ(curves.size(), 1u) << "range " << first << ".." << last << " is outside";
    }

    // The least-squares cubic through points of a known cubic at their own parameters is that cubic.
    const FittedCubic source{{0, 0}, {20, 50}, {90, 60}, {100, 0}};
    std::vector<Point> points;
    std::vector<double> u;
    for (int i = 0; i <= 10; ++i) {
        u.push_back(i / 10.0);
        points.push_back(bernstein(source, i / 10.0));
    }
    // Both directions point from an end towards its own control, so the second runs against the
    // curve: here it is (-10, 60) brought to length 1.
    const FittedCubic fitted =
        generateBezierForPointRange(points, 0, 10, u, unitOf(source.control1 - source.start), unitOf(source.control2 - source.end));
    for (const auto &[a, b] : {std::pair{fitted.control1, source.control1}, {fitted.control2, source.control2}}) {
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
    }
}

TEST(CurveFitting, PathOfTheFittedCubics)
{
    std::vector<Point> points;
    // The steps are 9 degrees and the last point lies at 351, so the start is not repeated and the
    // closed fit has a gap to bridge.
    for (int i = 0; i < 40; ++i)
        points.push_back({50 + 40 * std::cos(i * kPi / 20), 50 + 40 * std::sin(i * kPi / 20)});
    const std::vector<FittedCubic> curves = fitBezierCurvesToPoints(points, true, 0.1, 45);
    const std::optional<BezierPath> path = CLVCurveFit::fitBezierPathForPoints(points, 0.1, 45, true);
    ASSERT_TRUE(path.has_value());
    const auto n = static_cast<Index>(curves.size());
    ASSERT_EQ(path->elementCount(), n + 3) << "move, the cubics, close and the move back to the start";
    EXPECT_EQ(path->elementAt(0), PathElement::MoveTo);
    EXPECT_EQ(path->elementPoints(0)[0], curves[0].start);
    for (Index i = 0; i < n; ++i) {
        ASSERT_EQ(path->elementAt(i + 1), PathElement::CurveTo);
        const auto pts = path->elementPoints(i + 1);
        // A path element holds only the two controls and the end, so the start is taken from the
        // list to compare whole cubics.
        EXPECT_EQ((FittedCubic{curves[i].start, pts[0], pts[1], pts[2]}), curves[i]);
    }
    EXPECT_EQ(path->elementAt(n + 1), PathElement::ClosePath);

    const std::optional<BezierPath> open = CLVCurveFit::fitBezierPathForPoints(points, 0.1, 45, false);
    ASSERT_TRUE(open.has_value());
    // An open path ends with its last cubic, with neither the close nor the move that follows it.
    EXPECT_EQ(open->elementAt(open->elementCount() - 1), PathElement::CurveTo);
}

} // namespace
} // namespace velloran
