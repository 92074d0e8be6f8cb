// The bitmap layout converters: the rules' byte arithmetic and truncations, every converter on
// small bitmaps, padded rows, 16-bit sources, short buffers and the failures (none, or the
// source itself); the export converters' un-premultiplying, clamping and masks.
#include "attributes/images/BitmapConverters.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace velloran;

namespace bitmapconverterstest {

using Bytes = std::vector<int>;

// Samples are held as int so that they compare and print as 0 to 255. The cast to uint8_t keeps
// the low eight bits, so 0xEE keeps its pattern even where char is signed.
QByteArray bytesOf(const Bytes &values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(std::uint8_t(value)));
    return bytes;
}

// The reverse of bytesOf. Going through uint8_t matters where char is signed: the byte 0xFF would
// otherwise come back as -1 and not match 255.
Bytes valuesOf(const QByteArray &bytes)
{
    Bytes values;
    for (const char byte : bytes)
        values.push_back(std::uint8_t(byte));
    return values;
}

// Callers leave bytesPerRow at 0 when their samples are packed, and pass the row length when the
// samples include padding. A failed make is recorded and an empty bitmap returned, because gtest's
// ASSERT macros cannot be used in a function that returns a value.
BitmapImageRep bitmapOf(int wide, int high, BitmapLayout layout, const Bytes &samples, qsizetype bytesPerRow = 0)
{
    std::optional<BitmapImageRep> bitmap = BitmapImageRep::make(wide, high, layout, 8, bytesPerRow, bytesOf(samples));
    EXPECT_TRUE(bitmap);
    return bitmap.value_or(BitmapImageRep());
}

// The result's packed samples.
Bytes packed(const BitmapImageRep &bitmap)
{
    Bytes values;
    for (int y = 0; y < bitmap.pixelsHigh(); ++y) {
        const std::uint8_t *row = bitmap.row(y);
        // The row pointer comes from row(y) and the count from the pixels, so padding at a row's
        // end is left out. A comparison with packed samples therefore holds whatever bytesPerRow
        // is.
        for (int i = 0; i < bitmap.pixelsWide() * bitmap.bytesPerPixel(); ++i)
            values.push_back(row[i]);
    }
    return values;
}

TEST(BitmapConverterRules, BytesByTheRulesTruncateAsWritten)
{
    EXPECT_EQ(converterByteOfComponent(1.0), 255);
    // 0.5 * 255 is 127.5; the fraction is cut off, where rounding would give 128.
    EXPECT_EQ(converterByteOfComponent(0.5), 127);
    EXPECT_EQ(converterByteOfComponent(0.0), 0);

    struct Luminance {
        int red, green, blue, white;
    };
    // The weighted sum is truncated too. Pure red, green and blue fit weights of 0.30, 0.59 and
    // 0.11: 76.5, 150.45 and 28.05 become 76, 150 and 28. Mid grey 128 comes out as 127, so a grey
    // need not survive a trip through RGB unchanged, while white and black do.
    for (const Luminance &c : {Luminance{255, 255, 255, 255}, Luminance{128, 128, 128, 127}, Luminance{0, 0, 0, 0},
                               Luminance{255, 0, 0, 76}, Luminance{0, 255, 0, 150}, Luminance{0, 0, 255, 28}}) {
        EXPECT_EQ(converterWhiteOfRGB(c.red, c.green, c.blue), c.white) << c.red << " " << c.green << " " << c.blue;
    }
    // The inks as device CMYK shows them, then the luminance: black ink alone is no black.
    EXPECT_EQ(converterWhiteOfCMYK(0, 0, 0, 0), 255);
    // The expected value is computed from the RGB colour these inks give in the table below, which
    // ties the grey rule to the CMYK to RGB rule: a change to one has to be carried into the
    // other.
    EXPECT_EQ(converterWhiteOfCMYK(200, 0, 0, 100), converterWhiteOfRGB(36, 123, 161));
    EXPECT_EQ(converterWhiteOfCMYK(0, 0, 0, 255), converterWhiteOfRGB(35, 31, 32));
    EXPECT_EQ(converterWhiteOfCMYK(255, 255, 255, 255), 0);

    struct CmykToRgb {
        Bytes cmyk, rgb;
    };
    // Inks are in the order cyan, magenta, yellow, black. Half black gives 145, 143, 143, which is
    // not a neutral grey, so this cannot be replaced by a plain 255 minus ink formula; that would
    // give 127 three times.
    for (const CmykToRgb &c : {CmykToRgb{{0, 0, 0, 0}, {255, 255, 255}}, CmykToRgb{{200, 0, 0, 100}, {36, 123, 161}},
                               CmykToRgb{{255, 255, 255, 255}, {0, 0, 0}}, CmykToRgb{{0, 0, 0, 128}, {145, 143, 143}}}) {
        const std::uint8_t cmyk[4] = {std::uint8_t(c.cmyk[0]), std::uint8_t(c.cmyk[1]), std::uint8_t(c.cmyk[2]),
                                      std::uint8_t(c.cmyk[3])};
        std::uint8_t rgb[3] = {};
        converterRGBOfCMYK(cmyk, rgb);
        EXPECT_EQ((Bytes{rgb[0], rgb[1], rgb[2]}), c.rgb) << c.cmyk[0] << " " << c.cmyk[3];
    }
    struct RgbToCmyk {
        Bytes rgb, cmyk;
    };
    // Black is 255 minus the largest component, and each other ink is that largest component minus
    // its own. For 128, 64, 0 black is 127 and the inks are 0, 64 and 128, with no division by
    // what black leaves over. It does not undo the rule above: RGB black becomes black ink 255,
    // which reads back as 35, 31, 32.
    for (const RgbToCmyk &c : {RgbToCmyk{{255, 0, 0}, {0, 255, 255, 0}}, RgbToCmyk{{0, 0, 0}, {0, 0, 0, 255}},
                               RgbToCmyk{{255, 255, 255}, {0, 0, 0, 0}}, RgbToCmyk{{128, 64, 0}, {0, 64, 128, 127}}}) {
        const std::uint8_t rgb[3] = {std::uint8_t(c.rgb[0]), std::uint8_t(c.rgb[1]), std::uint8_t(c.rgb[2])};
        std::uint8_t cmyk[4] = {};
        converterCMYKOfRGB(rgb, cmyk);
        EXPECT_EQ((Bytes{cmyk[0], cmyk[1], cmyk[2], cmyk[3]}), c.cmyk) << c.rgb[0] << " " << c.rgb[1];
    }
}

