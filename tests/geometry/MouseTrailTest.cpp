/*
 * Feeds mouse trails point by point, as a drawing gesture would, and checks both the points they
 * hold and the path elements they rewrite. addMouseTrailPoint only records, while addPoint also
 * applies the current constraint to the path it is given, so a fit needs the constraint set and a
 * trailing element in place first. The trail carries state between calls: held points, the total
 * input count, bounds and a working segment that the next fit starts from. Its buffer shrinks by
 * pair means at 512 points and by resampling from the fitted segment at set input counts, so later
 * fits may see fewer points than were drawn.
 */
#include "geometry/CLVMouseTrail.h"

#include "PathTestSupport.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using pathtest::cubicPoint;

// A path as a creation loop leaves it: a move-to and a trailing element of the given kind.
BezierPath trailingPath(Point start, PathElement kind)
{
    // The trailing element has its end and controls on the start point, so it has no extent until
    // addPoint rewrites it. It is element 1; the move-to is element 0.
    BezierPath path;
    path.moveTo(start);
    if (kind == PathElement::CurveTo)
        path.curveTo(start, start, start);
    else if (kind == PathElement::QuadraticCurveTo)
        path.quadraticCurveTo(start, start);
    else
        path.lineTo(start);
    return path;
}

TEST(MouseTrail, the512thPointHalvesTheBufferIntoPairMeans)
{
    CLVMouseTrail trail;
    trail.setPathConstraint(99);
    for (int i = 0; i < 511; ++i)
        trail.addMouseTrailPoint({static_cast<double>(i), 2.0 * i});
    EXPECT_EQ(trail.nMouseTrailPoints(), 511);
    // Point 512 triggers the halving within the same call, so the count falls from 511 to 256. The
    // first pair (0,0) and (1,2) becomes (0.5,1), the last one (510,1020) and (511,1022) becomes
    // (510.5,1021).
    trail.addMouseTrailPoint({511, 1022});
    EXPECT_EQ(trail.nMouseTrailPoints(), 256);
    EXPECT_EQ(trail.nTotalInputMouseTrailPoints(), 512);
    EXPECT_EQ(trail.mouseTrailPointAtIndex(0), (Point{0.5, 1}));
    EXPECT_EQ(trail.mouseTrailPointAtIndex(255), (Point{510.5, 1021}));
    // Reading past the end gives the last point, below 0 the first.
    EXPECT_EQ(trail.mouseTrailPointAtIndex(400), (Point{510.5, 1021}));
    EXPECT_EQ(trail.mouseTrailPointAtIndex(-3), (Point{0.5, 1}));
    // The bounds still reach the raw input's 511 and 1022, although the last held point is now
    // (510.5,1021): averaging must not shrink them.
    EXPECT_EQ(trail.mouseTrailBounds(), (Rect{0, 0, 511, 1022}));
}

TEST(MouseTrail, boundsGrowFromTheFirstPointAndClearForgetsAllButTheConstraint)
{
    CLVMouseTrail trail;
    trail.setPathConstraint(PathConstraint::Cubic);
    trail.addMouseTrailPoint({10, 10});
    // The first point replaces the empty bounds instead of being joined to them; otherwise the
    // origin would be drawn in and the rectangle would start at (0,0).
    EXPECT_EQ(trail.mouseTrailBounds(), (Rect{10, 10, 0, 0}));
    trail.addMouseTrailPoint({4, 15});
    EXPECT_EQ(trail.mouseTrailBounds(), (Rect{4, 10, 6, 5}));
    trail.addMouseTrailPoint({20, 2});
    EXPECT_EQ(trail.mouseTrailBounds(), (Rect{4, 2, 16, 13}));
    // The length is the sum of the steps, (10,10) to (4,15) and (4,15) to (20,2), about 7.8 +
    // 20.6.
    EXPECT_DOUBLE_EQ(trail.trailLength(), std::hypot(6, 5) + std::hypot(16, 13));
    trail.clear();
    EXPECT_EQ(trail.nMouseTrailPoints(), 0);
    EXPECT_EQ(trail.nTotalInputMouseTrailPoints(), 0);
    EXPECT_EQ(trail.mouseTrailBounds(), kZeroRect);
    // clear() keeps the constraint, read back here as Cubic's number, so a cleared trail can take
    // the next drag without being set up again.
    EXPECT_EQ(trail.pathConstraint(), 6);
}

