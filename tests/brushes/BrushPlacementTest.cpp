// The bending placements: where a brush path's points land on a host segment or a whole host.
#include "model/path/brush/BrushPlacement.h"

#include "foundation/Angles.h"
#include "support/GeometryAssertions.h"
#include "support/PathFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velloran;
using test::expectNearPoint;
using test::polylinePath;

namespace {

BrushHostSegment firstSegmentOf(const BezierPath &path)
{
    return BrushHostSegment(CLVBezSegment(path, 0));
}

Point pointOf(const BezierPath &path, Index element)
{
    return path.elementPoints(element).back();
}

BezierPath archHost()
{
    BezierPath host;
    host.moveTo({0, 0});
    host.curveTo({100, 0}, {0, 50}, {100, 50});
    return host;
}

const Rect kUnitFrame(0, -5, 100, 10);

} // namespace

TEST(BrushPlacement, aLineOnTheMidLineLandsOnTheSegmentAndAcrossOffsetsTurnAQuarterLeft)
{
    struct Row {
        const char *name;
        Point start;
        Point end;
    };
    const Row rows[] = {
        {"along +x", {0, 0}, {50, 0}},
        {"along +y", {10, 10}, {10, 90}},
        {"down-left", {100, 100}, {40, 60}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        BrushHostSegment segment = firstSegmentOf(polylinePath({row.start, row.end}));
        BezierPath work;
        loadStretchBrushPath(work, segment, polylinePath({{0, 0}, {100, 0}, {50, 10}}), kUnitFrame, false);
        ASSERT_EQ(work.elementCount(), 3);
        expectNearPoint(pointOf(work, 0), row.start);
        expectNearPoint(pointOf(work, 1), row.end);
        // 10 points from the host's middle, on the side of its direction turned by +pi/2.
        const double direction = angleBetweenPoints(row.start, row.end) + kPi / 2;
        const Point middle = row.start + (row.end - row.start) * 0.5;
        expectNearPoint(pointOf(work, 2), middle + Point{std::cos(direction), std::sin(direction)} * 10, 1e-9);
    }
}

TEST(BrushPlacement, artisticOnOneSegmentIsTheStretchOnItAndNothingWithoutSegments)
{
    const BezierPath brush = polylinePath({{0, -5}, {30, 5}, {100, 0}}, true);
    const BrushHostPath one(archHost());
    BezierPath artistic;
    loadArtisticBrushPath(artistic, one, brush, kUnitFrame, true);
    BrushHostSegment segment = firstSegmentOf(archHost());
    BezierPath stretch;
    loadStretchBrushPath(stretch, segment, brush, kUnitFrame, true);
    test::expectPathNear(artistic, stretch, 1e-9);

    const BrushHostPath none{BezierPath()};
    BezierPath kept = polylinePath({{1, 1}, {2, 2}});
    loadArtisticBrushPath(kept, none, brush, kUnitFrame, false);
    EXPECT_EQ(kept.elementCount(), 2) << "no host segment: the work path is left alone";
    const BrushHostPath two(polylinePath({{0, 0}, {50, 0}, {50, 50}}));
    loadArtisticBrushPath(kept, two, BezierPath(), kUnitFrame, false);
    EXPECT_TRUE(kept.isEmpty()) << "a brush path without elements places nothing";
}

TEST(BrushPlacement, artisticSpreadsTheFrameOverTheWholeHostLength)
{
    const BrushHostPath host(polylinePath({{0, 0}, {60, 0}, {60, 40}}));
    BezierPath work;
    loadArtisticBrushPath(work, host, polylinePath({{0, 0}, {50, 0}, {80, 0}, {100, 0}}), kUnitFrame, false);
    ASSERT_EQ(work.elementCount(), 4);
    expectNearPoint(pointOf(work, 1), {50, 0});
    expectNearPoint(pointOf(work, 2), {60, 20});
    expectNearPoint(pointOf(work, 3), {60, 40});
}

TEST(BrushPlacement, linesBendWithACurvedSegmentOnlyWhenCurveLinearIsOn)
{
    const BezierPath line = polylinePath({{0, 0}, {100, 0}});
    for (const bool curveLinear : {false, true}) {
        SCOPED_TRACE(curveLinear);
        BrushHostSegment segment = firstSegmentOf(archHost());
        BezierPath work;
        loadStretchBrushPath(work, segment, line, kUnitFrame, curveLinear);
        ASSERT_EQ(work.elementCount(), 2);
        EXPECT_EQ(work.elementAt(1), curveLinear ? PathElement::CurveTo : PathElement::LineTo);
        // The arch's top lies at y 37.5: the bent line rises towards it, the straight one stays
        // on the chord.
        CLVBezSegment placed(work, 0);
        if (curveLinear)
            EXPECT_GT(placed.evalAtPercentAlong(0.5).y, 20);
        else
            EXPECT_NEAR(placed.evalAtPercentAlong(0.5).y, 0, 1e-9);
    }
    // A straight segment never bends a line.
    BrushHostSegment straight = firstSegmentOf(polylinePath({{0, 0}, {100, 0}}));
    BezierPath work;
    loadStretchBrushPath(work, straight, line, kUnitFrame, true);
    EXPECT_EQ(work.elementAt(1), PathElement::LineTo);
}

TEST(BrushPlacement, proportionalThicknessFollowsTheSegmentsWidth)
{
    const BezierPath brush = polylinePath({{0, -5}, {100, -5}, {100, 5}, {0, 5}}, true);
    BrushHostSegment vertical = firstSegmentOf(polylinePath({{20, 0}, {20, 100}}));
    BezierPath flat;
    loadProportionalBrushPath(flat, vertical, brush, false);
    for (Index i = 0; i < flat.elementCount(); ++i) {
        if (flat.elementAt(i) != PathElement::ClosePath)
            EXPECT_NEAR(pointOf(flat, i).x, 20, 1e-9) << "element " << i;
    }
    BrushHostSegment horizontal = firstSegmentOf(polylinePath({{0, 0}, {200, 0}}));
    BezierPath doubled;
    loadProportionalBrushPath(doubled, horizontal, brush, false);
    test::expectRectNear(doubled.bounds(), Rect(0, -10, 200, 20));
}

TEST(BrushPlacement, proportionalCentresAFrameOfNoWidthOnTheBrushPath)
{
    BrushHostSegment segment = firstSegmentOf(polylinePath({{0, 0}, {10, 0}}));
    BezierPath work;
    loadProportionalBrushPath(work, segment, polylinePath({{5, -1}, {5, 1}}), false);
    ASSERT_EQ(work.elementCount(), 2);
    EXPECT_NEAR(pointOf(work, 0).x, 5, 1e-9);
    EXPECT_NEAR(pointOf(work, 1).x, 5, 1e-9);
}

TEST(BrushPlacement, stretchBetweenKeepsItsCapsAndOpensGapsOnALongerSegment)
{
    const BezierPath brush = polylinePath({{0, 0}, {20, 4}, {50, -4}, {80, 4}, {100, 0}});
    const BrushGuides guides{0.2, 0.8};
    BrushHostSegment exact = firstSegmentOf(polylinePath({{0, 0}, {100, 0}}));
    BezierPath same;
    loadBetweenStretchBrushPath(same, exact, brush, guides, false);
    test::expectPathNear(same, brush, 1e-9);

    BrushHostSegment twice = firstSegmentOf(polylinePath({{0, 0}, {200, 0}}));
    BezierPath gapped;
    loadBetweenStretchBrushPath(gapped, twice, brush, guides, false);
    const double expectedX[] = {0, 20, 100, 180, 200};
    for (Index i = 0; i < 5; ++i)
        EXPECT_NEAR(pointOf(gapped, i).x, expectedX[i], 1e-9) << "element " << i;
}

TEST(BrushPlacement, aFrameOfNoWidthPlacesNothing)
{
    const BezierPath upright = polylinePath({{5, -5}, {5, 5}});
    const Rect noWidth(5, -5, 0, 10);
    BrushHostSegment segment = firstSegmentOf(polylinePath({{0, 0}, {100, 0}}));
    BezierPath work;
    loadStretchBrushPath(work, segment, upright, noWidth, false);
    loadBetweenStretchBrushPath(work, segment, upright, BrushGuides{}, false);
    const BrushHostPath host(polylinePath({{0, 0}, {50, 0}, {50, 50}}));
    loadArtisticBrushPath(work, host, upright, noWidth, false);
    EXPECT_TRUE(work.isEmpty());
}
