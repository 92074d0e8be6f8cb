// The snapping-point lists of paths, their nearest point and tangent checks. The snapping engine
// walks each list from 0 to its count - 1, so every index below a count must answer a point of
// the shape and no count may go below 0.
#include "BezierTestSupport.h"

#include "support/GeometryAssertions.h"

#include <gtest/gtest.h>

#include <vector>

namespace velloran::test {
namespace {

std::vector<Point> midPointList(const CLVBezier &bezier, bool includeCenter)
{
    std::vector<Point> points;
    const Index count = bezier.midPointSnappingPoints() - (includeCenter ? 0 : 1);
    for (Index k = 0; k < count; ++k)
        points.push_back(bezier.midPointSnappingPointAtIndex(k, includeCenter));
    return points;
}

void expectSnapPoints(const std::vector<Point> &actual, const std::vector<Point> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
    }
}

TEST(BezierSnapping, theClosedSquareOffersNinePoints)
{
    const auto square = bezierWithPath("M0,0 L10,0 L10,10 L0,10 L0,0 Z");
    ASSERT_EQ(square->midPointSnappingPoints(), 9);
    expectSnapPoints(midPointList(*square, true),
                     {{5, 5}, {0, 5}, {0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}});
    expectSnapPoints(midPointList(*square, false),
                     {{0, 5}, {0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}});
}

TEST(BezierSnapping, theOpenPolylineOffersSevenAndFivePoints)
{
    const auto polyline = bezierWithPath("M0,0 L10,0 L10,20");
    ASSERT_EQ(polyline->midPointSnappingPoints(), 7);
    expectSnapPoints(midPointList(*polyline, true), {{5, 10}, {5, 10}, {0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 20}});
    ASSERT_EQ(polyline->midPointOpenNSnappingPoints(), 5);
    std::vector<Point> open;
    for (Index k = 0; k < 5; ++k)
        open.push_back(polyline->midPointOpenSnappingPointAtIndex(k));
    expectSnapPoints(open, {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 20}});
}

TEST(BezierSnapping, noCountGoesBelowZeroAndEveryIndexGivesAPointOfTheShape)
{
    // Counted as closed, a lone move would give 2n - 3 = -1; every point it offers is its own.
    const auto lone = bezierWithPath("M3,4");
    EXPECT_GE(lone->midPointSnappingPoints(), 0);
    for (Index k = 0; k < lone->midPointSnappingPoints(); ++k) {
        EXPECT_EQ(lone->midPointSnappingPointAtIndex(k).x, 3);
        EXPECT_EQ(lone->midPointSnappingPointAtIndex(k).y, 4);
    }
    EXPECT_EQ(lone->vertexOnlyNSnappingPoints(), 1);
    EXPECT_EQ(lone->midPointOpenNSnappingPoints(), 1);
    EXPECT_EQ(bezierWithPath("")->midPointSnappingPoints(), 0);

    for (const char *svg : {"M0,0 L10,0", "M0,0 L10,0 Z", "M0,0 C0,10 10,10 10,0 L20,0 Z M30,30 L40,40",
                            "M0,0 C0,40 100,40 100,0", "M0,0 L10,0 L10,10 Z"}) {
        SCOPED_TRACE(svg);
        const auto bezier = bezierWithPath(svg);
        const Rect reach = rectInset(bezier->path().controlPointBounds(), -1, -1);
        for (Index k = 0; k < bezier->midPointSnappingPoints(); ++k)
            EXPECT_TRUE(rectContainsPoint(reach, bezier->midPointSnappingPointAtIndex(k))) << k;
        for (Index k = 0; k < bezier->midPointOpenNSnappingPoints(); ++k)
            EXPECT_TRUE(rectContainsPoint(reach, bezier->midPointOpenSnappingPointAtIndex(k))) << k;
        for (Index k = 0; k < bezier->nSnappingPoints(); ++k)
            EXPECT_TRUE(rectContainsPoint(reach, bezier->snappingPointAtIndex(k))) << k;
    }
}

TEST(BezierSnapping, aVertexIndexBeyondThePathAnswersTheBoundsOrigin)
{
    const auto polyline = bezierWithPath("M10,30 L50,5 L70,40");
    EXPECT_EQ(polyline->nSnappingPoints(), 3);
    const Point origin = polyline->snappingPointAtIndex(3);
    EXPECT_EQ(origin.x, 10);
    EXPECT_EQ(origin.y, 5);
}

TEST(BezierSnapping, theNearestCandidateWinsAndTheEarliestAmongEquals)
{
    const auto line = bezierWithPath("M0,0 L10,0");
    Point found{-1, -1};
    // (7.5, 0) is 2.5 from the end vertex and from the mid-point: the vertex was offered first.
    EXPECT_NEAR(line->bestDistanceFromPoint({7.5, 0}, &found, {}, nullptr), 2.5, 1e-12);
    EXPECT_EQ(found.x, 10);
    EXPECT_NEAR(line->bestDistanceFromPoint({4, 1}, &found, {}, nullptr), std::hypot(1, 1), 1e-12);
    EXPECT_EQ(found.x, 5);

    // Asked on its own behalf, a graphic offers nothing and leaves the point alone.
    found = {-1, -1};
    EXPECT_EQ(line->bestDistanceFromPoint({7.5, 0}, &found, {}, line.get()), kNoCandidateDistance);
    EXPECT_EQ(found.x, -1);

    // A curve offers the point half-way along its length.
    const auto curve = bezierWithPath("M0,0 C0,40 100,40 100,0");
    EXPECT_NEAR(curve->bestDistanceFromPoint({50, 31}, &found, {}, nullptr), 1, 0.01);
    EXPECT_NEAR(found.x, 50, 0.01);
}

TEST(BezierSnapping, theTangentCheckFindsTheLineAtTheReferencePoint)
{
    const auto path = bezierWithPath("M0,0 L10,0 L10,10");
    double angle = 99;
    // Arriving at (10, 10): the last line, from (10, 0).
    EXPECT_EQ(path->loadTangentCheckAngle(&angle, nullptr, {10, 20}, 0, {10, 10}), 1);
    // Arriving at (10, 0): not the last line.
    EXPECT_EQ(path->loadTangentCheckAngle(&angle, nullptr, {10, 20}, 0, {10, 0}), 2);
    // Only lines leave (0, 0): the search for a piece arriving there falls through to them.
    EXPECT_EQ(path->loadTangentCheckAngle(&angle, nullptr, {10, 20}, 0, {0, 0}), 1);
    angle = 99;
    EXPECT_EQ(path->loadTangentCheckAngle(&angle, nullptr, {10, 20}, 0, {5, 5}), 0);
    EXPECT_EQ(angle, 99);
}

TEST(BezierSnapping, distancesToAPoint)
{
    const auto path = bezierWithPath("M0,0 L10,0 L10,10");
    EXPECT_NEAR(path->nearestDistanceToPoint({5, 2}), 2, 1e-3);
    EXPECT_NEAR(path->averageDistanceToPoint({5, 2}), (2 + 5) / 2.0, 1e-2);
    EXPECT_NEAR(path->greatestDistanceToPoint({5, 2}), 5, 1e-2);
    EXPECT_EQ(bezierWithPath("M1,1")->nearestDistanceToPoint({0, 0}), kNoCandidateDistance);
}

} // namespace
} // namespace velloran::test