TEST(MouseTrail, interpolationAndAveragingReadBetweenPoints)
{
    CLVMouseTrail trail;
    for (int i = 0; i < 5; ++i)
        trail.addMouseTrailPoint({10.0 * i, 0});
    // The argument is an index with a fraction: 1.25 lies a quarter of the way from point 1 (x 10)
    // to point 2 (x 20).
    EXPECT_EQ(trail.interpolateAt(1.25), (Point{12.5, 0}));
    EXPECT_EQ(trail.averageAt(2, 1), (Point{20, 0}));
    // Width 2 means one point either side; clamped reads repeat the end points.
    EXPECT_EQ(trail.averageAt(2, 2), (Point{20, 0}));
    // At the first point the window covers indices -1, 0 and 1. Index -1 reads point 0 again,
    // giving (0 + 0 + 10) / 3.
    EXPECT_NEAR(trail.averageAt(0, 2).x, 10.0 / 3.0, 1e-12);
}

TEST(MouseTrail, reducesShortAndLongTrailsToFourPoints)
{
    CLVMouseTrail trail;
    trail.addMouseTrailPoint({0, 0});
    trail.addMouseTrailPoint({30, 0});
    // With two points there is nothing to average, so the inner two are placed at the thirds of
    // the line: 10 and 20 of 30.
    trail.reduceToFourPoints();
    EXPECT_EQ(trail.fourPoints()[1], (Point{10, 0}));
    EXPECT_EQ(trail.fourPoints()[2], (Point{20, 0}));
    trail.clear();
    for (int i = 0; i < 30; ++i)
        trail.addMouseTrailPoint({static_cast<double>(i), 0});
    trail.reduceToFourPoints();
    // Averages of a straight, evenly spaced trail lie at the averaged centres.
    EXPECT_NEAR(trail.fourPoints()[1].x, 10, 1e-12);
    EXPECT_NEAR(trail.fourPoints()[2].x, 20, 1e-12);
    // The ends are the real end points, not averages. The inner two sit at the whole indices 10
    // and 20, not at the exact thirds 9.67 and 19.33 of the 29 steps.
    EXPECT_EQ(trail.fourPoints()[3], (Point{29, 0}));
}

TEST(MouseTrail, upToFourPointsGiveTheStraightStartingSegment)
{
    struct Row {
        const char *name;
        PathConstraint constraint;
        PathElement kind;
        std::vector<Point> expected;
    };
    const Row rows[] = {
        {"cubic controls at the thirds", PathConstraint::Cubic, PathElement::CurveTo, {{10, 20}, {20, 40}, {30, 60}}},
        {"quadratic control at the midpoint", PathConstraint::Quadratic, PathElement::QuadraticCurveTo, {{15, 30}, {30, 60}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVMouseTrail trail;
        trail.setPathConstraint(row.constraint);
        BezierPath path = trailingPath({0, 0}, row.kind);
        // The inner points lie well off the chord: with 4 points the fit must not look at them.
        trail.addPoint({0, 0}, path);
        trail.addPoint({50, -40}, path);
        trail.addPoint({-20, 90}, path);
        trail.addPoint({30, 60}, path);
        // Controls come first and the end point last, so a cubic gives three points and a
        // quadratic two. The size is asserted first because the loop indexes the expected list by
        // it.
        const auto points = path.elementPoints(1);
        ASSERT_EQ(points.size(), row.expected.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, row.expected[i].x, 1e-12);
            EXPECT_NEAR(points[i].y, row.expected[i].y, 1e-12);
        }
    }
}

TEST(MouseTrail, aQuadraticFitEndsWithBothControlSlotsEqual)
{
    CLVMouseTrail trail;
    trail.setPathConstraint(PathConstraint::Quadratic);
    BezierPath path = trailingPath({0, 0}, PathElement::QuadraticCurveTo);
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 20.0;
        trail.addPoint({100 * t, 80 * t * (1 - t) * 2}, path);
        // The first four points go through the straight starting segment; from the fifth on the
        // fit itself has to keep the two slots equal.
        if (trail.nMouseTrailPoints() > 4) {
            EXPECT_EQ(trail.lastBezSeg().control1(), trail.lastBezSeg().control2());
        }
    }
    EXPECT_EQ(path.elementPoints(1)[0], trail.lastBezSeg().control1());
    EXPECT_EQ(path.elementPoints(1)[1], (Point{100, 0}));
    // The drawn points lie on the parabola whose quadratic has its control at (50, 80); the
    // fit's one-point lag leans the control toward the end, but it rises well above the apex.
    EXPECT_GT(path.elementPoints(1)[0].y, 60);
    EXPECT_LT(path.elementPoints(1)[0].y, 100);
}

