// The export's renderings of a drawn picture in CMYK and grey, joined with its alpha by the
// export converters: colours with partial coverage come back at full strength, clear pixels
// carry no ink, and the masks follow the coverage.
#include "attributes/images/BitmapConverters.h"
#include "formats/export/ExportBitmaps.h"

#include <gtest/gtest.h>

#include <vector>

using namespace velloran;

namespace exportbitmapstest {

std::vector<int> pixelOf(const BitmapImageRep &bitmap, int x)
{
    const std::uint8_t *row = bitmap.row(0) + x * bitmap.bytesPerPixel();
    return std::vector<int>(row, row + bitmap.bytesPerPixel());
}

TEST(ExportBitmaps, PartlyCoveredColoursComeBackAtFullStrength)
{
    // Red fully drawn, red at half coverage, nothing, white at half coverage.
    QImage picture(4, 1, QImage::Format_ARGB32_Premultiplied);
    picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
    picture.setPixel(1, 0, qPremultiply(qRgba(255, 0, 0, 128)));
    picture.setPixel(2, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(3, 0, qPremultiply(qRgba(255, 255, 255, 128)));

    const BitmapImageRep cmyk = exportCMYKBitmap(picture);
    ASSERT_EQ(cmyk.layout(), BitmapLayout::CMYK32);
    // On blank paper the half-covered red holds about half its inks.
    EXPECT_EQ(pixelOf(cmyk, 0), (std::vector<int>{0, 255, 255, 0}));
    EXPECT_NEAR(pixelOf(cmyk, 1)[1], 128, 1);
    EXPECT_EQ(pixelOf(cmyk, 2), (std::vector<int>{0, 0, 0, 0}));

    const std::optional<BitmapImageRep> cmyka = cmykAlphaBitmapFromRGBA(cmyk, exportRGBABitmap(picture));
    ASSERT_TRUE(cmyka);
    EXPECT_EQ(pixelOf(*cmyka, 0), (std::vector<int>{0, 255, 255, 0, 255}));
    const std::vector<int> half = pixelOf(*cmyka, 1);
    EXPECT_EQ(half[0], 0);
    EXPECT_NEAR(half[1], 255, 2);
    EXPECT_NEAR(half[2], 255, 2);
    EXPECT_EQ(half[3], 0);
    EXPECT_EQ(half[4], 128);
    EXPECT_EQ(pixelOf(*cmyka, 2), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(pixelOf(*cmyka, 3), (std::vector<int>{0, 0, 0, 0, 128}));

    const BitmapImageRep grey = exportGrayBitmap(picture);
    ASSERT_EQ(grey.layout(), BitmapLayout::Gray8);
    const std::optional<BitmapImageRep> greyAlpha = grayAlphaBitmapFromRGBA(grey, exportRGBABitmap(picture));
    ASSERT_TRUE(greyAlpha);
    EXPECT_EQ(pixelOf(*greyAlpha, 0), (std::vector<int>{76, 255}));
    EXPECT_NEAR(pixelOf(*greyAlpha, 1)[0], 76, 1);
    EXPECT_EQ(pixelOf(*greyAlpha, 2), (std::vector<int>{0, 0}));
    // The luminance truncates once and the quotient once more: 128 grey reads 127, then 253.
    EXPECT_NEAR(pixelOf(*greyAlpha, 3)[0], 255, 2);

    EXPECT_EQ(pixelOf(*alphaMaskBitmapFromRGBA(exportRGBABitmap(picture), false), 2), std::vector<int>{255});
    EXPECT_EQ(pixelOf(*blackMaskBitmapFromRGBA(exportRGBABitmap(picture)), 1), (std::vector<int>{0, 255}));
    EXPECT_EQ(exportRGBBitmap(picture).layout(), BitmapLayout::RGBX32);
    EXPECT_TRUE(exportCMYKBitmap(QImage()).isNull());
}

} // namespace exportbitmapstest