// One converter with its input and expected output, both as packed 8-bit samples. Each list must
// hold exactly two pixels, because the test cuts it in half to get the one-pixel case.
struct ConverterCase {
    const char *name;
    std::function<std::optional<BitmapImageRep>(const BitmapImageRep &)> convert;
    BitmapLayout source;
    Bytes in;
    BitmapLayout result;
    Bytes out;
};

TEST(BitmapConverters, EveryLayoutConverterOnTwoPixels)
{
    using L = BitmapLayout;
    // Alpha is copied as it is, and a source without alpha gets 255. The fourth byte of RGBX32, 99
    // here, is dropped and not taken for alpha. Grey becomes black ink alone, 255 minus the grey,
    // so grey 0 gives inks 0, 0, 0, 255.
    const std::vector<ConverterCase> cases = {
        {"rgbaBitmapFromCMYKA40", rgbaBitmapFromCMYKA40, L::CMYKA40, {0, 0, 0, 0, 9, 200, 0, 0, 100, 77}, L::RGBA32,
         {255, 255, 255, 9, 36, 123, 161, 77}},
        {"rgbaBitmapFromCMYK32", rgbaBitmapFromCMYK32, L::CMYK32, {0, 0, 0, 0, 0, 255, 0, 0}, L::RGBA32,
         {255, 255, 255, 255, 236, 0, 140, 255}},
        {"rgbaBitmapFromRGB (RGB24)", rgbaBitmapFromRGB, L::RGB24, {1, 2, 3, 4, 5, 6}, L::RGBA32,
         {1, 2, 3, 255, 4, 5, 6, 255}},
        {"rgbaBitmapFromRGB (RGBX32)", rgbaBitmapFromRGB, L::RGBX32, {1, 2, 3, 99, 4, 5, 6, 99}, L::RGBA32,
         {1, 2, 3, 255, 4, 5, 6, 255}},
        {"rgbaBitmapFromGray8", rgbaBitmapFromGray8, L::Gray8, {0, 200}, L::RGBA32, {0, 0, 0, 255, 200, 200, 200, 255}},
        {"rgbaBitmapFromGrayAlpha16", rgbaBitmapFromGrayAlpha16, L::GrayAlpha16, {10, 20, 30, 40}, L::RGBA32,
         {10, 10, 10, 20, 30, 30, 30, 40}},
        {"cmykaBitmapFromRGB24", cmykaBitmapFromRGB24, L::RGB24, {255, 0, 0, 0, 0, 0}, L::CMYKA40,
         {0, 255, 255, 0, 255, 0, 0, 0, 255, 255}},
        {"cmykaBitmapFromRGBA32", cmykaBitmapFromRGBA32, L::RGBA32, {255, 255, 255, 7, 128, 64, 0, 8}, L::CMYKA40,
         {0, 0, 0, 0, 7, 0, 64, 128, 127, 8}},
        {"cmykaBitmapFromCMYK32", cmykaBitmapFromCMYK32, L::CMYK32, {1, 2, 3, 4, 5, 6, 7, 8}, L::CMYKA40,
         {1, 2, 3, 4, 255, 5, 6, 7, 8, 255}},
        {"cmykaBitmapFromGrayAlpha16", cmykaBitmapFromGrayAlpha16, L::GrayAlpha16, {0, 5, 255, 6}, L::CMYKA40,
         {0, 0, 0, 255, 5, 0, 0, 0, 0, 6}},
        {"cmykaBitmapFromGray8", cmykaBitmapFromGray8, L::Gray8, {0, 255}, L::CMYKA40,
         {0, 0, 0, 255, 255, 0, 0, 0, 0, 255}},
        {"grayAlphaBitmapFromRGB24", grayAlphaBitmapFromRGB24, L::RGB24, {255, 255, 255, 128, 128, 128}, L::GrayAlpha16,
         {255, 255, 127, 255}},
        {"grayAlphaBitmapFromRGBA32", grayAlphaBitmapFromRGBA32, L::RGBA32, {255, 0, 0, 3, 0, 0, 255, 4}, L::GrayAlpha16,
         {76, 3, 28, 4}},
        {"grayAlphaBitmapFromCMYK32", grayAlphaBitmapFromCMYK32, L::CMYK32, {0, 0, 0, 0, 0, 0, 0, 255}, L::GrayAlpha16,
         {255, 255, 32, 255}},
        {"grayAlphaBitmapFromCMYKA40", grayAlphaBitmapFromCMYKA40, L::CMYKA40, {200, 0, 0, 100, 9, 0, 0, 0, 0, 10},
         L::GrayAlpha16, {converterWhiteOfRGB(36, 123, 161), 9, 255, 10}},
        {"grayAlphaBitmapFromGray8", grayAlphaBitmapFromGray8, L::Gray8, {17, 34}, L::GrayAlpha16, {17, 255, 34, 255}},
    };
    for (const ConverterCase &c : cases) {
        SCOPED_TRACE(c.name);
        const BitmapImageRep source = bitmapOf(2, 1, c.source, c.in);
        const std::optional<BitmapImageRep> result = c.convert(source);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->layout(), c.result);
        EXPECT_EQ(result->bitsPerSample(), 8);
        EXPECT_EQ(result->pixelsWide(), 2);
        EXPECT_EQ(result->pixelsHigh(), 1);
        // Results have no row padding: two RGBA32 pixels take exactly 8 bytes a row.
        EXPECT_EQ(result->bytesPerRow(), 2 * result->bytesPerPixel());
        EXPECT_EQ(packed(*result), c.out);
        // The source is never changed.
        EXPECT_EQ(packed(source), c.in);

        // One pixel gives one pixel.
        const Bytes first(c.in.begin(), c.in.begin() + qsizetype(c.in.size() / 2));
        // The first half of the samples is the first pixel, for instance 5 of the 10 values in
        // CMYKA40. Its result must equal the first half of the expected output, so no pixel may
        // depend on its neighbour.
        const std::optional<BitmapImageRep> single = c.convert(bitmapOf(1, 1, c.source, first));
        ASSERT_TRUE(single);
        EXPECT_EQ(packed(*single), Bytes(c.out.begin(), c.out.begin() + qsizetype(c.out.size() / 2)));
    }
}