TEST(MouseTrail, fitsSamplesOfAKnownCubicClosely)
{
    const Point p0{0, 0};
    const Point c1{60, -120};
    const Point c2{180, 140};
    const Point p3{240, 0};
    CLVMouseTrail trail;
    trail.setPathConstraint(PathConstraint::Cubic);
    BezierPath path = trailingPath(p0, PathElement::CurveTo);
    constexpr int kSamples = 80;
    std::vector<Point> samples;
    for (int i = 0; i <= kSamples; ++i)
        samples.push_back(cubicPoint(p0, c1, c2, p3, static_cast<double>(i) / kSamples));
    // The 81 inputs pass the resampling count of 48, so the trail ends up holding other points
    // than were drawn. The check below therefore measures from the samples list and not from the
    // trail.
    for (Point p : samples)
        trail.addPoint(p, path);

    // Checked independently of the fit's own score: each drawn sample's distance from a dense
    // polyline of the fitted element.
    const auto fitted = path.elementPoints(1);
    // The nearest of 2001 curve points stands in for the distance to the curve. It can overstate
    // that distance but never understate it, so a pass is not owed to the approximation.
    std::vector<Point> dense;
    for (int i = 0; i <= 2000; ++i)
        dense.push_back(cubicPoint(p0, fitted[0], fitted[1], fitted[2], i / 2000.0));
    double sum = 0;
    for (Point sample : samples) {
        double nearest = INFINITY;
        for (Point d : dense)
            nearest = std::min(nearest, pointDistance(sample, d));
        sum += nearest;
    }
    EXPECT_EQ(fitted[2], p3);
    // The score compares each point with the curve one point behind it, which biases the fit
    // by about a point spacing (3 here): well within 1.5% of the 240-point chord.
    EXPECT_LT(sum / static_cast<double>(samples.size()), 3.0);
}

TEST(MouseTrail, resamplesFromTheFittedSegmentAtTheFixedInputCounts)
{
    struct Row {
        Index count;
        Index samples;
    };
    // A result of 0 means no resampling. At 48, 96, 150 and 300 the answer is half the count, the
    // neighbours 47, 49 and 299 give 0, and 5000 stays at 150 samples.
    const Row rows[] = {{47, 0}, {48, 24}, {49, 0}, {96, 48}, {150, 75}, {299, 0}, {300, 150}, {5000, 150}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.count);
        EXPECT_EQ(CLVMouseTrail::rebuildCountForCount(row.count), row.samples);
    }

    CLVMouseTrail trail;
    trail.setPathConstraint(PathConstraint::Cubic);
    BezierPath path = trailingPath({0, 0}, PathElement::CurveTo);
    // Stops one short of the first resampling count, so the drop from 47 held points to 24 can be
    // pinned to the single call that follows.
    for (int i = 0; i < 47; ++i)
        trail.addPoint({2.0 * i, std::sin(i / 8.0) * 30}, path);
    EXPECT_EQ(trail.nMouseTrailPoints(), 47);
    trail.addPoint({94, std::sin(47 / 8.0) * 30}, path);
    ASSERT_EQ(trail.nMouseTrailPoints(), 24);
    EXPECT_EQ(trail.nTotalInputMouseTrailPoints(), 48);
    // The held points are now samples of the fitted element, evenly in its parameter.
    const auto fitted = path.elementPoints(1);
    // Dividing by 23 spreads 24 samples over the parameter from 0 to 1 with both ends included.
    // That they match the path element shows that the trail is resampled from the fit made in the
    // same call.
    for (Index i = 0; i < 24; ++i) {
        const Point expected = cubicPoint({0, 0}, fitted[0], fitted[1], fitted[2], i / 23.0);
        EXPECT_NEAR(trail.mouseTrailPointAtIndex(i).x, expected.x, 1e-9);
        EXPECT_NEAR(trail.mouseTrailPointAtIndex(i).y, expected.y, 1e-9);
    }
}

