// Transparent colour, laying over a colour, two colours and resizing, pixel by pixel as a table.
#include "attributes/images/ImageTransparentColor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace velloran;

namespace {

using Bytes = std::vector<std::uint8_t>;

// One row of pixels, given as their bytes one after another.
BitmapImageRep rowBitmap(BitmapLayout layout, Bytes bytes, int bits = 8, BitmapColorTag tag = BitmapColorTag::SRGB)
{
    // Bytes per pixel follow from the sample count and the depth: RGB24 at 16 bits gives 3 * 16 /
    // 8 = 6.
    const int pixelBytes = samplesPerPixelOfLayout(layout) * bits / 8;
    // The width comes from the byte count, so callers must pass whole pixels: twelve bytes of
    // 16-bit RGB24 make a row of two.
    const int wide = int(bytes.size()) / pixelBytes;
    // The result is dereferenced at once, so callers must pass a layout, depth and tag that make
    // accepts together. QByteArray copies the bytes, so the vector may end with this call.
    return *BitmapImageRep::make(wide, 1, layout, bits, 0,
                                 QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())), tag);
}

Bytes bytesOf(const BitmapImageRep &bitmap)
{
    // Each row gives only pixelsWide * bytesPerPixel bytes from its start, so padding after the
    // last pixel would not enter a comparison.
    Bytes bytes;
    for (int y = 0; y < bitmap.pixelsHigh(); ++y)
        bytes.insert(bytes.end(), bitmap.row(y), bitmap.row(y) + bitmap.pixelsWide() * bitmap.bytesPerPixel());
    return bytes;
}

