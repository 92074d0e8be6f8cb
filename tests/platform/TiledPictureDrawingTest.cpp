/*
 * Checks that a picture drawn tile by tile equals the same picture drawn in one go. First the
 * cutting into rectangles and the image that stands for one tile are tested alone. Then one scene
 * is drawn whole and again through drawPictureInTiles, which calls the drawing callback once per
 * tile, and the pixels are compared. The last test makes the callback fail or throw and expects
 * the whole picture to fail.
 */
#include "platform/TiledPictureDrawing.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <QImage>

namespace velloran {
namespace {

TEST(TiledPictureDrawing, cutsAPictureIntoRowsOfTilesFromTheTopLeft)
{
    // Tiles run along each row before moving down, and those at the right and bottom edges are cut
    // to what is left: 25 = 10 + 10 + 5 across and 12 = 10 + 2 down.
    const std::vector<QRect> tiles = pictureTiles({25, 12}, 10);
    const std::vector<QRect> expected = {{0, 0, 10, 10}, {10, 0, 10, 10}, {20, 0, 5, 10},
                                         {0, 10, 10, 2}, {10, 10, 10, 2}, {20, 10, 5, 2}};
    EXPECT_EQ(tiles, expected);
    // Without a size, tiles are up to 32768 on a side. A height of 98502 gives three full tiles
    // and one of 98502 - 98304 = 198.
    const std::vector<QRect> pages = pictureTiles({596, 98502});
    ASSERT_EQ(pages.size(), 4u) << "a hundred pages, in rows of tiles";
    EXPECT_EQ(pages.back(), QRect(0, 3 * 32768, 596, 98502 - 3 * 32768));
    EXPECT_EQ(pictureTiles({32768, 200}), std::vector<QRect>{QRect(0, 0, 32768, 200)}) << "one painter draws it";
    EXPECT_TRUE(pictureTiles({0, 10}).empty());
    EXPECT_TRUE(pictureTiles({10, 10}, 0).empty());

    QImage picture(20, 10, QImage::Format_ARGB32_Premultiplied);
    // The rectangle would reach column 25 of a picture 20 wide; it is refused, not clipped.
    EXPECT_TRUE(pictureTileImage(picture, {15, 0, 10, 10}).isNull()) << "past the picture";
    // The tile covers columns 5 to 8 and rows 3 to 4, so the two pixels checked are its opposite
    // corners. Filling a detached copy would leave the picture unchanged and fail them.
    QImage tile = pictureTileImage(picture, {5, 3, 4, 2});
    tile.fill(Qt::red);
    EXPECT_EQ(picture.pixelColor(5, 3), QColor(Qt::red)) << "the tile paints the picture's own pixels";
    EXPECT_EQ(picture.pixelColor(8, 4), QColor(Qt::red));
}

// Shapes as drawings have them, each crossing tile edges: curved fills, strokes with joins and
// caps, clips, turned and scaled transforms, alpha with a blend mode, shadows, a transparency
// layer and upright rectangles.
void drawTiledTestScene(GraphicsContext &context)
{
    // The background covers 420 by 320 units, which at the scale of 1.5 used below is the full 630
    // by 480 pixels.
    context.setFillColor({1, 1, 1, 1});
    context.fillRect({0, 0, 420, 320});
    // Lays out 15 columns by 10 rows. The features switch on at different remainders of i, so they
    // also meet in one shape: 0 has them all, and 77 is both turned and blended.
    for (int i = 0; i < 150; ++i) {
        const double x = 3 + (i % 15) * 27.3;
        const double y = 4 + (i / 15) * 31.1;
        // Keeps the transform, alpha, blend mode, shadow and clip of one shape from carrying over
        // to the next.
        context.saveGraphicsState();
        if (i % 7 == 0) {
            // The outer translations cancel each other around the turn and scaling, so the shape
            // changes about a point inside it and stays near its place in the grid.
            context.translate(x + 10, y + 10);
            context.rotateByDegrees(i * 7 % 90);
            context.scale(1.3, 0.8);
            context.translate(-x - 10, -y - 10);
        }
        if (i % 11 == 0) {
            context.setAlpha(0.6);
            context.setBlendMode(BlendMode::Multiply);
        }
        if (i % 13 == 0)
            context.setShadow({{2, 3}, 2.5, {0, 0, 0.3, 0.5}});
        // Set after the transform, so in a turned shape the clip is turned too.
        if (i % 5 == 0)
            context.clipToPath(BezierPath::withOval({x - 3, y - 2, 30, 26}));
        BezierPath shape = i % 3 == 0 ? BezierPath::withRect({x, y, 21.3, 17.7}) : BezierPath::withOval({x, y, 25.5, 22.5});
        if (i % 3 == 2) {
            shape = BezierPath();
            shape.moveTo({x, y + 19});
            shape.curveTo({x + 34, y + 2}, {x + 3, y - 16}, {x + 29, y + 36});
        }
        shape.setLineWidth(1 + (i % 4));
        context.setFillColor({(i % 5) / 5.0, (i % 7) / 7.0, (i % 3) / 3.0, 1});
        context.setStrokeColor({0, (i % 4) / 4.0, 0.5, 0.9});
        context.fillPath(shape);
        context.strokePath(shape);
        if (i % 9 == 0)
            context.fillRect({x + 1.25, y + 0.5, 13.3, 12.7});
        context.restoreGraphicsState();
    }
    context.beginTransparencyLayer();
    context.setFillColor({0.9, 0.2, 0.1, 0.7});
    context.fillPath(BezierPath::withOval({30, 20, 220, 180}));
    context.endTransparencyLayer();
}

// Tiles of an odd few pixels, so that every shape crosses a tile's edge somewhere: the tiles
// must join to the picture one painter draws, pixel for pixel, whichever way a tile is
// rasterised and whatever the depth of its pixels.
TEST(TiledPictureDrawing, tilesJoinToThePictureOnePainterDraws)
{
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA64_Premultiplied}) {
        QImage whole(630, 480, format);
        whole.fill(Qt::transparent);
        {
            GraphicsContext context(whole, 1.5);
            drawTiledTestScene(context);
            ASSERT_TRUE(context.finish());
        }
        for (const TileRasteriser rasteriser : {TileRasteriser::Painter, TileRasteriser::Banded}) {
            SCOPED_TRACE(testing::Message() << "format " << int(format) << (rasteriser == TileRasteriser::Banded ? ", banded" : ""));
            QImage tiled(630, 480, format);
            tiled.fill(Qt::transparent);
            int drawings = 0;
            // The callback draws the entire scene each time; fitting it to the current tile is
            // left to drawPictureInTiles.
            const bool drawn = drawPictureInTiles(tiled, 1.5, rasteriser, [&drawings](GraphicsContext &context) {
                ++drawings;
                drawTiledTestScene(context);
                return true;
            }, 97);
            ASSERT_TRUE(drawn);
            // Tiles of 97 pixels give 7 columns for 630 (six full and one of 48) and 5 rows for
            // 480 (four full and one of 92).
            EXPECT_EQ(drawings, 7 * 5);
            // Mismatches are counted so that a bad tile gives one failure instead of one for each
            // pixel. The comparison is exact, with no tolerance.
            int wrong = 0;
            for (int y = 0; y < whole.height(); ++y) {
                for (int x = 0; x < whole.width(); ++x)
                    wrong += whole.pixelColor(x, y) != tiled.pixelColor(x, y) ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(TiledPictureDrawing, aDrawingThatFailsOrRunsOutOfMemoryFailsThePicture)
{
    QImage picture(50, 50, QImage::Format_ARGB32_Premultiplied);
    int drawings = 0;
    // Tiles of 20 cut the 50 by 50 picture into nine, so seven are still to come when the second
    // call returns false.
    EXPECT_FALSE(drawPictureInTiles(picture, 1, TileRasteriser::Painter, [&drawings](GraphicsContext &) {
        return ++drawings < 2;
    }, 20)) << "the second tile's drawing failed";
    EXPECT_EQ(drawings, 2) << "no tile is drawn after a failure";
    for (const TileRasteriser rasteriser : {TileRasteriser::Painter, TileRasteriser::Banded}) {
        // The exception must be turned into a false result under both rasterisers and not reach
        // the caller. The return type is spelled out because a body that only throws would be
        // deduced as void.
        EXPECT_FALSE(drawPictureInTiles(picture, 1, rasteriser, [](GraphicsContext &context) -> bool {
            context.fillRect({0, 0, 10, 10});
            throw std::bad_alloc();
        }));
    }
    QImage none;
    // The callback would succeed, so the failure comes from the null image alone.
    EXPECT_FALSE(drawPictureInTiles(none, 1, TileRasteriser::Painter, [](GraphicsContext &) { return true; }));
}

} // namespace
} // namespace velloran
