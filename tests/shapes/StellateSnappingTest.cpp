// What every radial kind offers the snapping engine, family by family: its snapping lines (checked
// by what each must join, not by element number), its orientation segments, its snapping points
// and the candidates its nearest-point search may answer; and the gears' square bounds and the
// convex polygon's selected bounds.
#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/kinds/ModelKinds.h"
#include "model/shapes/stellate/CLVArcSidedEPoly.h"
#include "model/shapes/stellate/CLVGear.h"
#include "model/shapes/stellate/CLVSpoke.h"
#include "model/shapes/stellate/CLVStar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace velloran {
namespace {

constexpr double kSnapNear = 1e-6;
constexpr Point kSnapCenter{200, 100};

std::shared_ptr<CLVGraphic> snapRadialShape(const char *className, Index sides, double radius, double inside,
                                        double startDegrees = 0)
{
    registerModelKinds();
    const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(className));
    if (!graphicClass)
        return nullptr;
    std::shared_ptr<CLVGraphic> made = graphicClass->make();
    auto *shape = graphicOfKind<CLVEquilateralPolygon>(made.get());
    if (!shape)
        return nullptr;
    shape->setSidesStellate(sides);
    shape->setCenterStellate(kSnapCenter);
    shape->setRadiusStellate(radius);
    shape->setInsideRadiusStellate(inside);
    shape->setStartAngleStellate(radiansFromDegrees(startDegrees));
    shape->bezCreate();
    return made;
}

// The on-path points of the outline in order, the closing element left out.
std::vector<Point> snapOutlineVertices(const BezierPath &path)
{
    std::vector<Point> points;
    for (Index i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) != PathElement::ClosePath)
            points.push_back(path.elementPoints(i).back());
    }
    return points;
}

bool snapOnOutline(Point p, const std::vector<Point> &vertices)
{
    for (const Point v : vertices) {
        if (pointDistance(p, v) < kSnapNear)
            return true;
    }
    return false;
}

double snapDistanceFromCenter(Point p)
{
    return pointDistance(kSnapCenter, p);
}

double snapDirectionDegrees(Point from, Point to)
{
    return degreesFromRadians(angleBetweenPoints(from, to));
}

// What each line of a family must be.
using SnapLineCheck = std::function<void(CLVEquilateralPolygon &shape, Index line, Point a, Point b)>;

// A radial flank: one end on the outer circle, the other on the inside circle about `valleys`,
// both in one direction; even lines run down, odd ones up.
SnapLineCheck snapFlankAbout(Point valleys)
{
    return [valleys](CLVEquilateralPolygon &shape, Index line, Point a, Point b) {
        const Point outer = line % 2 == 0 ? a : b;
        const Point inner = line % 2 == 0 ? b : a;
        EXPECT_NEAR(snapDistanceFromCenter(outer), shape.radiusStellate(), kSnapNear);
        EXPECT_NEAR(pointDistance(valleys, inner), shape.insideRadiusStellate(), kSnapNear);
        EXPECT_NEAR(snapDirectionDegrees(kSnapCenter, outer), snapDirectionDegrees(valleys, inner), 1e-6);
    };
}

// A side of the outline: both ends outline vertices, each line sharing the end of the one before
// (the last one joins the first vertex and the last).
SnapLineCheck snapSideOfOutline()
{
    return [](CLVEquilateralPolygon &shape, Index line, Point a, Point b) {
        const std::vector<Point> vertices = snapOutlineVertices(shape.path());
        EXPECT_TRUE(snapOnOutline(a, vertices));
        EXPECT_TRUE(snapOnOutline(b, vertices));
        EXPECT_GT(pointDistance(a, b), kSnapNear);
        if (line + 1 < shape.nSnappingLines()) {
            Point nextA;
            Point nextB;
            shape.snappingLineAtIndex(line + 1, &nextA, &nextB);
            EXPECT_LT(std::min(pointDistance(b, nextA), pointDistance(b, nextB)), kSnapNear);
        }
    };
}