TEST(MouseTrail, resamplesThatStrayBeyondTheDoubledBoundsArePulledTowardTheOrigin)
{
    CLVMouseTrail trail;
    // x alternates between 0 and 10, and y is 10 at every third point, which gives the 48 points
    // needed for a resampling and bounds of exactly 10 by 10.
    for (int i = 0; i < 48; ++i)
        trail.addMouseTrailPoint({10.0 * (i % 2), 10.0 * (i % 3 == 0)});
    ASSERT_EQ(trail.mouseTrailBounds(), (Rect{0, 0, 10, 10}));
    // The ends lie inside the bounds, but the controls at 200 pull the middle of the curve far
    // outside even the doubled ones.
    CLVBezSegment wild;
    wild.setStart({2, 2});
    wild.setControl1({200, 2});
    wild.setControl2({2, 200});
    wild.setEnd({8, 8});
    wild.setCurved(true);
    trail.checkRebuildMouseTrailWithBezSegment(wild);
    ASSERT_EQ(trail.nMouseTrailPoints(), 24);
    for (Index i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const Point sample = wild.evalAtPercentAlong(i / 23.0);
        // The first 22 samples are halved, including the start (2,2), which lies inside the bounds
        // and still becomes (1,1). The last two are kept as evaluated, even though sample 22 has a
        // y of about 30.9.
        const Point expected = i < 22 ? sample * 0.5 : sample;
        EXPECT_NEAR(trail.mouseTrailPointAtIndex(i).x, expected.x, 1e-12);
        EXPECT_NEAR(trail.mouseTrailPointAtIndex(i).y, expected.y, 1e-12);
    }

    // Samples inside the doubled bounds are kept as they are.
    CLVBezSegment tame;
    tame.setStart({0, 0});
    tame.setControl1({3, 3});
    tame.setControl2({6, 6});
    tame.setEnd({10, 10});
    tame.setCurved(true);
    // A fresh trail is needed because the first one now holds 24 points, and 24 is not a count
    // that resamples.
    CLVMouseTrail second;
    for (int i = 0; i < 48; ++i)
        second.addMouseTrailPoint({10.0 * (i % 2), 10.0 * (i % 3 == 0)});
    second.checkRebuildMouseTrailWithBezSegment(tame);
    EXPECT_EQ(second.mouseTrailPointAtIndex(5), tame.evalAtPercentAlong(5 / 23.0));
}

TEST(MouseTrail, theWorkingSegmentCarriesFromCallToCallUntilClear)
{
    // Starts at (0,0), the move-to of the paths it is fitted into.
    const auto wave = [](int i) { return Point{10.0 * i, 30 * std::sin(i / 4.0)}; };
    CLVMouseTrail fitted;
    fitted.setPathConstraint(PathConstraint::Cubic);
    BezierPath fittedPath = trailingPath({0, 0}, PathElement::CurveTo);
    for (int i = 0; i <= 12; ++i)
        fitted.addPoint(wave(i), fittedPath);

    // The same points recorded without fitting, then one fit: the search starts from the
    // segment as it was left (here, never built), not from the first trail point.
    CLVMouseTrail unbuilt;
    unbuilt.setPathConstraint(PathConstraint::Cubic);
    BezierPath unbuiltPath = trailingPath({0, 0}, PathElement::CurveTo);
    for (int i = 0; i < 12; ++i)
        unbuilt.addMouseTrailPoint(wave(i));
    // The only fit in this trail: twelve points are already held, so it goes straight to the full
    // fit and never passes through the straight starting segment that would have set the segment's
    // start.
    unbuilt.addPoint(wave(12), unbuiltPath);
    EXPECT_EQ(unbuilt.lastBezSeg().start(), kZeroPoint);
    EXPECT_NE(unbuilt.lastBezSeg().control1(), fitted.lastBezSeg().control1());

    // A fit that carried a curve along, then clear: the same drag gives exactly the same fit.
    CLVMouseTrail reused;
    reused.setPathConstraint(PathConstraint::Cubic);
    // A drag in another place and of another shape, so that anything surviving clear() would steer
    // the next fit visibly away.
    BezierPath scratch = trailingPath({50, 50}, PathElement::CurveTo);
    for (int i = 0; i <= 12; ++i)
        reused.addPoint({50.0 + 7 * i, 50.0 - 3 * i * i}, scratch);
    reused.clear();
    EXPECT_EQ(reused.lastBezSeg().control1(), kZeroPoint);
    EXPECT_EQ(reused.lastBezSeg().stateSeg(), 0u);
    BezierPath reusedPath = trailingPath({0, 0}, PathElement::CurveTo);
    for (int i = 0; i <= 12; ++i)
        reused.addPoint(wave(i), reusedPath);
    // Exact equality, not a tolerance: the fit must depend on nothing but the points, the
    // constraint and the cleared segment.
    EXPECT_EQ(reusedPath, fittedPath);
}

