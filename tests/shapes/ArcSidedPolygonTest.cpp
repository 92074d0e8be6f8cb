// The arc-sided polygons: which way each side bulges, and the dual-radius family's counts.
#include "model/shapes/stellate/CLVArcSidedEPoly.h"

#include "foundation/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace velloran {
namespace {

// The outline is built from the stored numbers, so bezCreate comes after both setters. The centre
// keeps its default, which has to be the origin because reach() measures from there.
template <typename Shape>
std::unique_ptr<Shape> polygonOf(Index sides)
{
    auto shape = std::make_unique<Shape>();
    shape->setSidesStellate(sides);
    shape->setRadiusStellate(100);
    shape->bezCreate();
    return shape;
}

// How far the outline reaches from the centre, sampled along its curves.
std::pair<double, double> reach(const BezierPath &path)
{
    double nearest = 1e9;
    double farthest = 0;
    // Flattening leaves only points on the outline; the control points of a curve lie off it and
    // would falsify both distances. An empty path would return 1e9 and 0.
    const BezierPath flat = path.flattened(0.01);
    for (Index i = 0; i < flat.elementCount(); ++i) {
        for (const Point p : flat.elementPoints(i)) {
            nearest = std::min(nearest, pointDistance({0, 0}, p));
            farthest = std::max(farthest, pointDistance({0, 0}, p));
        }
    }
    return {nearest, farthest};
}

TEST(ArcSidedPolygon, sidesBulgeOutInOrAlongTheCircle)
{
    // A square's sides are 100 sqrt 2 long, their mid-points 100 / sqrt 2 from the centre.
    const double middle = 100 / std::numbers::sqrt2;
    // Each side is a half circle on its own chord, so it bulges by half the side: 70.71 here.
    // Outwards it reaches 70.71 + 70.71 = 141.42, inwards 70.71 - 70.71 = 0, the centre itself.
    // The corners stay at 100.
    const double half = middle;
    const struct {
        const char *name;
        std::unique_ptr<CLVArcSidedEPoly> shape;
        double nearest, farthest;
    } rows[] = {
        {"convex", polygonOf<CLVConvexEPoly>(4), 100, middle + half},
        {"concave", polygonOf<CLVConcaveEPoly>(4), middle - half, 100},
        {"dual radius", polygonOf<CLVDualRadiusEPoly>(4), middle - half, middle + half},
        {"concave gear", polygonOf<CLVAltConcaveEPoly>(4), middle - half, 100},
        {"convex gear", polygonOf<CLVAltConvexEPoly>(4), 100, middle + half},
    };
    // Taken by reference, since a row owns its shape through a unique_ptr and cannot be copied.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto [nearest, farthest] = reach(row.shape->path());
        EXPECT_NEAR(nearest, row.nearest, 0.05);
        EXPECT_NEAR(farthest, row.farthest, 0.05);
        EXPECT_TRUE(row.shape->path().hasCurves());
        EXPECT_FALSE(row.shape->acceptsFillet());
    }
    // These minimums do not bind setSidesStellate: the rows above get four sides from kinds whose
    // minimum is 8.
    EXPECT_EQ(CLVConcaveEPoly().minCreateNSides(), 8);
    EXPECT_EQ(CLVAltConvexEPoly().minCreateNSides(), 8);
    EXPECT_EQ(CLVConvexEPoly().minCreateNSides(), -1);
}

TEST(ArcSidedPolygon, theDualRadiusFamilyTakesThreeAndEvenCounts)
{
    const struct {
        Index from, asked, stored, allowed, up, down;
    } counts[] = {
        {8, 5, 8, 8, 10, 6},
        {8, 7, 8, 8, 10, 6},
        {8, 6, 6, 6, 8, 4},
        {8, 3, 3, 3, 4, 1},
        {8, 4, 4, 4, 6, 3},
    };
    for (const auto &c : counts) {
        SCOPED_TRACE(c.asked);
        const auto shape = polygonOf<CLVAltConcaveEPoly>(c.from);
        // Asked while the shape still has its starting count. From 8, a request for 5 gives 8
        // again, while 6, 4 and 3 are taken as they are.
        EXPECT_EQ(shape->allowedNSidesForRequestedNSides(c.asked), c.allowed);
        shape->setSidesStellate(c.asked);
        EXPECT_EQ(shape->sidesStellate(), c.stored);
        // A step returns the neighbouring count without storing it: from 8, up gives 10, and down
        // then gives 6, not 8.
        EXPECT_EQ(shape->stepNSidesStellate(1), c.up);
        EXPECT_EQ(shape->stepNSidesStellate(-1), c.down);
    }
}

} // namespace
} // namespace velloran
