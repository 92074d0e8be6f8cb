/*
 * Checks the recolouring of a pattern tile, in which black turns into one colour, white into
 * another and greys into a mix of both, alpha included.
 */
#include "foundation/images/ImageColoring.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(ImageColoring, BlackAndWhiteTakeTheTwoColoursAndGreysMixThem)
{
    // A 1-bit tile as the shipped patterns are read, with one grey pixel of a smoothed edge.
    QImage tile(3, 1, QImage::Format_Grayscale8);
    tile.setPixelColor(0, 0, Qt::black);
    tile.setPixelColor(1, 0, Qt::white);
    tile.setPixelColor(2, 0, QColor(128, 128, 128));
    const QColor ink(200, 20, 40);
    const QColor paper(10, 220, 90, 128);
    const QImage colored = coloredImageReplacingBlackWithColor(tile, ink, paper);
    ASSERT_EQ(colored.size(), tile.size());
    EXPECT_EQ(colored.pixelColor(0, 0), ink);
    EXPECT_EQ(colored.pixelColor(1, 0), paper);
    // Grey 128 is about 0.502 of the way from ink to paper: red is 200 - 190 * 0.502, about 105,
    // and alpha 255 - 127 * 0.502, about 191. The tolerance of 1 leaves room for rounding.
    const QColor mixed = colored.pixelColor(2, 0);
    EXPECT_NEAR(mixed.red(), 105, 1);
    EXPECT_NEAR(mixed.green(), 120, 1);
    EXPECT_NEAR(mixed.alpha(), 191, 1);
    // The source is left alone.
    EXPECT_EQ(tile.pixelColor(0, 0), QColor(Qt::black));
}

TEST(ImageColoring, KeepsThePixelsOwnTransparencyAndAnswersNullForNull)
{
    QImage tile(2, 1, QImage::Format_ARGB32);
    tile.setPixel(0, 0, qRgba(0, 0, 0, 0));
    tile.setPixel(1, 0, qRgba(255, 255, 255, 255));
    const QImage colored = coloredImageReplacingBlackWithColor(tile, Qt::red, Qt::blue);
    // This pixel is black but fully transparent, so it must not turn into opaque red.
    EXPECT_EQ(colored.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(colored.pixelColor(1, 0), QColor(Qt::blue));
    EXPECT_TRUE(coloredImageReplacingBlackWithColor(QImage(), Qt::red, Qt::blue).isNull());
}

} // namespace
} // namespace velloran
