// Flips and quarter turns: the permutation table on a numbered 3 × 2 bitmap for every code,
// layout and sample size; inverse pairs on padded rows; the PNG left for an RGB result and
// nothing for CMYK; tags; grey and bad codes answering the image itself; patterns turning tiles.
#include "attributes/CLVPattern.h"
#include "attributes/CmykBitmap.h"
#include "attributes/images/BitmapFlips.h"
#include "attributes/images/ImageDecoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace velloran;

namespace {

// Pixel n of a bitmap numbered row by row has byte k = n × 16 + k + 1 (pad bytes too), so every
// byte of every pixel tells where it came from; rows are padded by `pad` bytes of 0xEE.
BitmapImageRep numberedBitmap(int wide, int high, BitmapLayout layout, int bits, int pad = 0,
                              BitmapColorTag tag = BitmapColorTag::SRGB)
{
    // Samples times bits comes before the division, so CMYKA40 at 16 bits gives 5 × 16 / 8 = 10
    // bytes. A pixel has to stay within 16 bytes, or its values would run into those of the next
    // number.
    const int pixelBytes = samplesPerPixelOfLayout(layout) * bits / 8;
    const qsizetype rowBytes = qsizetype(wide) * pixelBytes + pad;
    // A padding byte can't pass for the start of a pixel: from 0xEE (238) numbersOf gets (238 - 1)
    // / 16 = 14, expects 14 × 16 + 1 = 225 and answers -1.
    QByteArray samples(rowBytes * high, char(0xEE));
    // Byte 9 of pixel 5 holds 5 × 16 + 9 + 1 = 90. A byte has 256 values, so the pattern starts
    // again at pixel 16, and numbersOf can tell pixels apart only in bitmaps of 16 or fewer.
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            for (int k = 0; k < pixelBytes; ++k)
                samples[y * rowBytes + x * pixelBytes + k] = char((y * wide + x) * 16 + k + 1);
    return *BitmapImageRep::make(wide, high, layout, bits, rowBytes, samples, tag);
}

// The source number each pixel of the result carries, row by row; -1 for a pixel whose bytes
// are not one whole source pixel.
std::vector<int> numbersOf(const BitmapImageRep &bitmap)
{
    std::vector<int> numbers;
    const int pixelBytes = bitmap.bytesPerPixel();
    for (int y = 0; y < bitmap.pixelsHigh(); ++y) {
        for (int x = 0; x < bitmap.pixelsWide(); ++x) {
            const std::uint8_t *pixel = bitmap.row(y) + x * pixelBytes;
            // The first byte is n × 16 + 1, so 81 gives 80 / 16 = 5. A zero byte gives n = 0,
            // because -1 / 16 is cut to 0, but it then fails the check below, which expects 1.
            const int n = (pixel[0] - 1) / 16;
            bool whole = true;
            // Looking at each byte catches a pixel joined from two sources, and also a 16-bit
            // sample with its bytes swapped: pixel 0 starting 2, 1 instead of 1, 2 comes out as
            // -1.
            for (int k = 0; k < pixelBytes; ++k)
                whole = whole && pixel[k] == n * 16 + k + 1;
            numbers.push_back(whole ? n : -1);
        }
    }
    return numbers;
}

struct LayoutCase {
    BitmapLayout layout;
    int bits;
};

// Pixels are 3, 4 or 5 bytes at 8 bits and 6, 8 or 10 at 16. Grey layouts are absent because
// flipWithFlipSpec hands grey images back unturned, which has a test of its own.
const LayoutCase kFlippedLayouts[] = {
    {BitmapLayout::RGB24, 8},  {BitmapLayout::RGBX32, 8},  {BitmapLayout::RGBA32, 8},  {BitmapLayout::CMYK32, 8},
    {BitmapLayout::CMYKA40, 8}, {BitmapLayout::RGB24, 16}, {BitmapLayout::RGBX32, 16}, {BitmapLayout::RGBA32, 16},
    {BitmapLayout::CMYK32, 16}, {BitmapLayout::CMYKA40, 16},
};

TEST(BitmapFlips, everyCodeMovesWholePixelsOfEveryLayoutAndSampleSize)
{
    // The source:   0 1 2
    //               3 4 5
    struct FlipCase {
        int spec;
        // The size expected of the result, not of the source: codes 3 and 4 swap the sides, the
        // others keep them.
        int wide, high;
        std::vector<int> numbers;
    };
    // Code 3 is a clockwise quarter turn: the left column read upwards, 3 0, becomes the top row.
    // Code 4 turns the other way, so the right column read downwards, 2 5, comes first. Code 1
    // mirrors left to right, 2 top to bottom, and 5 is the half turn.
    const FlipCase flips[] = {
        {1, 3, 2, {2, 1, 0, 5, 4, 3}},
        {2, 3, 2, {3, 4, 5, 0, 1, 2}},
        {3, 2, 3, {3, 0, 4, 1, 5, 2}},
        {4, 2, 3, {2, 5, 1, 4, 0, 3}},
        {5, 3, 2, {5, 4, 3, 2, 1, 0}},
    };
    for (const LayoutCase &layout : kFlippedLayouts) {
        // Padded source rows: the padding is never taken for pixels.
        const BitmapImageRep source = numberedBitmap(3, 2, layout.layout, layout.bits, 5);
        for (const FlipCase &flip : flips) {
            SCOPED_TRACE(testing::Message() << "layout " << int(layout.layout) << " at " << layout.bits << " bits, spec "
                                            << flip.spec);
            const std::optional<BitmapImageRep> result = flippedBitmapRep(source, flip.spec);
            // ASSERT_TRUE leaves the test on failure, so the lines below never read an empty
            // optional.
            ASSERT_TRUE(result);
            // The sides need their own check, since the same six numbers would fit 3 × 2 as well
            // as 2 × 3.
            EXPECT_EQ(result->pixelsWide(), flip.wide);
            EXPECT_EQ(result->pixelsHigh(), flip.high);
            EXPECT_EQ(result->layout(), layout.layout);
            EXPECT_EQ(result->bitsPerSample(), layout.bits);
            EXPECT_EQ(numbersOf(*result), flip.numbers);
        }
        // Checked after all five codes have run on the one shared source, so a flip that wrote
        // into its input would show here.
        EXPECT_EQ(numbersOf(source), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "the source is not changed";
    }
}

TEST(BitmapFlips, inversePairsGiveTheSourceBack)
{
    // Rows are 7 × 4 + 3 = 31 bytes. With 35 pixels the byte numbers repeat, so these checks
    // compare whole bitmaps through samePixels instead of numbersOf.
    const BitmapImageRep source = numberedBitmap(7, 5, BitmapLayout::RGBA32, 8, 3);
    const auto twice = [](const BitmapImageRep &bitmap, int first, int second) {
        return flippedBitmapRep(*flippedBitmapRep(bitmap, first), second);
    };
    EXPECT_TRUE(twice(source, 3, 4)->samePixels(source));
    EXPECT_TRUE(twice(source, 4, 3)->samePixels(source));
    // A mirror or a half turn undoes itself, whereas the quarter turns above need each other, in
    // either order.
    for (const int spec : {1, 2, 5})
        EXPECT_TRUE(twice(source, spec, spec)->samePixels(source)) << spec;
    EXPECT_TRUE(twice(source, 3, 3)->samePixels(*flippedBitmapRep(source, 5))) << "two turns are a half turn";

    // Large enough that the turns cross the squares they are written in.
    const BitmapImageRep large = numberedBitmap(150, 70, BitmapLayout::RGB24, 8, 1);
    // Rows are 150 × 3 + 1 = 451 bytes, and the turned bitmap has its sides swapped, so the way
    // back starts from a different row length.
    const std::optional<BitmapImageRep> turned = flippedBitmapRep(large, 3);
    EXPECT_EQ(turned->pixelsWide(), 70);
    EXPECT_EQ(turned->pixelsHigh(), 150);
    EXPECT_TRUE(flippedBitmapRep(*turned, 4)->samePixels(large));
}

TEST(BitmapFlips, oneByOneGreyAndBadCodes)
{
    const BitmapImageRep single = numberedBitmap(1, 1, BitmapLayout::CMYKA40, 8);
    for (int spec = 1; spec <= 5; ++spec)
        EXPECT_TRUE(flippedBitmapRep(single, spec)->samePixels(single)) << spec;

    const ImageValue rgb = ImageValue::withBitmap(numberedBitmap(3, 2, BitmapLayout::RGB24, 8));
    // 0 and 6 are the nearest codes on either side of the valid range 1 to 5.
    for (const int spec : {0, 6, -1})
        EXPECT_TRUE(flipWithFlipSpec(rgb, spec).sameImageAs(rgb)) << spec;
    for (const BitmapLayout grey : {BitmapLayout::Gray8, BitmapLayout::GrayAlpha16}) {
        const ImageValue image = ImageValue::withBitmap(numberedBitmap(3, 2, grey, 8, 0, BitmapColorTag::Gray));
        // The array starts with content so that clearing it would be noticed as well as writing to
        // it. Code 3 is valid, so it is the grey layout that stops the turn.
        QByteArray data("kept");
        EXPECT_TRUE(flipWithFlipSpec(image, 3, &data).sameImageAs(image));
        EXPECT_EQ(data, QByteArray("kept"));
    }
    const ImageValue empty;
    EXPECT_TRUE(flipWithFlipSpec(empty, 1).sameImageAs(empty)) << "no working bitmap";
}

TEST(BitmapFlips, anRgbResultLeavesItsPngAndACmykResultLeavesTheDataAlone)
{
    // 16-bit RGBA: the PNG declares the samples' byte order, so it reads back to every bit.
    const BitmapImageRep deep = numberedBitmap(3, 2, BitmapLayout::RGBA32, 16);
    QByteArray data;
    const ImageValue turned = flipWithFlipSpec(ImageValue::withBitmap(deep), 3, &data);
    const std::optional<BitmapImageRep> result = bestBitmapImageRep(turned);
    ASSERT_TRUE(result);
    EXPECT_EQ(turned.size(), (Size{2, 3}));
    ASSERT_FALSE(data.isEmpty());
    const std::optional<ImageValue> read = initCLVWithData(data);
    ASSERT_TRUE(read);
    const std::optional<BitmapImageRep> readBitmap = bestBitmapImageRep(*read);
    ASSERT_TRUE(readBitmap);
    // The depth is checked by itself because a PNG cut to 8 bits would have lost the low byte of
    // each sample.
    EXPECT_EQ(readBitmap->bitsPerSample(), 16);
    EXPECT_TRUE(readBitmap->samePixels(*result));

    // Padded RGB: four bytes a pixel, the pad moving with its pixel; the PNG leaves the pad out.
    const BitmapImageRep padded = numberedBitmap(3, 2, BitmapLayout::RGBX32, 8);
    QByteArray paddedData;
    const std::optional<BitmapImageRep> mirrored = bestBitmapImageRep(flipWithFlipSpec(ImageValue::withBitmap(padded), 1, &paddedData));
    EXPECT_EQ(mirrored->layout(), BitmapLayout::RGBX32);
    // numbersOf reads four bytes a pixel here, so a pad byte left behind by its pixel would give
    // -1.
    EXPECT_EQ(numbersOf(*mirrored), (std::vector<int>{2, 1, 0, 5, 4, 3}));
    const std::optional<BitmapImageRep> paddedRead = bestBitmapImageRep(*initCLVWithData(paddedData));
    ASSERT_TRUE(paddedRead);
    EXPECT_EQ(paddedRead->row(0)[0], mirrored->row(0)[0]);
    // The last pixel of the mirrored second row is source pixel 3, whose third byte is 3 × 16 + 2
    // + 1 = 51. The decoded bitmap steps by its own pixel size, as it need not have a pad byte.
    EXPECT_EQ(paddedRead->row(1)[2 * paddedRead->bytesPerPixel() + 2], mirrored->row(1)[2 * 4 + 2]);

    // Each RGB layout and sample size reads back from its PNG as the flipped pixels (the pad left
    // out, so compared by colour).
    for (const LayoutCase &layout : kFlippedLayouts) {
        if (colorModelOfLayout(layout.layout) != BitmapColorModel::RGB)
            continue;
        SCOPED_TRACE(testing::Message() << int(layout.layout) << " at " << layout.bits);
        // A new array for each layout keeps a PNG from the round before from being decoded by
        // mistake.
        QByteArray png;
        const std::optional<BitmapImageRep> flipped =
            bestBitmapImageRep(flipWithFlipSpec(ImageValue::withBitmap(numberedBitmap(3, 2, layout.layout, layout.bits)), 5, &png));
        const std::optional<ImageValue> decoded = initCLVWithData(png);
        ASSERT_TRUE(decoded);
        const std::optional<BitmapImageRep> back = bestBitmapImageRep(*decoded);
        ASSERT_EQ(back->bitsPerSample(), layout.bits);
        // Three colour samples only, 3 bytes at 8 bits and 6 at 16. The depths must agree first,
        // or the same count would cover different samples on the two sides.
        const int colorBytes = 3 * layout.bits / 8;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(std::memcmp(back->row(y) + x * back->bytesPerPixel(), flipped->row(y) + x * flipped->bytesPerPixel(), colorBytes), 0)
                    << x << ", " << y;
    }

    // CMYK goes through its TIFF and comes back CMYK; the data is not touched.
    const BitmapImageRep cmyk = numberedBitmap(3, 2, BitmapLayout::CMYKA40, 8, 0, BitmapColorTag::DeviceCMYK);
    QByteArray untouched("untouched");
    const std::optional<BitmapImageRep> cmykResult = bestBitmapImageRep(flipWithFlipSpec(ImageValue::withBitmap(cmyk), 4, &untouched));
    ASSERT_TRUE(cmykResult);
    EXPECT_EQ(untouched, QByteArray("untouched"));
    EXPECT_EQ(cmykResult->layout(), BitmapLayout::CMYKA40);
    EXPECT_EQ(numbersOf(*cmykResult), (std::vector<int>{2, 5, 1, 4, 0, 3}));
}

TEST(BitmapFlips, rgbResultsFollowTheSourcesNamedSpaceElseTheWorkingOne)
{
    // The working space is shared by the whole process, so it is kept here and put back at the end
    // for the tests that run later.
    const CLVSupportedColorSpace working = defaultRGBColorSpace();
    struct TagCase {
        BitmapColorTag source;
        CLVSupportedColorSpace working;
        BitmapColorTag result;
    };
    // Each named tag is paired with a different working space, so keeping the tag can't be
    // confused with falling back. CalibratedRGB names no space and is tried under two working
    // spaces, each of which it must take on.
    const TagCase cases[] = {
        {BitmapColorTag::DisplayP3, CLVSupportedColorSpace::SRGB, BitmapColorTag::DisplayP3},
        {BitmapColorTag::AdobeRGB1998, CLVSupportedColorSpace::SRGB, BitmapColorTag::AdobeRGB1998},
        {BitmapColorTag::GenericRGB, CLVSupportedColorSpace::DisplayP3, BitmapColorTag::GenericRGB},
        {BitmapColorTag::CalibratedRGB, CLVSupportedColorSpace::DisplayP3, BitmapColorTag::DisplayP3},
        {BitmapColorTag::SRGB, CLVSupportedColorSpace::DisplayP3, BitmapColorTag::SRGB},
        {BitmapColorTag::CalibratedRGB, CLVSupportedColorSpace::SRGB, BitmapColorTag::SRGB},
    };
    for (const TagCase &c : cases) {
        setDefaultRGBColorSpace(c.working);
        const std::optional<BitmapImageRep> result =
            flippedBitmapRep(numberedBitmap(2, 2, BitmapLayout::RGB24, 8, 0, c.source), 2);
        EXPECT_EQ(result->colorTag(), c.result) << int(c.source) << " working " << int(c.working);
    }
    // EXPECT_EQ does not leave the loop on a mismatch, so the space is restored even when a case
    // fails.
    setDefaultRGBColorSpace(working);
}

TEST(BitmapFlips, patternsTurnTheirTilesAndLeaveGreyTilesAsTheyAre)
{
    QImage tile(3, 2, QImage::Format_ARGB32);
    // Pixel i sits at (i % 3, i / 3) and has alpha 100 + i, so alpha alone identifies it too.
    for (int i = 0; i < 6; ++i)
        tile.setPixel(i % 3, i / 3, qRgba(i * 40, 255 - i * 40, i, 100 + i));
    CLVMutablePattern source;
    source.setImagePattern(tile);
    source.setPatternFill(true);
    const CLVPattern pattern(source);
    const QImage turned = pattern.flipWithFlipSpec(PatternFlip::TurnMinus90)->imagePattern().image;
    // The size comes first because reading a pixel outside a QImage gives no usable value.
    ASSERT_EQ(turned.size(), QSize(2, 3));
    // Rows 2 5, 1 4, 0 3, alpha kept whole.
    EXPECT_EQ(turned.pixel(0, 0), tile.pixel(2, 0));
    EXPECT_EQ(turned.pixel(1, 0), tile.pixel(2, 1));
    EXPECT_EQ(turned.pixel(0, 2), tile.pixel(0, 0));
    // The bottom right pixel is source number 3, so its alpha is 100 + 3.
    EXPECT_EQ(qAlpha(turned.pixel(1, 2)), 103);

    QImage grey(3, 2, QImage::Format_Grayscale8);
    // A new QImage holds uninitialised pixels, so it is cleared before one corner is marked white.
    grey.fill(0);
    grey.setPixel(0, 0, qRgb(255, 255, 255));
    CLVMutablePattern greySource;
    greySource.setImagePattern(grey);
    const CLVPattern greyPattern(greySource);
    const QImage kept = greyPattern.flipWithFlipSpec(PatternFlip::TurnPlus90)->imagePattern().image;
    // A quarter turn would have made this 2 × 3, so the size alone shows that the tile was not
    // turned.
    EXPECT_EQ(kept.size(), QSize(3, 2));
    EXPECT_EQ(kept.pixel(0, 0), qRgb(255, 255, 255));
}

} // namespace