TEST(MouseTrail, straightRulesMoveTheTrailingVertices)
{
    struct Row {
        const char *name;
        PathConstraint constraint;
        Point press;
        Point pointer;
        Point expectedStart;
        Point expectedEnd;
    };
    // The centred row mirrors the pointer through the press: 2 · (10,10) - (40,25) = (-20,-5). For
    // the horizontal or vertical choice the spans from the press are compared: 30 against 15 keeps
    // y, 10 against 35 keeps x, and 20 against 20 falls to vertical.
    const Row rows[] = {
        {"straight line follows the pointer", PathConstraint::StraightLine, {10, 10}, {40, 25}, {10, 10}, {40, 25}},
        {"centred line mirrors the move-to", PathConstraint::CenteredLine, {10, 10}, {40, 25}, {-20, -5}, {40, 25}},
        {"wider than tall goes horizontal", PathConstraint::HorizontalVertical, {10, 10}, {40, 25}, {10, 10}, {40, 10}},
        {"taller than wide goes vertical", PathConstraint::HorizontalVertical, {10, 10}, {20, 45}, {10, 10}, {10, 45}},
        {"a tie goes vertical", PathConstraint::HorizontalVertical, {10, 10}, {30, 30}, {10, 10}, {10, 30}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVMouseTrail trail;
        trail.setPathConstraint(row.constraint);
        BezierPath path = trailingPath(row.press, PathElement::LineTo);
        trail.addPoint(row.press, path);
        // An earlier pointer position moves the vertices once before the final one. The centred
        // line then has its move-to at (-17,-2), so a centre taken from the path instead of the
        // press would give a wrong final start.
        trail.addPoint({row.pointer.x - 3, row.pointer.y - 3}, path);
        trail.addPoint(row.pointer, path);
        EXPECT_EQ(path.elementPoints(0)[0], row.expectedStart);
        EXPECT_EQ(path.elementPoints(1)[0], row.expectedEnd);
    }
}

TEST(MouseTrail, theCornerRulePicksTheCornerNearerTheTrail)
{
    // Three elements, because this rule moves the middle one: the start, the corner and the end of
    // the drag.
    const auto cornerPath = [] {
        BezierPath path;
        path.moveTo({0, 0});
        path.lineTo({0, 0});
        path.lineTo({100, 100});
        return path;
    };
    {
        SCOPED_TRACE("fewer than 4 points score both corners 0: vertical first");
        CLVMouseTrail trail;
        trail.setPathConstraint(PathConstraint::RightAngledCorner);
        BezierPath path = cornerPath();
        trail.addPoint({0, 0}, path);
        trail.addPoint({100, 100}, path);
        EXPECT_EQ(path.elementPoints(1)[0], (Point{0, 100}));
    }
    {
        SCOPED_TRACE("a trail along the top edge picks the corner at the top right");
        CLVMouseTrail trail;
        trail.setPathConstraint(PathConstraint::RightAngledCorner);
        BezierPath path = cornerPath();
        // 21 points that lie exactly on the two legs, along y = 0 and then down x = 100, so the
        // matching corner scores exactly 0 and the other one more.
        for (int i = 0; i <= 10; ++i)
            trail.addPoint({10.0 * i, 0}, path);
        for (int i = 1; i <= 10; ++i)
            trail.addPoint({100, 10.0 * i}, path);
        EXPECT_EQ(path.elementPoints(1)[0], (Point{100, 0}));
        // The argument order selects the corner, the second point's x with the first point's y:
        // (100,0) here, and (0,100) when the two are swapped.
        EXPECT_EQ(trail.orthogonalFitErrorWithPoint({0, 0}, {100, 100}), 0);
        EXPECT_GT(trail.orthogonalFitErrorWithPoint({100, 100}, {0, 0}), 0);
    }
}

TEST(MouseTrail, continuityOnATwoElementPathFitsTheCurveAndNothingElse)
{
    for (const PathConstraint constraint : {PathConstraint::CubicContinuous, PathConstraint::QuadraticContinuous}) {
        SCOPED_TRACE(static_cast<int>(constraint));
        CLVMouseTrail trail;
        trail.setPathConstraint(constraint);
        const PathElement kind = constraint == PathConstraint::CubicContinuous ? PathElement::CurveTo
                                                                                : PathElement::QuadraticCurveTo;
        BezierPath path = trailingPath({0, 0}, kind);
        for (int i = 0; i <= 10; ++i)
            trail.addPoint({10.0 * i, 20 * std::sin(i / 3.0)}, path);
        ASSERT_EQ(path.elementCount(), 2);
        // No curve precedes the trailing one, so there is no control to align and the move-to must
        // stay where it is.
        EXPECT_EQ(path.elementPoints(0)[0], (Point{0, 0}));
        EXPECT_EQ(path.elementPoints(1)[0], trail.lastBezSeg().control1());
        // Index 0 and back() name the first control and the end for both kinds, whether the
        // element holds two points or three.
        EXPECT_EQ(path.elementPoints(1).back(), trail.lastBezSeg().end());
    }
}

TEST(MouseTrail, cubicContinuityAlignsTheIncomingControlWithTheNewArm)
{
    CLVMouseTrail trail;
    trail.setPathConstraint(PathConstraint::CubicContinuous);
    BezierPath path;
    path.moveTo({0, 0});
    // curveTo takes the end point first, then the controls, while elementPoints returns the
    // controls first and the end last. This curve arrives at (100,0) from the control (70,-40).
    path.curveTo({100, 0}, {30, 0}, {70, -40});
    path.curveTo({100, 0}, {100, 0}, {100, 0});
    // The drag leaves the joint along (10,30), which is not in line with the arrival from
    // (70,-40), so the incoming control has to move for the joint to become smooth.
    for (int i = 0; i <= 10; ++i)
        trail.addPoint({100 + 10.0 * i, 30.0 * i}, path);
    const Point joint{100, 0};
    const Point incoming = path.elementPoints(1)[1];
    const Point outgoing = path.elementPoints(2)[0];
    // The two controls and the joint lie on one line, on opposite sides of the joint.
    const Point u = incoming - joint;
    const Point v = outgoing - joint;
    // The cross product grows with both arm lengths, so the tolerance is scaled by them and limits
    // the sine of the angle to 1e-6.
    EXPECT_NEAR(u.x * v.y - u.y * v.x, 0, 1e-6 * pointDistance(incoming, joint) * pointDistance(outgoing, joint));
    // A negative dot product puts the arms on opposite sides. It also rules out an arm of length
    // zero, for which the line check above would pass trivially.
    EXPECT_LT(u.x * v.x + u.y * v.y, 0);
    // The first curve's own start and end stay.
    EXPECT_EQ(path.elementPoints(1)[2], joint);
    EXPECT_EQ(path.elementPoints(1)[0], (Point{30, 0}));
}

TEST(MouseTrail, unknownConstraintsOnlyRecordThePoint)
{
    CLVMouseTrail trail;
    trail.setPathConstraint(12);
    BezierPath path = trailingPath({0, 0}, PathElement::CurveTo);
    const BezierPath before = path;
    // Eight points, well past the four that get the straight segment, so a fit would have had its
    // chance to change the path.
    for (int i = 0; i < 8; ++i)
        trail.addPoint({10.0 * i, 5.0 * i}, path);
    EXPECT_EQ(path, before);
    EXPECT_EQ(trail.nMouseTrailPoints(), 8);
}

TEST(MouseTrail, degenerateTrailsScoreZeroAndStayFinite)
{
    CLVMouseTrail trail;
    trail.setPathConstraint(PathConstraint::Cubic);
    BezierPath path = trailingPath({5, 5}, PathElement::CurveTo);
    // Twenty equal points give a chord and a trail length of 0; a division by either would put NaN
    // or infinity into the controls, which the finite check below would catch.
    for (int i = 0; i < 20; ++i)
        trail.addPoint({5, 5}, path);
    CLVBezSegment segment(trail.lastBezSeg());
    EXPECT_EQ(trail.fitErrorForBezSeg(segment), 0);
    for (const Point p : path.elementPoints(1))
        EXPECT_TRUE(isFinitePoint(p));
    // With no trailing element there is nothing to rewrite, and addPoint must not append one.
    BezierPath empty;
    trail.addPoint({1, 1}, empty);
    EXPECT_TRUE(empty.isEmpty());
}

} // namespace
} // namespace velloran
