// Pictures cut into abutting tiles: found by their positions, stitched back into the first tile,
// and stored as the whole picture.
#include "model/image/ImageTiling.h"

#include "model/image/CLVImage.h"
#include "foundation/ArchivedImage.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/inspector/LayerImageTiling.h"
#include "platform/BitmapImageRep.h"
#include "platform/ImageValue.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using GraphicList = ImageTilingFunctions::GraphicList;

// A picture whose every pixel tells where it stands, so a misplaced tile shows.
QImage tilingPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor(x * 8 % 256, y * 8 % 256, (x + y) % 256, 255));
    return picture;
}

QByteArray tilingPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

// The picture cut into columns × rows tiles, each placed at its own spot from (100, 50), kept with
// its own PNG bytes as a read picture is.
GraphicList tilesOf(const QImage &picture, int columns, int rows)
{
    GraphicList tiles;
    const int w = picture.width() / columns;
    const int h = picture.height() / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QImage piece = picture.copy(c * w, r * h, w, h);
            tiles.push_back(CLVImage::imageGraphicWithImage(piece, {100.0 + c * w, 50.0 + r * h}, tilingPng(piece)));
        }
    }
    return tiles;
}

QImage pictureOf(const std::shared_ptr<CLVGraphic> &graphic)
{
    const auto *image = dynamic_cast<const CLVImage *>(graphic.get());
    return image ? image->image().convertToFormat(QImage::Format_RGBA8888) : QImage();
}

TEST(ImageTiling, aCutPictureComesBackWholeInItsFirstTileAndIsStoredSo)
{
    const ImageTilingFunctions tiling = imageTilingFunctionsOfImageKinds();
    const QImage picture = tilingPicture(30, 20);
    CLVLayer layer;
    GraphicList tiles = tilesOf(picture, 3, 2);
    // Shuffled: the order on the layer is not the order of the tiles.
    for (const std::size_t k : {4u, 1u, 5u, 0u, 3u, 2u})
        layer.insertGraphic(tiles[k], Index(layer.graphics().size()));
    layerImageTilingCheck(layer, tiling);
    ASSERT_EQ(layer.graphics().size(), 1u);
    const std::shared_ptr<CLVGraphic> joined = layer.graphics().front();
    EXPECT_EQ(joined, tiles[0]) << "the top-left tile takes the picture";
    EXPECT_EQ(pictureOf(joined), picture);
    EXPECT_EQ(joined->hiddenBounds(), (Rect{100, 50, 30, 20}));

    // What the drawing stores is the whole picture, not the first tile's bytes.
    CLVImage read;
    read.loadPropertyListRepresentation(joined->propertyListRepresentation());
    EXPECT_EQ(read.image().convertToFormat(QImage::Format_RGBA8888), picture);
}

TEST(ImageTiling, threePicturesOnALayerAreLeftAlone)
{
    const ImageTilingFunctions tiling = imageTilingFunctionsOfImageKinds();
    CLVLayer layer;
    for (const std::shared_ptr<CLVGraphic> &tile : tilesOf(tilingPicture(30, 10), 3, 1))
        layer.insertGraphic(tile, Index(layer.graphics().size()));
    layerImageTilingCheck(layer, tiling);
    EXPECT_EQ(layer.graphics().size(), 3u);
}

TEST(ImageTiling, groupsAreWholeRowsOfOneLength)
{
    // Two rows of two, then a third row of one under them: the group is the first four; the
    // short row's tile belongs to none and is taken out; then nothing is left.
    GraphicList tiles = tilesOf(tilingPicture(20, 30), 2, 3);
    tiles.pop_back();
    GraphicList images = tiles;
    Index perRow = -1;
    const std::optional<GraphicList> group = nextImageTileGroup(images, &perRow);
    ASSERT_TRUE(group);
    EXPECT_EQ(perRow, 2);
    EXPECT_EQ(*group, (GraphicList{tiles[0], tiles[1], tiles[2], tiles[3]}));
    EXPECT_TRUE(images.empty());
    EXPECT_FALSE(nextImageTileGroup(images, &perRow));

    // Tiles apart by more than the tolerance make no group; lone tiles are dropped one by one.
    GraphicList apart{CLVImage::imageGraphicWithImage(tilingPicture(10, 10), {0, 0}),
                      CLVImage::imageGraphicWithImage(tilingPicture(10, 10), {10.2, 0})};
    EXPECT_FALSE(nextImageTileGroup(apart, &perRow));
    EXPECT_EQ(perRow, 0);
    EXPECT_TRUE(apart.empty());
}

