// The incremental trail fit: how far a segment may stretch in each pass, where the next one
// starts, tangent joints in the smooth pass and turning ones in the plain pass, a limit of 0,
// and the measure's bounds on its distance search.
#include "geometry/CurveFittingTrail.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CurveFittingSweeps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace velloran {
namespace {

struct TrailFixture {
    explicit TrailFixture(std::vector<Point> trailPoints) : points(std::move(trailPoints))
    {
        for (std::size_t i = 0; i < points.size(); ++i)
            runLengths.push_back(i == 0 ? 0 : runLengths.back() + distanceBetweenPoints(points[i - 1], points[i]));
    }
    // Boots on the first two points and fits the rest in one pass.
    TrailFitState fit(double limit, bool smooth) const
    {
        const TrailFitInput input{points, runLengths, limit};
        TrailFitState state;
        bootTrailFit(state, input);
        smooth ? fitTrailSmooth(state, input) : fitTrailPlain(state, input);
        return state;
    }
    std::vector<Point> points;
    std::vector<double> runLengths;
};

std::vector<Point> straightDrag(int count, double spacing)
{
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
        points.push_back({i * spacing, 0});
    return points;
}

std::vector<TrailFitRange> rangesOf(const TrailFitState &state)
{
    std::vector<TrailFitRange> ranges;
    for (const auto &fit : state.resultFitErrors)
        ranges.push_back(fit->fitErrorRange());
    return ranges;
}

TEST(TrailFit, AStraightDragStretchesOneSegmentUpToItsPassLimitThenStartsAgainOrBacktracks)
{
    struct Case {
        const char *name;
        bool smooth;
        double spacing;
        int count;
        std::vector<TrailFitRange> ranges;
    };
    // Limit 2. Plain: covered length below 16 limits (32): 0..28 holds, 32 does not. Smooth: at
    // most 8 limits (16) for the first segment, then 32 limits (64). The wide spacings keep every
    // stretch under the 12 points a backtrack needs; the close ones do not, and the stretch that
    // fails gives its last five steps (plain) or its last third (smooth) to a new segment.
    const Case cases[] = {
        {"plain", false, 4, 16, {{0, 8}, {7, 8}, {14, 2}}},
        {"smooth", true, 8, 16, {{0, 3}, {2, 9}, {10, 6}}},
        {"plain backtrack", false, 1, 40, {{0, 28}, {27, 13}}},
        {"smooth backtrack", true, 1, 40, {{0, 13}, {12, 28}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TrailFixture trail(straightDrag(c.count, c.spacing));
        const TrailFitState state = trail.fit(2, c.smooth);
        EXPECT_EQ(state.fitEndIndex, c.count);
        EXPECT_EQ(rangesOf(state), c.ranges);
        for (std::size_t i = 1; i < state.resultFitErrors.size(); ++i) {
            const TrailFitRange range = state.resultFitErrors[i]->fitErrorRange();
            EXPECT_EQ(state.resultFitErrors[i]->bezSeg().start(), trail.points[std::size_t(range.location)]);
            EXPECT_EQ(state.resultFitErrors[i - 1]->bezSeg().end(), trail.points[std::size_t(range.location)]);
        }
        BezierPath path;
        loadTrailResultPath(state, path);
        EXPECT_EQ(path.elementCount(), Index(c.ranges.size()) + 1);
        EXPECT_EQ(path.currentPoint(), trail.points.back());
    }
}

// A quarter turn drawn as a polyline with a sharp corner, then a long arc.
std::vector<Point> cornerThenArc()
{
    std::vector<Point> points;
    for (int i = 0; i <= 30; ++i)
        points.push_back({i * 2.0, 0});
    for (int i = 1; i <= 30; ++i)
        points.push_back({60, i * 2.0});
    for (int i = 1; i <= 90; ++i) {
        const double angle = i * kPi / 90;
        points.push_back({60 - 40 * (1 - std::cos(angle)), 60 + 40 * std::sin(angle)});
    }
    return points;
}

// The largest turn between one segment's arrival and the next one's departure, over joints
// whose later segment was stretched at least once (a segment never stretched is still the
// straight start segment).
double worstJointTurn(const TrailFitState &state, int &joints)
{
    double worst = 0;
    joints = 0;
    for (std::size_t i = 1; i < state.resultFitErrors.size(); ++i) {
        if (state.resultFitErrors[i]->fitErrorRange().length <= 2)
            continue;
        const CLVBezSegment &before = state.resultFitErrors[i - 1]->bezSeg();
        const CLVBezSegment &after = state.resultFitErrors[i]->bezSeg();
        const double departure = angleBetweenPoints(after.start(), after.control1());
        const double arrival = angleBetweenPoints(before.control2(), before.end());
        const double turn = std::fabs(signedAngle(angleDifference(departure, arrival)));
        worst = std::max(worst, turn);
        ++joints;
    }
    return worst;
}

TEST(TrailFit, SmoothJointsAreTangentWhilePlainJointsMayTurn)
{
    const TrailFixture trail(cornerThenArc());
    int joints = 0;
    const TrailFitState smooth = trail.fit(1, true);
    EXPECT_LT(worstJointTurn(smooth, joints), 1e-9);
    EXPECT_GE(joints, 3);
    const TrailFitState plain = trail.fit(1, false);
    EXPECT_GT(worstJointTurn(plain, joints), 0.5) << "the corner stays a corner";
    // Either way the chain is continuous and ends at the last point.
    for (const TrailFitState *state : {&smooth, &plain}) {
        for (std::size_t i = 1; i < state->resultFitErrors.size(); ++i)
            EXPECT_EQ(state->resultFitErrors[i - 1]->bezSeg().end(), state->resultFitErrors[i]->bezSeg().start());
        EXPECT_EQ(state->resultFitErrors.back()->bezSeg().end(), trail.points.back());
        EXPECT_EQ(state->fitEndIndex, Index(trail.points.size()));
    }
}

TEST(TrailFit, ALimitOfZeroOrNotANumberStartsASegmentAtEveryPoint)
{
    const TrailFixture trail(cornerThenArc());
    for (double limit : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(limit);
        for (bool smooth : {false, true}) {
            const TrailFitState state = trail.fit(limit, smooth);
            ASSERT_EQ(state.resultFitErrors.size(), trail.points.size() - 1);
            EXPECT_TRUE(state.allFitErrors.empty());
            const Index last = Index(trail.points.size()) - 1;
            EXPECT_EQ(state.resultFitErrors.back()->fitErrorRange(), (TrailFitRange{last - 1, 2}));
        }
    }
}

TEST(TrailFit, HistoryEntriesReleaseTheirSamples)
{
    const TrailFixture trail(cornerThenArc());
    const TrailFitState state = trail.fit(1, true);
    ASSERT_FALSE(state.allFitErrors.empty());
    for (const auto &fit : state.allFitErrors)
        EXPECT_EQ(fit->sampleCount(), 0u);
}

TEST(FitError, DistanceSearchStepsAreHeldBetweenFiveAndThirty)
{
    struct Case {
        double length;
        double limit;
        unsigned steps;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case &c : {Case{100, 1, 9}, Case{8, 1, 6}, Case{7.99, 1, 5}, Case{1, 1, 5}, Case{100, 0, 30},
                          Case{100, 1e-300, 30}, Case{100, nan, 5}, Case{100, -1, 5}, Case{100, inf, 5},
                          Case{0, 0, 5}}) {
        SCOPED_TRACE(::testing::Message() << c.length << " over " << c.limit);
        EXPECT_EQ(trailDistancePrecision(c.length, c.limit), c.steps);
    }
}

TEST(FitError, MeasuresAlongTheTrailAndLeavesUnmeasurableCandidatesAlone)
{
    // Points on the chord of a straight segment: every range point lies on it.
    const TrailFixture trail({{0, 0}, {1, 0}, {3, 0}, {6, 0}});
    CLVBezSegment segment;
    segment.setStart({0, 0});
    segment.setEnd({6, 0});
    segment.setLinearControls();
    segment.setCurved(true);
    segment.setSegValid(true);
    CLVFitError fit(segment, trail.points, trail.runLengths, {0, 4}, 1);
    EXPECT_EQ(fit.segLength(), 6);
    EXPECT_EQ(fit.trailPointAtFractionAlong(0.5), (Point{3, 0}));
    EXPECT_EQ(fit.trailPointAtFractionAlong(0.25), (Point{1.5, 0}));
    EXPECT_DOUBLE_EQ(fit.exactPercentAlong(1.5), 2.0 / 6);
    EXPECT_EQ(fit.exactTraiPoint(2.5), (Point{4.5, 0}));
    // Near 0 through its own points (the search of five steps stops a little off).
    EXPECT_LT(fit.newMaxError(), 0.02);
    EXPECT_TRUE(std::isnan(fit.fitErrorStartRange(0.5, 0.5)));
    // Samples e = max(1/(16·4), 0.05·1/6) apart from 0.05 below 0.95.
    EXPECT_LT(fit.fitErrorStartRange(0.05, 0.95), 0.02);
    EXPECT_EQ(fit.sampleCount(), 58u);
    const TrailFixture bent({{0, 0}, {1, 0}, {3, 2}, {6, 0}});
    const CLVFitError off(segment, bent.points, bent.runLengths, {0, 4}, 1);
    EXPECT_NEAR(off.newMaxError(), 2, 0.05);

    // An empty range has no samples: every sweep leaves its candidate as it was.
    CLVFitError empty(segment, trail.points, trail.runLengths, {4, 0}, 1);
    empty.bezSeg().setControl1({2, 1});
    sweepAngleControl1(kPi, 20, empty);
    sweepLengthControl1(0.65, 20, empty);
    EXPECT_EQ(empty.bezSeg().control1(), (Point{2, 1}));
    EXPECT_EQ(empty.newMaxError(), 0);
}

TEST(FitError, ASweepFindsTheBetterControlAndTheSharedSweepKeepsTheJointSmooth)
{
    // A quarter circle: the straight candidate's start direction is off by 45 degrees.
    std::vector<Point> arc;
    for (int i = 0; i <= 40; ++i) {
        const double angle = i * (kPi / 2) / 40;
        arc.push_back({50 * std::sin(angle), 50 * (1 - std::cos(angle))});
    }
    const TrailFixture trail(arc);
    CLVBezSegment chord;
    chord.setStart(arc.front());
    chord.setEnd(arc.back());
    chord.setLinearControls();
    chord.setCurved(true);
    chord.setSegValid(true);
    CLVFitError fit(chord, trail.points, trail.runLengths, {0, 41}, 1);
    const double before = fit.fitErrorStartRange(0.1, 0.4);
    sweepAngleControl1(kPi, 20, fit);
    EXPECT_LT(fit.fitErrorStartRange(0.1, 0.4), before);
    // One of the candidates 45° − 90° + i·9°, the length kept.
    const CLVBezSegment &swept = fit.bezSeg();
    const double steps = (signedAngle(angleBetweenPoints(swept.start(), swept.control1())) + kPi / 4) / (kPi / 20);
    EXPECT_NEAR(steps, std::round(steps), 1e-9);
    EXPECT_NE(std::lround(steps), 10) << "the chord's direction was not the best";
    EXPECT_NEAR(distanceBetweenPoints(swept.start(), swept.control1()), distanceBetweenPoints(arc.front(), arc.back()) / 3,
                1e-9);

    CLVFitError back(chord, trail.points, trail.runLengths, {0, 21}, 1);
    back.bezSeg().setEnd(arc[20]);
    back.bezSeg().setLinearControls();
    CLVBezSegment upSegment;
    upSegment.setStart(arc[20]);
    upSegment.setEnd(arc.back());
    upSegment.setLinearControls();
    upSegment.setCurved(true);
    CLVFitError up(upSegment, trail.points, trail.runLengths, {20, 21}, 1);
    sweepSharedAngle(kPi / 4, 25, back, up);
    const double arrival = angleBetweenPoints(back.bezSeg().control2(), back.bezSeg().end());
    const double departure = angleBetweenPoints(up.bezSeg().start(), up.bezSeg().control1());
    EXPECT_NEAR(signedAngle(angleDifference(arrival, departure)), 0, 1e-9);
    EXPECT_NEAR(arrival, kPi / 4, kPi / 50 + 1e-9) << "the tangent of the arc at its middle";
}

} // namespace
} // namespace velloran