// The tag goes with the result's layout: one RGB source gives three different tags. RGB results
// are calibrated while CMYK ones are device colour.
TEST(BitmapConverters, ResultsCarryTheirColourSpaces)
{
    const BitmapImageRep rgb = bitmapOf(1, 1, BitmapLayout::RGB24, {1, 2, 3});
    EXPECT_EQ(rgbaBitmapFromRGB(rgb)->colorTag(), BitmapColorTag::CalibratedRGB);
    EXPECT_EQ(cmykaBitmapFromRGB24(rgb)->colorTag(), BitmapColorTag::DeviceCMYK);
    EXPECT_EQ(grayAlphaBitmapFromRGB24(rgb)->colorTag(), BitmapColorTag::Gray);
}

TEST(BitmapConverters, PaddedRowsAreWalkedByTheirBytesPerRow)
{
    // Two rows of two RGB pixels, each row padded to 8 bytes with 0xEE that must never show.
    const BitmapImageRep padded =
        bitmapOf(2, 2, BitmapLayout::RGB24, {1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE}, 8);
    const std::optional<BitmapImageRep> rgba = rgbaBitmapFromRGB(padded);
    ASSERT_TRUE(rgba);
    EXPECT_EQ(packed(*rgba), (Bytes{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}));
    const std::optional<BitmapImageRep> grey = grayAlphaBitmapFromRGB24(padded);
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->pixelsWide(), 2);
    EXPECT_EQ(grey->pixelsHigh(), 2);
    // The grey result has two bytes a pixel and two pixels a row, so index 4 is the grey of the
    // second row's first pixel. A walk by 6 bytes a row instead of 8 would read 0xEE, 0xEE, 7
    // there.
    EXPECT_EQ(packed(*grey)[4], converterWhiteOfRGB(7, 8, 9));
}