TEST(StellateSnapping, eachFamilyOffersTheLinesItDraws)
{
    struct Row {
        const char *name;
        const char *className;
        Index sides;
        double inside;
        Index lines;
        Index orientSegments;
        SnapLineCheck check;
    };
    const auto spokeAlong = [](CLVEquilateralPolygon &shape, Index line, Point a, Point b) {
        EXPECT_NEAR(snapDistanceFromCenter(a), shape.insideRadiusStellate(), kSnapNear);
        EXPECT_NEAR(snapDistanceFromCenter(b), shape.radiusStellate(), kSnapNear);
        const double along = shape.startAngleStellate() + double(line) * kTwoPi / 6;
        EXPECT_NEAR(snapDirectionDegrees(a, b), degreesFromRadians(normalizeAngle(along)), 1e-6);
    };
    const auto rectangleSide = [](CLVEquilateralPolygon &shape, Index line, Point a, Point b) {
        auto &spokes = static_cast<CLVRectSpoke &>(shape);
        const Index spoke = line / 2;
        // Parallel to its spoke, a half width off it, on alternate sides.
        const double along = degreesFromRadians(normalizeAngle(shape.startAngleStellate() + double(spoke) * kTwoPi / 6));
        EXPECT_NEAR(snapDirectionDegrees(a, b), along, 1e-6);
        const Point inner = spokes.insideSpokePoint(spoke);
        EXPECT_NEAR(pointDistance(inner, a), spokes.rectSpokeWidth(), kSnapNear);
        EXPECT_NEAR(pointDistance(a, b), pointDistance(inner, spokes.outsideSpokePoint(spoke)), kSnapNear);
    };
    const Row rows[] = {
        // Two flanks a tooth, whatever number of pieces its arcs take (a 3-tooth gear's arcs are
        // wider than a quarter turn and split).
        {"gear of 8", "CLVGearStellate", 8, 60, 16, 16, snapFlankAbout(kSnapCenter)},
        {"gear of 3", "CLVGearStellate", 3, 40, 6, 6, snapFlankAbout(kSnapCenter)},
        {"straight gear", "CLVStraightGearStellate", 8, 60, 32, 32, snapSideOfOutline()},
        {"focus gear", "CLVFocusGearStellate", 8, 60, 16, 0, nullptr},
        {"focus straight gear", "CLVFocusStraightGearStellate", 8, 60, 32, 32, snapSideOfOutline()},
        {"star", "CLVStar", 5, 40, 10, 10, snapSideOfOutline()},
        {"cross star", "CLVCrossStar", 7, 0, 7, 7, snapSideOfOutline()},
        {"spokes", "CLVSpoke", 6, 20, 6, 6, spokeAlong},
        {"rectangle spokes", "CLVRectSpoke", 6, 20, 12, 12, rectangleSide},
        {"free spokes", "CLVFreeSpoke", 6, 20, 0, 0, nullptr},
        {"free polygon", "CLVFreeEPoly", 6, 0, 0, 0, nullptr},
        {"free star", "CLVFreeStar", 6, 40, 0, 0, nullptr},
        {"convex polygon", "CLVConvexEPoly", 6, 0, 0, 0, nullptr},
        {"concave gear", "CLVAltConcaveEPoly", 8, 0, 0, 0, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVGraphic> made = snapRadialShape(row.className, row.sides, 100, row.inside, 10);
        ASSERT_NE(made, nullptr);
        auto &shape = *graphicOfKind<CLVEquilateralPolygon>(made.get());
        ASSERT_EQ(shape.nSnappingLines(), row.lines);
        EXPECT_EQ(shape.orientSegments(), row.orientSegments);
        for (Index line = 0; line < row.lines && row.check; ++line) {
            SCOPED_TRACE(line);
            Point a{-1, -1};
            Point b{-1, -1};
            shape.snappingLineAtIndex(line, &a, &b);
            row.check(shape, line, a, b);
        }
    }
}

TEST(StellateSnapping, theFocusGearsFlanksRunToTheValleysAboutTheFocus)
{
    const std::shared_ptr<CLVGraphic> made = snapRadialShape("CLVFocusGearStellate", 8, 100, 50);
    auto &gear = *graphicOfKind<CLVFocusGearStellate>(made.get());
    gear.setFocusRadiusFraction(0.3);
    gear.setFocusAngleFraction(0.5);
    gear.bezCreate();
    const SnapLineCheck flank = snapFlankAbout(gear.focusPointStellate());
    ASSERT_EQ(gear.nSnappingLines(), 16);
    for (Index line = 0; line < 16; ++line) {
        Point a;
        Point b;
        gear.snappingLineAtIndex(line, &a, &b);
        flank(gear, line, a, b);
    }
    // Its snapping points are the outline's vertices only, the last close's point included.
    EXPECT_EQ(gear.nSnappingPoints(), gear.path().elementCount());
}

TEST(StellateSnapping, aThirdsCrossStarOnAMultipleOfThreeHasTheSidesItDraws)
{
    const std::shared_ptr<CLVGraphic> made = snapRadialShape("CLVCrossStar", 9, 100, 0);
    auto &crossStar = *graphicOfKind<CLVCrossStar>(made.get());
    crossStar.setMethodCrossStar(kCrossStarThirds);
    crossStar.bezCreate();
    // Vertices 0, 3 and 6: a triangle, closed back to vertex 0.
    ASSERT_EQ(crossStar.nSnappingLines(), 3);
    Point a;
    Point b;
    crossStar.snappingLineAtIndex(2, &a, &b);
    EXPECT_LT(pointDistance(a, crossStar.apexEPoly(0)), kSnapNear);
    EXPECT_LT(pointDistance(b, crossStar.apexEPoly(6)), kSnapNear);
}

TEST(StellateSnapping, snappingPointsAndTheNearestCandidateByFamily)
{
    struct Row {
        const char *className;
        double inside;
        // Where the shape's centre stands among its snapping points.
        enum { First, Last, Absent } center;
        // Whether a point beside the centre finds the centre as its nearest candidate.
        bool nearestIsCenter;
    };
    const Row rows[] = {
        // The polygon searches its outline, as any polygon, without the centre.
        {"CLVEquilateralPolygon", 0, Row::First, false},
        {"CLVStar", 40, Row::Last, true},
        {"CLVCrossStar", 0, Row::Last, true},
        {"CLVGearStellate", 60, Row::First, true},
        {"CLVStraightGearStellate", 60, Row::First, true},
        {"CLVFocusStraightGearStellate", 60, Row::Absent, true},
        {"CLVFreeEPoly", 0, Row::First, true},
        {"CLVSmoothFreeEPoly", 0, Row::Absent, false},
        {"CLVConvexEPoly", 0, Row::Absent, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className);
        const std::shared_ptr<CLVGraphic> made = snapRadialShape(row.className, 8, 100, row.inside, 10);
        ASSERT_NE(made, nullptr);
        auto &shape = *graphicOfKind<CLVEquilateralPolygon>(made.get());
        const Index count = shape.nSnappingPoints();
        if (row.center == Row::Absent) {
            for (Index i = 0; i < count; ++i)
                EXPECT_GT(pointDistance(shape.snappingPointAtIndex(i), kSnapCenter), 1) << i;
        } else {
            ASSERT_GT(count, 0);
            const Point center = shape.snappingPointAtIndex(row.center == Row::First ? 0 : count - 1);
            EXPECT_LT(pointDistance(center, kSnapCenter), 1e-3);
        }
        Point found{-1, -1};
        const double distance = shape.bestDistanceFromPoint(kSnapCenter + Point{1, 1}, &found, Rect{}, nullptr);
        if (row.nearestIsCenter) {
            EXPECT_LT(pointDistance(found, kSnapCenter), 1e-3);
        } else if (count == 0) {
            // Nothing to snap to: no candidate at all, the outline's points included.
            EXPECT_EQ(distance, kNoCandidateDistance);
        } else {
            EXPECT_GT(pointDistance(found, kSnapCenter), 1);
        }
    }
}

TEST(StellateSnapping, spokesSnapToTheirEndsAndMiddlesOnly)
{
    for (const char *className : {"CLVSpoke", "CLVRectSpoke", "CLVFreeSpoke"}) {
        SCOPED_TRACE(className);
        const std::shared_ptr<CLVGraphic> made = snapRadialShape(className, 6, 100, 20, 10);
        auto &spokes = *graphicOfKind<CLVSpoke>(made.get());
        ASSERT_EQ(spokes.nSnappingPoints(), 1 + 3 * 6);
        EXPECT_EQ(spokes.snappingPointAtIndex(0), kSnapCenter);
        for (Index spoke = 0; spoke < 6; ++spoke) {
            EXPECT_EQ(spokes.snappingPointAtIndex(1 + 3 * spoke), spokes.insideSpokePoint(spoke));
            EXPECT_EQ(spokes.snappingPointAtIndex(3 + 3 * spoke), spokes.outsideSpokePoint(spoke));
            // The middle lies on the spoke as drawn: on its line, or on the free spoke's curve.
            const Point middle = spokes.snappingPointAtIndex(2 + 3 * spoke);
            double nearest = 1e9;
            const BezierPath &path = spokes.path();
            const Index element = 2 * spoke + 1;
            if (std::string_view(className) == "CLVFreeSpoke") {
                ASSERT_EQ(path.elementAt(element), PathElement::CurveTo);
                const auto c = path.elementPoints(element);
                const Point p0 = spokes.insideSpokePoint(spoke);
                for (int k = 0; k <= 1000; ++k) {
                    const double t = k / 1000.0;
                    const double u = 1 - t;
                    const Point at = p0 * (u * u * u) + c[0] * (3 * u * u * t) + c[1] * (3 * u * t * t) + c[2] * (t * t * t);
                    nearest = std::min(nearest, pointDistance(at, middle));
                }
                EXPECT_LT(nearest, 0.5);
            } else {
                const Point a = spokes.insideSpokePoint(spoke);
                const Point b = spokes.outsideSpokePoint(spoke);
                EXPECT_NEAR(pointDistance(a, middle) + pointDistance(middle, b), pointDistance(a, b), 1e-9);
            }
        }
    }
}

TEST(StellateSnapping, thePolygonsLastTwoGuidelinePointsAreItsCentre)
{
    const std::shared_ptr<CLVGraphic> made = snapRadialShape("CLVEquilateralPolygon", 5, 100, 0, 30);
    auto &polygon = *graphicOfKind<CLVEquilateralPolygon>(made.get());
    const Index count = polygon.guidelinePoints();
    ASSERT_GE(count, 3);
    for (const Index index : {count - 2, count - 1}) {
        EXPECT_EQ(polygon.guideLinePointWithIndex(index, nullptr), kSnapCenter);
        EXPECT_EQ(polygon.snapFoundWithIndex(index), 2);
    }
    EXPECT_LT(pointDistance(polygon.guideLinePointWithIndex(0, nullptr), polygon.apexEPoly(0)), kSnapNear);
    EXPECT_EQ(polygon.snapFoundWithIndex(0), 3);
}

Rect snapSquareAbout(Point center, double half)
{
    return {center.x - half, center.y - half, 2 * half, 2 * half};
}

void expectSnapRectNear(const Rect &a, const Rect &b)
{
    EXPECT_NEAR(a.minX(), b.minX(), 1e-6);
    EXPECT_NEAR(a.minY(), b.minY(), 1e-6);
    EXPECT_NEAR(a.width(), b.width(), 1e-6);
    EXPECT_NEAR(a.height(), b.height(), 1e-6);
}

TEST(StellateSnapping, gearsKeepTheSquareOfTheirRadiusUntilTheValleysStandOff)
{
    // Started half a tooth on, no top reaches the axes: the outline is narrower than its square.
    struct Row {
        const char *className;
        double inside;
        bool square;
    };
    const Row rows[] = {
        {"CLVGearStellate", 1, true},
        {"CLVGearStellate", 60, false},
        {"CLVStraightGearStellate", 0.5, true},
        {"CLVFocusGearStellate", 1, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.className << " inside " << row.inside);
        const std::shared_ptr<CLVGraphic> made = snapRadialShape(row.className, 8, 100, row.inside, 22.5);
        auto &gear = *graphicOfKind<CLVGearStellate>(made.get());
        const double line = gear.graphicStyle() && gear.graphicStyle()->drawsLine() ? gear.graphicStyle()->lineWidth() : 0;
        expectSnapRectNear(gear.hiddenBounds(), snapSquareAbout(kSnapCenter, 100));
        const Rect visible = gear.visibleBounds();
        if (row.square) {
            expectSnapRectNear(visible, snapSquareAbout(kSnapCenter, 100 + line / 2));
            // Without a window there are no handles to make room for.
            expectSnapRectNear(gear.selectedBounds(), CLVGraphic::adjustBoundsRect(snapSquareAbout(kSnapCenter, 100 + line / 2)));
        } else {
            EXPECT_LT(visible.width(), 200 - 1);
        }
    }
}

TEST(StellateSnapping, theConvexPolygonSelectsWithinItsVisibleBounds)
{
    const std::shared_ptr<CLVGraphic> convex = snapRadialShape("CLVConvexEPoly", 6, 100, 0);
    // Not grown to the arcs' control points, which stand well outside the bulges.
    expectSnapRectNear(convex->selectedBounds(), CLVGraphic::adjustBoundsRect(convex->visibleBounds()));
}

} // namespace
} // namespace velloran
