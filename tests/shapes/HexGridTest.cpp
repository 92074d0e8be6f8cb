// The hex grid: the lattice's rows and dashes, its extension towards triangles and edge middles,
// the cap on a hostile radius, its angle knob and its stored keys.
#include "model/gridshapes/CLVHexGrid.h"

#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace velloran {
namespace {

// Lays a lattice over a square, splits the drawn path into separate pieces and compares their
// rows, lengths and directions with values worked out by hand. hexAt sets the bounds, marks them
// valid and calls didChange; tests that set a radius or an extension afterwards call didChange
// again before they read the path. y grows downward, so the lower left corner, where the lattice
// starts, is (0, 200) in a square of 200. With the default radius of 20 a row repeats every 60,
// three radii.
std::shared_ptr<CLVHexGrid> hexAt(const Rect &bounds)
{
    auto grid = std::make_shared<CLVHexGrid>();
    grid->bezCreateWithRect(bounds);
    grid->setHiddenBounds(bounds);
    grid->setHiddenBoundsValid(true);
    grid->didChange();
    return grid;
}

struct Piece {
    Point a;
    Point b;
};

// Takes the elements in pairs, a move and the line after it, so it relies on the lattice being
// drawn as separate two-point pieces. The i + 1 bound skips a lone last element and gives an empty
// list for an empty path.
std::vector<Piece> pieces(const BezierPath &lattice)
{
    std::vector<Piece> found;
    for (Index i = 0; i + 1 < lattice.elementCount(); i += 2)
        found.push_back({lattice.elementPoints(i)[0], lattice.elementPoints(i + 1)[0]});
    return found;
}

// The horizontal pieces by row (y rounded to 0.01), each as its centre's x and its length.
std::map<long, std::vector<std::pair<double, double>>> horizontalRows(const BezierPath &lattice)
{
    std::map<long, std::vector<std::pair<double, double>>> rows;
    for (const Piece &p : pieces(lattice)) {
        if (std::fabs(p.a.y - p.b.y) < 1e-9)
            rows[std::lround(p.a.y * 100)].push_back({(p.a.x + p.b.x) / 2, std::fabs(p.b.x - p.a.x)});
    }
    // Sorted by centre, the pieces can be addressed from left to right whatever order the lattice
    // draws them in.
    for (auto &[y, row] : rows)
        std::sort(row.begin(), row.end());
    return rows;
}

TEST(HexGrid, theDefaultHoneycombRowsFromTheLowerLeftCorner)
{
    const auto grid = hexAt({{0, 0}, {200, 200}});
    const auto rows = horizontalRows(grid->hexGridPathForDrawing());
    // Key 20000 is y 200, the lower edge. Its dashes are one radius long and run from 20 to 40, 80
    // to 100 and 140 to 160.
    ASSERT_TRUE(rows.count(20000));
    const auto &bottom = rows.at(20000);
    ASSERT_EQ(bottom.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(bottom[i].first, 30 + 60.0 * i, 1e-9);
        EXPECT_NEAR(bottom[i].second, 20, 1e-9);
    }
    const long next = std::lround((200 - 20 * kHexGridRowSpacing) * 100);
    ASSERT_TRUE(rows.count(next));
    const auto &second = rows.at(next);
    // This row is shifted by half a repeat, so its centres fall at 0, 60, 120 and 180. The first
    // dash would run from -10 to 10; losing its left half moves its centre to 5.
    ASSERT_EQ(second.size(), 4u);
    EXPECT_NEAR(second[0].first, 5, 1e-9) << "cut to 0 to 10 by the left edge";
    EXPECT_NEAR(second[0].second, 10, 1e-9);
    EXPECT_NEAR(second[1].first, 60, 1e-9);
    EXPECT_NEAR(second[3].first, 180, 1e-9);
    // Three families: the slanted ones run at 240 and 120 degrees.
    bool slanted = false;
    for (const Piece &p : pieces(grid->hexGridPathForDrawing())) {
        // atan2 reports 240 degrees as -120, so the absolute value matches both slants; 60 degrees
        // covers a piece drawn from its other end.
        const double a = std::atan2(p.b.y - p.a.y, p.b.x - p.a.x);
        if (std::fabs(std::fabs(a) - 2 * kPi / 3) < 1e-9 || std::fabs(std::fabs(a) - kPi / 3) < 1e-9)
            slanted = true;
    }
    EXPECT_TRUE(slanted);
    for (const Piece &p : pieces(grid->hexGridPathForDrawing())) {
        EXPECT_GE(std::min(p.a.x, p.b.x), -1e-9);
        EXPECT_LE(std::max(p.a.y, p.b.y), 200 + 1e-9) << "nothing outside the rectangle";
    }
}

TEST(HexGrid, extendingTheEdgesGivesTrianglesOrTheirMiddles)
{
    const auto triangles = hexAt({{0, 0}, {200, 200}});
    // The extension lengthens a dash by that many radii: 20 * (1 + 2) = 60 fills the whole repeat.
    // Three pieces of 60 and one cut to 20 add up to 200, and overlapping pieces would give more.
    triangles->setExtendHexGrid(2);
    triangles->didChange();
    double covered = 0;
    const auto solidRows = horizontalRows(triangles->hexGridPathForDrawing());
    for (const auto &[centre, length] : solidRows.at(20000))
        covered += length;
    EXPECT_NEAR(covered, 200, 1e-6) << "no gaps: the row is solid across";

    const auto middles = hexAt({{0, 0}, {200, 200}});
    // 20 * (1 - 0.9) leaves 2 around each edge's middle, too short to be cut by the rectangle's
    // sides.
    middles->setExtendHexGrid(-0.9);
    middles->didChange();
    const auto middleRows = horizontalRows(middles->hexGridPathForDrawing());
    for (const auto &[centre, length] : middleRows.at(20000))
        EXPECT_NEAR(length, 2, 1e-9);
}

TEST(HexGrid, aHostileRadiusIsDrawnCoarserAndStoredAsItWas)
{
    const auto grid = hexAt({{0, 0}, {1000, 1000}});
    grid->setRadiusHexGrid(1e-7);
    grid->didChange();
    EXPECT_TRUE(grid->drawnCoarser());
    ASSERT_TRUE(grid->drawnRadius());
    // Each family's rows: at most the cap across the rectangle's diagonal.
    const std::size_t rows = horizontalRows(grid->hexGridPathForDrawing()).size();
    EXPECT_LE(rows, static_cast<std::size_t>(kHexGridMaxLines) + 1);
    // The lower bound makes sure that coarsening still leaves a dense lattice and not a handful of
    // rows.
    EXPECT_GT(rows, 100u);
    const PlistDictionary stored = grid->propertyListRepresentation();
    // The coarser radius serves drawing alone; the radius that was set is what gets written, so
    // saving does not alter the grid.
    EXPECT_EQ(stored.value(QStringLiteral("RadiusHexGrid")).toString().toDouble(), 1e-7);
    EXPECT_FALSE(hexAt({{0, 0}, {200, 200}})->drawnCoarser());

    const auto nothing = hexAt({{0, 0}, {200, 200}});
    // A negative radius gives an empty lattice rather than a coarser one.
    nothing->setRadiusHexGrid(-3);
    nothing->didChange();
    EXPECT_TRUE(nothing->hexGridPathForDrawing().isEmpty());
}

TEST(HexGrid, theAngleKnobBelowTheEdgeIsZeroAndUpLeftIsStraightUp)
{
    const auto grid = hexAt({{0, 0}, {200, 200}});
    // At 330 degrees the knob is 40 from the corner, up and to the right, near (34.6, 180). Moving
    // it down by 100 takes it past the lower edge at 200.
    grid->setAngleHexGrid(radiansFromDegrees(330));
    grid->didChange();
    // The knob lies at the corner plus 2r along the angle; drag it below the lower edge.
    Point down{0, 100};
    (void)grid->resizeByMovingKnob(grid->angleHexGridKnob(), down, 0);
    // Angle 0 puts the knob at (40, 200), the starting point of the next drag, so the order of the
    // two drags matters.
    EXPECT_EQ(grid->angleHexGrid(), 0);
    // From (40, 200) to (-10, 150): up and to the left of the corner.
    Point upLeft{-50, -50};
    (void)grid->resizeByMovingKnob(grid->angleHexGridKnob(), upLeft, 0);
    // The drag points slightly left of vertical, and the angle stops at 270 degrees, which is
    // straight up as y grows downward.
    EXPECT_DOUBLE_EQ(grid->angleHexGrid(), 3 * kPi / 2);
}

TEST(HexGrid, storesTheAngleInDegreesAndADamagedDictionaryKeepsTheDefaults)
{
    const auto grid = hexAt({{0, 0}, {200, 200}});
    grid->setAngleHexGrid(radiansFromDegrees(345));
    grid->setPhaseHexGrid(0.5);
    const PlistDictionary stored = grid->propertyListRepresentation();
    // The angle is held in radians and written as degrees, so the text must come out as 345 with
    // no rounding digits.
    EXPECT_EQ(stored.value(QStringLiteral("AngleHexGrid")).toString(), QStringLiteral("345"));
    CLVHexGrid read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_NEAR(read.angleHexGrid(), radiansFromDegrees(345), 1e-12);
    EXPECT_DOUBLE_EQ(read.phaseHexGrid(), 0.5);

    PlistDictionary damaged = stored;
    // Text that is no number leaves the radius at its default of 20.
    damaged.insert(QStringLiteral("RadiusHexGrid"), PlistValue::string(QStringLiteral("wide")));
    CLVHexGrid fallback;
    fallback.loadPropertyListRepresentation(damaged);
    EXPECT_DOUBLE_EQ(fallback.radiusHexGrid(), 20);
}

} // namespace
} // namespace velloran