TEST(ImageTiling, tilesThatDoNotFitMakeNoPicture)
{
    const QImage picture = tilingPicture(20, 10);
    struct Row {
        const char *name;
        GraphicList group;
        Index perRow;
    };
    GraphicList unequalHeights{CLVImage::imageGraphicWithImage(tilingPicture(10, 10), {0, 0}),
                               CLVImage::imageGraphicWithImage(tilingPicture(10, 8), {10, 0})};
    GraphicList unequalRows{CLVImage::imageGraphicWithImage(tilingPicture(10, 10), {0, 0}),
                            CLVImage::imageGraphicWithImage(tilingPicture(10, 10), {10, 0}),
                            CLVImage::imageGraphicWithImage(tilingPicture(10, 10), {0, 10}),
                            CLVImage::imageGraphicWithImage(tilingPicture(12, 10), {10, 10})};
    GraphicList greyBesideColour{CLVImage::imageGraphicWithImage(tilingPicture(10, 10), {0, 0}),
                                 CLVImage::imageGraphicWithImage(
                                     tilingPicture(10, 10).convertToFormat(QImage::Format_Grayscale8), {10, 0})};
    GraphicList withoutPicture{CLVImage::imageGraphicWithImage(tilingPicture(10, 10), {0, 0}), std::make_shared<CLVImage>()};
    const Row rows[] = {
        {"a row of unequal heights", unequalHeights, 2},
        {"rows of unequal widths", unequalRows, 2},
        {"grey beside colour", greyBesideColour, 2},
        {"a tile without a picture", withoutPicture, 2},
        {"a count the row length does not divide", tilesOf(picture, 2, 1), 3},
        {"a single tile", GraphicList{tilesOf(picture, 2, 1).front()}, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(imageFromTileGroup(row.group, row.perRow).isNull());
    }
    // Grey tiles join as grey seen in colour, opaque.
    const QImage grey = tilingPicture(20, 10).convertToFormat(QImage::Format_Grayscale8);
    const QImage joined = imageFromTileGroup(tilesOf(grey, 2, 1), 2);
    EXPECT_EQ(joined, grey.convertToFormat(QImage::Format_RGBA8888));
}

TEST(ImageTiling, edgesAdjoinWithinATenthOfAPoint)
{
    // Edges 0.09 apart adjoin, 0.11 apart do not (10.1 - 10 falls just short of 0.1 in double
    // arithmetic); tops and bottoms 0.05 apart still do.
    struct Gap {
        double x;
        bool adjoins;
    };
    for (const Gap gap : {Gap{10.09, true}, Gap{10.11, false}, Gap{9.91, true}}) {
        GraphicList images{CLVImage::imageGraphicWithImage(tilingPicture(10, 10), {0, 0}),
                           CLVImage::imageGraphicWithImage(tilingPicture(10, 10), {gap.x, 0.05})};
        Index perRow = 0;
        EXPECT_EQ(bool(nextImageTileGroup(images, &perRow)), gap.adjoins) << gap.x;
    }
}

TEST(ImageTiling, aLongerSecondRowIsCutAndAColumnOfSinglesKeepsItsFirstTile)
{
    // Two tiles, then three under them: the group is two rows of two; the third of the second
    // row is out of the array and of every group.
    GraphicList tiles = tilesOf(tilingPicture(30, 20), 3, 2);
    GraphicList images{tiles[0], tiles[1], tiles[3], tiles[4], tiles[5]};
    Index perRow = 0;
    const std::optional<GraphicList> group = nextImageTileGroup(images, &perRow);
    ASSERT_TRUE(group);
    EXPECT_EQ(perRow, 2);
    EXPECT_EQ(*group, (GraphicList{tiles[0], tiles[1], tiles[3], tiles[4]}));
    EXPECT_TRUE(images.empty());
    // A column: one tile a row, the first left in the array.
    GraphicList column = tilesOf(tilingPicture(10, 30), 1, 3);
    GraphicList columnImages = column;
    const std::optional<GraphicList> stacked = nextImageTileGroup(columnImages, &perRow);
    ASSERT_TRUE(stacked);
    EXPECT_EQ(perRow, 1);
    EXPECT_EQ(*stacked, column);
    EXPECT_EQ(columnImages, GraphicList{column.front()});
    EXPECT_EQ(imageFromTileGroup(*stacked, 1), tilingPicture(10, 30));
}

TEST(ImageTiling, greyWithAlphaJoinsAsRgbaAndCmykTilesStayApart)
{
    // Grey with alpha keeps its alpha and repeats its grey in the three colour bytes.
    const auto greyAlphaTile = [](std::uint8_t grey, std::uint8_t alpha, Point at) {
        QByteArray samples;
        for (int i = 0; i < 4 * 4; ++i)
            samples.append(char(grey)).append(char(alpha));
        auto graphic = std::make_shared<CLVImage>();
        graphic->setImageValue(ImageValue::withBitmap(
            *BitmapImageRep::make(4, 4, BitmapLayout::GrayAlpha16, 8, 0, samples, BitmapColorTag::Gray)));
        graphic->setImagePoint(at);
        graphic->generateAllBounds();
        return graphic;
    };
    const QImage joined =
        imageFromTileGroup({greyAlphaTile(200, 128, {0, 0}), greyAlphaTile(40, 255, {4, 0})}, 2);
    ASSERT_EQ(joined.size(), QSize(8, 4));
    const auto rgba = [&joined](int x) {
        const uchar *p = joined.constScanLine(1) + x * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(rgba(1), (std::vector<int>{200, 200, 200, 128}));
    EXPECT_EQ(rgba(6), (std::vector<int>{40, 40, 40, 255}));

    const auto cmykTile = [](Point at) {
        auto graphic = std::make_shared<CLVImage>();
        graphic->setImageValue(ImageValue::withBitmap(*BitmapImageRep::make(
            4, 4, BitmapLayout::CMYK32, 8, 0, QByteArray(64, char(30)), BitmapColorTag::DeviceCMYK)));
        graphic->setImagePoint(at);
        graphic->generateAllBounds();
        return graphic;
    };
    const GraphicList inks{cmykTile({0, 0}), cmykTile({4, 0})};
    const QImage before = pictureOf(inks[0]);
    EXPECT_TRUE(imageFromTileGroup(inks, 2).isNull());
    EXPECT_EQ(pictureOf(inks[0]), before) << "the tiles are left as they were";
}

TEST(ImageTiling, aFlippedFirstTileLaysTheRowsFromTheBottom)
{
    const QImage picture = tilingPicture(10, 20);
    GraphicList tiles = tilesOf(picture, 1, 2);
    auto *first = dynamic_cast<CLVImage *>(tiles.front().get());
    ASSERT_TRUE(first);
    first->scaleImage(AffineTransform{1, 0, 0, -1, 0, 0}, first->hiddenBounds().origin);
    ASSERT_LT(first->combinedTransforms().m22, 0);
    const QImage joined = imageFromTileGroup(tiles, 1);
    ASSERT_FALSE(joined.isNull());
    EXPECT_EQ(joined.copy(0, 10, 10, 10), picture.copy(0, 0, 10, 10)) << "the first row ends at the bottom";
    EXPECT_EQ(joined.copy(0, 0, 10, 10), picture.copy(0, 10, 10, 10));
}

} // namespace
} // namespace velloran