TEST(BitmapConverters, SixteenBitSourcesAreReadByTheirHighBytes)
{
    // Machine-order words: 0x12AB reads as 0x12.
    const std::uint16_t words[] = {0x12AB, 0x34CD, 0x56EF, 0xFF01};
    QByteArray samples(reinterpret_cast<const char *>(words), sizeof words);
    // The words are copied in as they lie in memory, so where the high byte sits depends on the
    // machine. The converter has to take it from the word's value, not from a fixed byte offset.
    const std::optional<BitmapImageRep> sixteen = BitmapImageRep::make(1, 1, BitmapLayout::RGBA32, 16, 0, samples);
    ASSERT_TRUE(sixteen);
    const std::optional<BitmapImageRep> cmyka = cmykaBitmapFromRGBA32(*sixteen);
    ASSERT_TRUE(cmyka);
    EXPECT_EQ(cmyka->bitsPerSample(), 8);
    const std::uint8_t rgb[3] = {0x12, 0x34, 0x56};
    std::uint8_t cmyk[4] = {};
    // The expected inks come from the 8-bit rule applied to the high bytes, so this checks how
    // samples are read and leaves the colour arithmetic to the rule tests. The alpha word 0xFF01
    // becomes 0xFF.
    converterCMYKOfRGB(rgb, cmyk);
    EXPECT_EQ(packed(*cmyka), (Bytes{cmyk[0], cmyk[1], cmyk[2], cmyk[3], 0xFF}));

    // RGB of 48 bits a pixel (16-bit samples) is read, not refused.
    const std::uint16_t rgbWords[] = {0x0100, 0x0200, 0x0300};
    // Reading these six bytes as 8-bit samples would give 0, 1, 0 on a little-endian machine
    // instead of 1, 2, 3. The bitmap converter accepts this depth, although rgbaPixelsFromRGB
    // answers a 48-bit view with a blank result, as the test of foreign buffers shows.
    const std::optional<BitmapImageRep> rgb48 = BitmapImageRep::make(
        1, 1, BitmapLayout::RGB24, 16, 0, QByteArray(reinterpret_cast<const char *>(rgbWords), sizeof rgbWords));
    ASSERT_TRUE(rgb48);
    EXPECT_EQ(packed(*rgbaBitmapFromRGB(*rgb48)), (Bytes{1, 2, 3, 255}));
}

