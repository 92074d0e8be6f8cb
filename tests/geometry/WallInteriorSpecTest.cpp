// The wall interior test: which pieces of a wall's offset outline lie inside a room's interior
// boundary, and the outline that keeps only the outside pieces.
#include "geometry/CLVWallInteriorSpec.h"

#include "geometry/CLVBezSegment.h"
#include "PathTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace velloran {
namespace {

using pathtest::polyline;

// The interior of a 100 x 100 room whose walls run along its edges.
BezierPath roomInterior() { return polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true); }

CLVBezSegmentPtr line(Point from, Point to)
{
    auto segment = std::make_shared<CLVBezSegment>();
    segment->setStart(from);
    segment->setEnd(to);
    segment->setLineSeg(true);
    segment->setSegValid(true);
    return segment;
}

std::string elementKinds(const BezierPath &path)
{
    std::string kinds;
    for (Index i = 0; i < path.elementCount(); ++i)
        kinds += "MLCZQ"[int(path.elementAt(i))];
    return kinds;
}

TEST(WallInteriorSpec, InteriorTests)
{
    const CLVWallInteriorSpec spec(roomInterior(), CLVIntersectionSpec());
    EXPECT_TRUE(spec.pathExterior());
    struct Row {
        const char *name;
        CLVBezSegmentPtr segment;
        bool interior;
        bool centreNormalsInterior;
    };
    const Row rows[] = {
        {"outside the room", line({-50, -10}, {150, -10}), false, false},
        {"across the room", line({10, 50}, {90, 50}), true, true},
        {"one sample inside", line({60, 50}, {160, 50}), true, false},
        // The sample points lie on the boundary's minimum edge, which counts as inside; one of
        // the side points of the normals lies outside.
        {"along the left wall", line({0, 10}, {0, 90}), true, false},
        {"through the room, samples outside", line({-100, 50}, {200, 50}), false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(spec.interiorSegment(*row.segment), row.interior);
        EXPECT_EQ(spec.interiorSegmentTestingCenterNormals(*row.segment), row.centreNormalsInterior);
    }
}

TEST(WallInteriorSpec, CutSegmentKeepsOnlyItsOutsidePieces)
{
    CLVWallInteriorSpec spec(roomInterior(), CLVIntersectionSpec());
    CLVBezSegmentPtr segment = line({-50, 50}, {150, 50});
    segment->addSplit(0.25);
    segment->addSplit(0.75);
    BezierPath outline;
    appendToPath(*segment, outline, spec);
    EXPECT_EQ(elementKinds(outline), "MLML");
    EXPECT_EQ(outline.elementPoints(1)[0], (Point{0, 50}));
    EXPECT_EQ(outline.elementPoints(2)[0], (Point{100, 50}));
    EXPECT_EQ(outline.elementPoints(3)[0], (Point{150, 50}));
    EXPECT_TRUE(spec.toggleArmed());
}

TEST(WallInteriorSpec, UncutInteriorSegmentIsDroppedOnlyNearACrossing)
{
    struct Row {
        const char *name;
        std::vector<Point> crossings;
        std::string kinds;
    };
    const Row rows[] = {
        {"no crossings recorded", {}, "ML"},
        {"crossing 1 away", {{10, 51}}, "MM"},
        {"crossings far away", {{50, 90}, {-40, 50}}, "ML"},
        {"second crossing near", {{50, 90}, {89, 48.5}}, "MM"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVIntersectionSpec crossings;
        for (const Point p : row.crossings)
            crossings.addIntersection(p);
        CLVWallInteriorSpec spec(roomInterior(), crossings);
        BezierPath outline;
        outline.moveTo({10, 50});
        appendToPath(*line({10, 50}, {90, 50}), outline, spec);
        EXPECT_EQ(elementKinds(outline), row.kinds);
        EXPECT_EQ(outline.currentPoint(), (Point{90, 50}));
        EXPECT_FALSE(spec.toggleArmed());
    }

    // An outside segment is appended whatever lies near it.
    CLVIntersectionSpec near;
    near.addIntersection({50, -10});
    CLVWallInteriorSpec spec(roomInterior(), near);
    BezierPath outline;
    appendToPath(*line({-50, -10}, {150, -10}), outline, spec);
    EXPECT_EQ(elementKinds(outline), "ML");
}

} // namespace
} // namespace velloran
