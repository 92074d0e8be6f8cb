/*
 * Checks the layout and hit-testing arithmetic of the palette, the digit matrix and the colour
 * cube without opening a view. Each part is tried in both directions: sizes and counts give cells
 * or triangles, and a point gives back the cell or triangle under it, or nothing when it falls in
 * a gap or outside.
 */
#include "plugins/hexcolors/HexColorViewGeometry.h"

#include <QPolygonF>

#include <gtest/gtest.h>

using namespace velloran;

TEST(HexColorViewGeometry, PaletteGrids)
{
    struct Row {
        std::uint64_t count;
        double width, height;
        std::uint64_t across, down;
    };
    // 216 swatches in 300 x 150 fill 24 x 9 exactly, while 17 get 5 x 4 = 20 cells with three left
    // over. No swatches, or no height, gives a 0 x 0 grid, which the capacity check below has to
    // skip.
    const Row rows[] = {
        {216, 300, 150, 24, 9}, {17, 300, 150, 5, 4}, {216, 150, 200, 18, 12}, {216, 100, 300, 12, 18},
        {146, 300, 150, 17, 9}, {1, 10, 1000, 1, 1},  {0, 300, 150, 0, 0},     {5, 300, 0, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.count << " in " << row.width << " x " << row.height);
        const HexPaletteGrid grid = hexPaletteGrid(row.count, row.width, row.height);
        EXPECT_EQ(grid.across, row.across);
        EXPECT_EQ(grid.down, row.down);
        if (grid.across > 0) {
            EXPECT_GE(grid.across * grid.down, row.count);
        }
    }
    const HexPaletteGrid grid = hexPaletteGrid(216, 300, 150);
    // Swatch 25 stands in the second row from the top, second column; a click inside it finds it.
    const QRectF swatch = hexPaletteSwatch(grid, 25, 150);
    // 25 is 1 * 24 + 1, so both row and column are 1. A cell is 300 / 24 = 12.5 wide, and the
    // swatch starts 2 inside its cell.
    EXPECT_DOUBLE_EQ(swatch.left(), 12.5 + 2);
    EXPECT_EQ(hexPaletteIndex(grid, swatch.center() - QPointF(2, 2), 154), std::optional<std::uint64_t>(25));
    EXPECT_FALSE(hexPaletteIndex(grid, QPointF(301, 50), 154));
}

TEST(HexColorViewGeometry, MatrixColumnsAndHits)
{
    // The size makes 15 columns by 16 rows of 10 x 10 each, one row per hex digit.
    const QRectF matrix(0, 0, 150, 160);
    const auto hit = hexMatrixHit(matrix, QPointF(6 * 10 + 5, 10 * 10 + 5));
    ASSERT_TRUE(hit);
    // Column 6 is the high digit of green and row 10 the value 10. Column 13, hit next, is the low
    // digit of blue.
    EXPECT_EQ(*hit, (HexMatrixHit{1, 1, 10}));
    EXPECT_EQ(hexMatrixHit(matrix, QPointF(13 * 10 + 1, 1)), (HexMatrixHit{2, 0, 0}));
    // These nine columns are spacing; the six others hold two digits for each of the three
    // components.
    for (int gap : {0, 2, 4, 5, 7, 9, 10, 12, 14})
        EXPECT_FALSE(hexMatrixHit(matrix, QPointF(gap * 10 + 5, 50))) << gap;
    EXPECT_FALSE(hexMatrixHit(matrix, QPointF(15, 170)));
}

TEST(HexColorViewGeometry, CubeRingsLevelsAndPicks)
{
    const HexCubeLevels four[] = {hexCubeRingLevels(4, 4), hexCubeRingLevels(4, 3), hexCubeRingLevels(4, 2)};
    EXPECT_EQ(four[0].top, 255);
    EXPECT_EQ(four[0].bottom, 0);
    EXPECT_EQ(four[1].top, 255);
    EXPECT_EQ(four[1].bottom, 128);
    EXPECT_EQ(four[2].top, 128);
    EXPECT_EQ(four[2].bottom, 0);
    EXPECT_EQ(hexCubeRingLevels(8, 2).top, 66);
    EXPECT_EQ(hexCubeRingLevels(8, 5).bottom, 192);

    const HexColorCube cube(4, QSizeF(200, 200));
    // Rings 4, 3 and 2 of 6(2k - 1) triangles, then the six centre greys.
    ASSERT_EQ(cube.triangles().size(), std::size_t(6 * (7 + 5 + 3) + 6));
    EXPECT_EQ(cube.triangles().front().rgb, (std::array<int, 3>{255, 0, 0}));
    // The left side of the outer ring rises from red towards yellow in steps of 255 / 7.
    EXPECT_EQ(cube.triangles()[1].rgb, (std::array<int, 3>{255, 36, 0}));
    // A side of ring 4 has 2 * 4 - 1 = 7 triangles, numbered 0 to 6, so 7 opens the next side at
    // full yellow. Triangle 1 has green at 255 / 7 = 36.4, stored as 36.
    EXPECT_EQ(cube.triangles()[7].rgb, (std::array<int, 3>{255, 255, 0}));

    // Every triangle lies inside the outer hexagon.
    const std::array<QPointF, 6> outer = cube.hexagon(4);
    const QPolygonF hexagon(QList<QPointF>(outer.begin(), outer.end()));
    for (const HexCubeTriangle &triangle : cube.triangles()) {
        // The centroid is tested because corners can lie on the outline itself, where rounding
        // would decide the answer.
        const QPointF centroid = (triangle.corners[0] + triangle.corners[1] + triangle.corners[2]) / 3;
        EXPECT_TRUE(hexagon.containsPoint(centroid, Qt::OddEvenFill));
    }

    const std::optional<std::size_t> centre = cube.pick(QPointF(100, 100));
    ASSERT_TRUE(centre);
    const std::array<int, 3> grey = cube.triangles()[*centre].rgb;
    // The centre greys come last in the list, so a pick in the middle must return one of the last
    // six indices.
    EXPECT_GE(*centre, cube.triangles().size() - 6);
    EXPECT_TRUE(grey[0] == grey[1] && grey[1] == grey[2]);
    // Just outside the left edge of the hexagon: nothing.
    EXPECT_FALSE(cube.pick(outer[0] + QPointF(-0.5, 1)));
    const std::optional<std::size_t> edge = cube.pick(outer[0] + QPointF(0.5, 1));
    ASSERT_TRUE(edge);
    EXPECT_EQ(*edge, 0u);

    // The cube limits its ring count to between 2 and 17 by itself; the settings use a higher
    // lower limit of 4.
    EXPECT_EQ(HexColorCube(1, QSizeF(100, 100)).rings(), 2u);
    EXPECT_EQ(HexColorCube(1000, QSizeF(100, 100)).rings(), 17u);
}