TEST(BitmapConverterBytes, ForeignBuffersAreNeverReadPastAndOddSourcesAreRefusedAsWritten)
{
    const QByteArray rows = bytesOf({0, 0, 0, 0, 255, 0, 0, 0});
    // The view holds a bare pointer into rows, so rows must outlive it and every copy made below.
    // It describes two rows of one CMYK pixel each: no ink, then full cyan.
    BitmapPixelsView view;
    view.bytes = reinterpret_cast<const std::uint8_t *>(rows.constData());
    view.byteCount = rows.size();
    view.pixelsWide = 1;
    view.pixelsHigh = 2;
    view.bytesPerRow = 4;
    view.bitsPerPixel = 32;
    view.samplesPerPixel = 4;

    // A buffer that holds only the first row: the second stays zero.
    BitmapPixelsView shortView = view;
    // Row two needs bytes 4 to 7 and only two of them are within the count. It is skipped as a
    // whole, and its alpha stays 0 as well, so the pixel is transparent and not opaque black.
    shortView.byteCount = 6;
    std::optional<ConvertedPixels> converted = rgbaPixelsFromCMYK32(shortView);
    ASSERT_TRUE(converted);
    EXPECT_EQ(valuesOf(converted->bytes), (Bytes{255, 255, 255, 255, 0, 0, 0, 0}));
    // Less than a row: the zero-filled result of the pixel size.
    shortView.byteCount = 3;
    // A positive but too small count is not a failure: the answer is still 1 by 2 pixels of 4
    // bytes, all zero. A count of 0 gives none instead.
    converted = rgbaPixelsFromCMYK32(shortView);
    ASSERT_TRUE(converted);
    EXPECT_EQ(valuesOf(converted->bytes), Bytes(8, 0));

    // Numbers not above 0 give none; the wrappers then answer none or the source.
    for (const auto spoil : {+[](BitmapPixelsView &v) { v.bitsPerPixel = 0; }, +[](BitmapPixelsView &v) { v.bytesPerRow = 0; },
                             +[](BitmapPixelsView &v) { v.byteCount = 0; }}) {
        // Each spoiler works on a fresh copy, so one field is wrong at a time. The plus signs turn
        // the lambdas into function pointers, giving the braced list a single type.
        BitmapPixelsView bad = view;
        spoil(bad);
        EXPECT_FALSE(rgbaPixelsFromCMYK32(bad));
        EXPECT_FALSE(cmykaPixelsFromCMYK32(bad));
        EXPECT_FALSE(cmykAlphaPixelsFromRGBA(bad, view));
        EXPECT_FALSE(alphaMaskPixelsFromRGBA(bad, false));
    }
    const BitmapImageRep grey = bitmapOf(1, 1, BitmapLayout::Gray8, {9});
    EXPECT_FALSE(rgbaBitmapFromCMYK32(grey));
    EXPECT_FALSE(rgbaBitmapFromCMYKA40(grey));
    // Unlike the two converters above, this one answers a wrong layout with the source itself,
    // sharing its samples. A caller must check the result's layout, since having a result does not
    // mean that it was converted.
    const std::optional<BitmapImageRep> unconverted = cmykaBitmapFromRGB24(grey);
    ASSERT_TRUE(unconverted);
    EXPECT_TRUE(unconverted->sharesSamplesWith(grey));

    // rgbaBitmapFromRGB takes only 3 samples in 24 or 32 bits, alpha not first: anything else is
    // transparent black of the source's pixel size.
    BitmapPixelsView alphaFirst = view;
    alphaFirst.samplesPerPixel = 3;
    alphaFirst.alphaFirst = true;
    BitmapPixelsView fourSamples = view;
    BitmapPixelsView fortyEight = view;
    fortyEight.samplesPerPixel = 3;
    fortyEight.bitsPerPixel = 48;
    fortyEight.bytesPerRow = 6;
    // One row of 6 bytes fits within the 8 available, so the blank result comes from the 48 bits a
    // pixel and not from a short buffer.
    fortyEight.byteCount = 8;
    fortyEight.pixelsHigh = 1;
    for (const BitmapPixelsView &odd : {alphaFirst, fourSamples, fortyEight}) {
        const std::optional<ConvertedPixels> blank = rgbaPixelsFromRGB(odd);
        ASSERT_TRUE(blank);
        EXPECT_EQ(blank->pixelsWide, odd.pixelsWide);
        EXPECT_EQ(blank->pixelsHigh, odd.pixelsHigh);
        // All three views are one pixel wide, so 4 bytes times the height is the whole result: 8,
        // 8 and 4 bytes.
        EXPECT_EQ(valuesOf(blank->bytes), Bytes(std::size_t(4 * odd.pixelsHigh), 0));
    }
}