TEST(ImageTransparentColor, transparentAndOpaquePixels)
{
    const Color white = Color::srgb(1, 1, 1);
    struct Case {
        const char *name;
        BitmapLayout layout;
        Bytes source;
        std::optional<Color> color;
        // Picks the function the row runs: true makes the colour transparent, false lays the
        // bitmap over it.
        bool transparent;
        BitmapLayout resultLayout;
        Bytes result;
    };
    // A sample may differ by 3 at most: 126, 130, 124 against 127 differ by 1, 3 and 3 and match,
    // while 251 against 255 differs by 4 and stays. Laying over mixes by alpha and drops the
    // fraction: 200 at alpha 128 over 255 is (200 * 128 + 255 * 127) / 255 = 227.4, so 227, and 0
    // gives 127. A colour component of 0.5 likewise becomes 127, not 128.
    const Case cases[] = {
        {"within 3 of white in each sample", BitmapLayout::RGB24, {253, 254, 255, 251, 255, 255}, white, true,
         BitmapLayout::RGBA32, {255, 255, 255, 0, 251, 255, 255, 255}},
        {"padded RGB by its own pixel size", BitmapLayout::RGBX32, {255, 255, 255, 9, 0, 0, 0, 9}, white, true,
         BitmapLayout::RGBA32, {255, 255, 255, 0, 0, 0, 0, 255}},
        {"alpha 250 or less kept, even matching", BitmapLayout::RGBA32, {254, 255, 255, 128, 254, 255, 255, 251}, white,
         true, BitmapLayout::RGBA32, {254, 255, 255, 128, 255, 255, 255, 0}},
        {"alpha not compared; a match takes the colour's own bytes", BitmapLayout::RGBA32, {126, 130, 124, 255},
         Color::srgb(0.5, 0.5, 0.5, 0), true, BitmapLayout::RGBA32, {127, 127, 127, 0}},
        {"CMYK by its inks", BitmapLayout::CMYK32, {0, 0, 0, 2, 0, 0, 0, 255}, white, true, BitmapLayout::CMYKA40,
         {0, 0, 0, 0, 0, 0, 0, 0, 255, 255}},
        {"grey by its white", BitmapLayout::Gray8, {255, 100}, Color::gray(1), true, BitmapLayout::GrayAlpha16, {255, 0, 100, 255}},
        {"over white", BitmapLayout::RGBA32, {200, 0, 0, 128}, white, false, BitmapLayout::RGB24, {227, 127, 127}},
        {"over white without a colour", BitmapLayout::RGBA32, {200, 0, 0, 128}, std::nullopt, false, BitmapLayout::RGB24,
         {227, 127, 127}},
        {"over a colour, in the bitmap's space", BitmapLayout::RGBA32, {0, 0, 0, 0}, Color::srgb(0, 0.5, 1), false,
         BitmapLayout::RGB24, {0, 127, 255}},
        {"CMYK over full ink without a colour", BitmapLayout::CMYKA40, {0, 0, 0, 0, 0, 10, 20, 30, 40, 255},
         std::nullopt, false, BitmapLayout::CMYK32, {255, 255, 255, 255, 10, 20, 30, 40}},
        {"grey over white without a colour", BitmapLayout::GrayAlpha16, {0, 51}, std::nullopt, false,
         BitmapLayout::Gray8, {204}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The tag has to suit the layout's colour model, so it is derived here instead of being
        // repeated in every row of the table.
        const BitmapColorTag tag = colorModelOfLayout(c.layout) == BitmapColorModel::CMYK ? BitmapColorTag::DeviceCMYK
                                 : colorModelOfLayout(c.layout) == BitmapColorModel::Gray ? BitmapColorTag::Gray
                                                                                          : BitmapColorTag::SRGB;
        const BitmapImageRep source = rowBitmap(c.layout, c.source, 8, tag);
        const std::optional<BitmapImageRep> result = c.transparent ? transparentBitmapWithTransparentColor(source, c.color)
                                                                   : opaqueBitmapWithTransparentColor(source, c.color);
        // ASSERT leaves the whole test, which keeps the lines below from dereferencing an empty
        // result; the EXPECTs let the remaining cases run.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->layout(), c.resultLayout);
        EXPECT_EQ(bytesOf(*result), c.result);
    }

    // Nothing to do: the image itself.
    const ImageValue rgb = ImageValue::withBitmap(rowBitmap(BitmapLayout::RGB24, {1, 2, 3}));
    EXPECT_TRUE(transparentImageWithTransparentColor(rgb, std::nullopt).sameImageAs(rgb)) << "no colour";
    EXPECT_TRUE(opaqueImageWithTransparentColor(rgb, white).sameImageAs(rgb)) << "no alpha to lay over";
    // No sample of 1, 2, 3 is near white, yet a new image comes back: having a colour and an RGB
    // bitmap is enough, a matching pixel is not needed.
    EXPECT_FALSE(transparentImageWithTransparentColor(rgb, white).sameImageAs(rgb));
}

TEST(ImageTransparentColor, twoColoursByTheLightThreshold)
{
    // The default RGB space is shared state, so the old value is kept here for the last line to
    // put back; the expected bytes below hold for sRGB.
    const CLVSupportedColorSpace working = defaultRGBColorSpace();
    setDefaultRGBColorSpace(CLVSupportedColorSpace::SRGB);
    const Color red = Color::srgb(1, 0, 0);
    const Color blue = Color::srgb(0, 0, 1);
    struct Case {
        const char *name;
        BitmapLayout layout;
        int bits;
        Bytes source;
        // Without a value the dark colour is black and the light one white.
        std::optional<Color> dark, light;
        Bytes result;
    };
    // The three samples are added and compared with 383, about half of 765: 128 + 127 + 127 = 382
    // is dark. 16-bit samples have their low byte first, so 0x00, 0xFF is high and light, and
    // 0xFF, 0x01 is low and dark. Only the 8-bit RGB24 rows give three bytes per pixel; the others
    // give four, the last one 255.
    const Case cases[] = {
        {"382 is dark, 383 light", BitmapLayout::RGB24, 8, {128, 127, 127, 128, 128, 127}, red, blue,
         {255, 0, 0, 0, 0, 255}},
        {"alpha below 16 is light, results opaque", BitmapLayout::RGBA32, 8, {0, 0, 0, 10, 0, 0, 0, 16}, red, blue,
         {0, 0, 255, 255, 255, 0, 0, 255}},
        {"a pad sample is no alpha", BitmapLayout::RGBX32, 8, {0, 0, 0, 0, 255, 255, 255, 0}, red, blue,
         {255, 0, 0, 255, 0, 0, 255, 255}},
        {"black and white by default", BitmapLayout::RGB24, 8, {0, 0, 0, 255, 255, 255}, std::nullopt, std::nullopt,
         {0, 0, 0, 255, 255, 255}},
        {"grey and CMYK colours keep the defaults", BitmapLayout::RGB24, 8, {0, 0, 0, 255, 255, 255}, Color::gray(0.5),
         Color::cmyk(1, 0, 0, 0), {0, 0, 0, 255, 255, 255}},
        {"grey read as grey", BitmapLayout::Gray8, 8, {200, 20}, red, blue, {0, 0, 255, 255, 255, 0, 0, 255}},
        {"CMYK read by its RGB", BitmapLayout::CMYK32, 8, {0, 0, 0, 0, 0, 0, 0, 255}, red, blue,
         {0, 0, 255, 255, 255, 0, 0, 255}},
        {"16-bit by the high bytes", BitmapLayout::RGB24, 16, {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x01, 0xFF, 0x01, 0xFF, 0x01},
         red, blue, {0, 0, 255, 255, 255, 0, 0, 255}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BitmapColorTag tag = colorModelOfLayout(c.layout) == BitmapColorModel::CMYK ? BitmapColorTag::DeviceCMYK
                                 : colorModelOfLayout(c.layout) == BitmapColorModel::Gray ? BitmapColorTag::Gray
                                                                                          : BitmapColorTag::SRGB;
        const std::optional<BitmapImageRep> result =
            coloredBitmapReplacingBlackWithColor(rowBitmap(c.layout, c.source, c.bits, tag), c.dark, c.light);
        ASSERT_TRUE(result);
        // The result is 8-bit sRGB whatever the depth and tag of the source, here also for 16-bit,
        // grey and CMYK.
        EXPECT_EQ(result->bitsPerSample(), 8);
        EXPECT_EQ(result->colorTag(), BitmapColorTag::SRGB);
        EXPECT_EQ(bytesOf(*result), c.result);
    }
    EXPECT_FALSE(coloredImageReplacingBlackWithColor(ImageValue(), red, blue)) << "no working bitmap";
    setDefaultRGBColorSpace(working);
}

TEST(ImageTransparentColor, resizingCutsOrRepeatsTheLastColumnAndRow)
{
    // 2 × 2 RGB:  a b
    //             c d
    const BitmapImageRep square = *BitmapImageRep::make(2, 2, BitmapLayout::RGB24, 8, 0,
                                                        QByteArray("\x01\x01\x01\x02\x02\x02\x03\x03\x03\x04\x04\x04", 12),
                                                        BitmapColorTag::DisplayP3);
    // Wider and lower at once: row c d is cut off and column b is repeated, giving a b b. The
    // colour tag is carried over.
    const std::optional<BitmapImageRep> wide = resizedBitmapRep(square, 3, 1);
    ASSERT_TRUE(wide);
    EXPECT_EQ(bytesOf(*wide), (Bytes{1, 1, 1, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(wide->colorTag(), BitmapColorTag::DisplayP3);
    // Narrower and taller: column a c remains and its last pixel is repeated, giving a c c.
    const std::optional<BitmapImageRep> tall = resizedBitmapRep(square, 1, 3);
    EXPECT_EQ(bytesOf(*tall), (Bytes{1, 1, 1, 3, 3, 3, 3, 3, 3}));

    const BitmapImageRep cmyka = rowBitmap(BitmapLayout::CMYKA40, {1, 2, 3, 4, 5}, 8, BitmapColorTag::DeviceCMYK);
    // All five bytes of a pixel are repeated together, alpha included, so one pixel becomes four
    // equal ones.
    EXPECT_EQ(bytesOf(*resizedBitmapRep(cmyka, 2, 2)), (Bytes{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));

    const ImageValue image = ImageValue::withBitmap(square);
    // Four sizes that leave the image as it is: its own size, a zero width, a negative height, and
    // 2^40 pixels, which is too much to make.
    for (const auto &[w, h] : {std::pair{2, 2}, std::pair{0, 3}, std::pair{3, -1}, std::pair{1 << 20, 1 << 20}})
        EXPECT_TRUE(resizeImage(image, w, h).sameImageAs(image)) << w << " × " << h;
    EXPECT_FALSE(resizedBitmapRep(rowBitmap(BitmapLayout::Gray8, {1}, 8, BitmapColorTag::Gray), 2, 2)) << "grey";
}

} // namespace