TEST(BitmapExportConverters, ColourIsUnpremultipliedByTheOtherRenderingsAlpha)
{
    // Alphas 0, 255, 128 and 128 again with an ink above the alpha (clamped).
    const BitmapImageRep rgba =
        bitmapOf(4, 1, BitmapLayout::RGBA32, {9, 9, 9, 0, 9, 9, 9, 255, 9, 9, 9, 128, 9, 9, 9, 128});
    // The colours are taken as already multiplied by alpha, which is read from the other bitmap;
    // its own colour bytes, the 9s, do not reach the result.
    const BitmapImageRep cmyk =
        bitmapOf(4, 1, BitmapLayout::CMYK32, {50, 60, 70, 80, 50, 60, 70, 80, 50, 60, 70, 80, 200, 0, 128, 64});
    const std::optional<BitmapImageRep> cmyka = cmykAlphaBitmapFromRGBA(cmyk, rgba);
    ASSERT_TRUE(cmyka);
    EXPECT_EQ(cmyka->layout(), BitmapLayout::CMYKA40);
    // The expected ink is ink * 255 / alpha, truncated and then held to 255. At alpha 128, ink 50
    // gives 99.6 and becomes 99, 64 gives 127.5 and becomes 127, and 200 gives 398 and is held to
    // 255. Alpha 0 has no such quotient: the inks are simply 0.
    const auto up = [](int ink) { return std::min(255, int(ink * (255.0 / 128))); };
    EXPECT_EQ(packed(*cmyka), (Bytes{0, 0, 0, 0, 0, 50, 60, 70, 80, 255, up(50), up(60), up(70), up(80), 128, 255, 0,
                                     up(128), up(64), 128}));

    const BitmapImageRep grey = bitmapOf(4, 1, BitmapLayout::Gray8, {40, 40, 40, 200});
    const std::optional<BitmapImageRep> greyAlpha = grayAlphaBitmapFromRGBA(grey, rgba);
    ASSERT_TRUE(greyAlpha);
    EXPECT_EQ(greyAlpha->layout(), BitmapLayout::GrayAlpha16);
    // Grey follows the same rule as the inks: 40 at alpha 128 becomes 79, and 200 is held to 255.
    EXPECT_EQ(packed(*greyAlpha), (Bytes{0, 0, 40, 255, up(40), 128, 255, 128}));

    // Renderings of two sizes are not joined.
    EXPECT_FALSE(cmykAlphaBitmapFromRGBA(bitmapOf(1, 1, BitmapLayout::CMYK32, {1, 2, 3, 4}), rgba));
    EXPECT_FALSE(grayAlphaBitmapFromRGBA(bitmapOf(1, 1, BitmapLayout::Gray8, {1}), rgba));
}

TEST(BitmapExportConverters, MasksAreSilhouettesOfTheAlpha)
{
    // The alphas 0, 1 and 255 show that the masks have no partial coverage: an alpha of 1 counts
    // as fully as 255, and the colours 1, 2, 3 play no part.
    const BitmapImageRep rgba = bitmapOf(3, 1, BitmapLayout::RGBA32, {1, 2, 3, 0, 1, 2, 3, 1, 1, 2, 3, 255});
    const std::optional<BitmapImageRep> black = blackMaskBitmapFromRGBA(rgba);
    ASSERT_TRUE(black);
    EXPECT_EQ(black->layout(), BitmapLayout::GrayAlpha16);
    EXPECT_EQ(packed(*black), (Bytes{0, 0, 0, 255, 0, 255}));
    // With false, clear pixels are 255 and covered ones 0; true swaps the two. The result is a
    // single grey channel, while the black mask keeps grey at 0 and puts the silhouette in its
    // alpha.
    const std::optional<BitmapImageRep> mask = alphaMaskBitmapFromRGBA(rgba, false);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->layout(), BitmapLayout::Gray8);
    EXPECT_EQ(packed(*mask), (Bytes{255, 0, 0}));
    EXPECT_EQ(packed(*alphaMaskBitmapFromRGBA(rgba, true)), (Bytes{0, 255, 255}));

    // A wholly clear picture still gives a mask, uniformly 255 or 0 by the flag, and not an empty
    // answer.
    const BitmapImageRep clear = bitmapOf(2, 1, BitmapLayout::RGBA32, {5, 5, 5, 0, 5, 5, 5, 0});
    EXPECT_EQ(packed(*alphaMaskBitmapFromRGBA(clear, false)), (Bytes{255, 255}));
    EXPECT_EQ(packed(*alphaMaskBitmapFromRGBA(clear, true)), (Bytes{0, 0}));
}

} // namespace bitmapconverterstest
