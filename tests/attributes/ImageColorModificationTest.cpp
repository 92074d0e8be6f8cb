// The colour modification of bitmaps: the per-pixel arithmetic of each layout, the tint colours
// the builders fall back on, and the pictures that come back unchanged.
#include "attributes/images/ImageColorModification.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

using namespace velloran;

namespace {

using Pixel = std::array<int, 4>;
using CmykPixel = std::array<int, 5>;

// This is the default tint of values(), at full alpha, so in the rows that leave the colour out
// the mixing strength comes from the tint fraction and the opacity alone.
const Color kOpaqueRed = Color::srgb(1, 0, 0, 1);

// A pattern colour carries a picture in place of components. The tile's blue appears in no
// expected result, which shows that the mix doesn't sample the tile.
Color patternTint()
{
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.fill(Qt::blue);
    return Color::pattern(tile);
}

// The settings are switched on here, and the members go in the order on, tint, colour, opacity.
// Leaving out the third argument gives opaque red, while passing std::nullopt gives a missing
// tint, which is a different case.
ImageColorModificationValues values(double tint, double opacity, std::optional<Color> color = kOpaqueRed)
{
    return {true, tint, std::move(color), opacity};
}

// The index counts pixels, not bytes, and nothing checks it: out must hold at least 4 x (index +
// 1) tightly packed bytes.
Pixel rgbaResult(const std::vector<std::uint8_t> &out, std::size_t index = 0)
{
    return {out[index * 4], out[index * 4 + 1], out[index * 4 + 2], out[index * 4 + 3]};
}

} // namespace

// Each row is a single pixel sent through the builder its layout selects. The results are
// premultiplied and cut down, not rounded, so 99.6 is expected as 99.
TEST(ImageColorModification, PixelsOfEachLayout)
{
    struct Row {
        const char *name;
        ImageColorModificationValues values;
        std::vector<std::uint8_t> source;
        // This both declares the unnamed enum and the member that holds it; the enumerators are
        // reached as Row::Rgb and so on. It stands between source and expected, so the braces of
        // each row must keep that order.
        enum { Rgb, Rgbx, Rgba, Rgb16, Rgba16, Gray, GrayAlpha } layout;
        Pixel expected;
    };
    const std::vector<Row> rows = {
        // A = trunc(0.5 x 255) = 127; 200 x 127 / 255 = 99.6.
        {"opacity alone on an opaque RGB pixel", values(0, 0.5), {200, 100, 50}, Row::Rgb, {99, 49, 24, 127}},
        {"opacity alone, padded RGB", values(0, 0.5), {200, 100, 50, 7}, Row::Rgbx, {99, 49, 24, 127}},
        {"full red tint, RGB", values(1, 1), {10, 200, 30}, Row::Rgb, {255, 0, 0, 255}},
        {"full red tint, RGBA", values(1, 1), {10, 200, 30, 255}, Row::Rgba, {255, 0, 0, 255}},
        // A = trunc(128 x 0.5) = 64; red: (100 x 0.5 + 1 x 1 x 0.5 x 127.5) x 64 / 255 = 28.5.
        {"half tint at half opacity on half alpha", values(0.5, 0.5), {100, 100, 100, 128}, Row::Rgba, {28, 12, 12, 64}},
        // 16-bit samples: the high bytes, 0xC8 = 200 and so on.
        {"16-bit RGB by its high bytes", values(0, 0.5), {0x11, 0xC8, 0x22, 0x64, 0x33, 0x32}, Row::Rgb16, {99, 49, 24, 127}},
        {"16-bit RGBA by its high bytes", values(0, 0.5), {0x11, 0xC8, 0x22, 0x64, 0x33, 0x32, 0x00, 0xFF},
         Row::Rgba16, {99, 49, 24, 127}},
        {"grey at half opacity", values(0, 0.5), {200}, Row::Gray, {99, 99, 99, 127}},
        {"grey with clear alpha stays clear", values(1, 1), {200, 0}, Row::GrayAlpha, {0, 0, 0, 0}},
        {"grey under a full red tint", values(1, 1), {90, 255}, Row::GrayAlpha, {255, 0, 0, 255}},
        // A pattern tint: the 3-sample builders mix nothing in, the RGBA ones take grey 0.7 at 0.7.
        // RGBA red: (0 + 0.7 x 0.7 x 1 x 255) x 255 / 255 = 124.95.
        {"pattern tint mixes nothing into packed RGB", values(1, 1, patternTint()), {10, 20, 30},
         Row::Rgb, {0, 0, 0, 255}},
        {"missing tint: packed RGB takes the default", values(1, 1, std::nullopt), {10, 20, 30}, Row::Rgb,
         {124, 124, 124, 255}},
        {"pattern tint: RGBA takes the default", values(1, 1, patternTint()), {10, 20, 30, 255},
         Row::Rgba, {124, 124, 124, 255}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The buffer starts at 0xEE, which is 238 and occurs in no expected pixel, so a byte that
        // a builder leaves unwritten makes the comparison fail.
        std::vector<std::uint8_t> out(4, 0xEE);
        // The tint use has to suit the builder, because it decides the fallback: with the same
        // pattern tint, PackedRgb leads to 0 in the colours and Rgba to 124.
        const auto mix = [&](ColorModificationTintUse use) { return colorModificationMix(row.values, use); };
        switch (row.layout) {
        case Row::Rgb:
            buildColorModifiedRgb(out.data(), row.source.data(), 1, mix(ColorModificationTintUse::PackedRgb));
            break;
        case Row::Rgbx:
            // With false the fourth byte counts as padding. The row holds 7 there and still
            // expects alpha 127, as from an opaque pixel.
            buildColorModifiedRgba(out.data(), row.source.data(), 1, mix(ColorModificationTintUse::Rgba), false);
            break;
        case Row::Rgba:
            buildColorModifiedRgba(out.data(), row.source.data(), 1, mix(ColorModificationTintUse::Rgba), true);
            break;
        case Row::Rgb16: {
            std::vector<std::uint16_t> words;
            // Two bytes make one word, low byte first: 0x11 and 0xC8 give 0xC811, whose high byte
            // is 200. The low bytes differ from zero so that a builder using them wrongly has
            // something to trip over.
            for (std::size_t i = 0; i < row.source.size(); i += 2)
                words.push_back(std::uint16_t(row.source[i] | row.source[i + 1] << 8));
            buildColorModifiedRgb16(out.data(), words.data(), 1, mix(ColorModificationTintUse::PackedRgb));
            break;
        }
        case Row::Rgba16: {
            std::vector<std::uint16_t> words;
            for (std::size_t i = 0; i < row.source.size(); i += 2)
                words.push_back(std::uint16_t(row.source[i] | row.source[i + 1] << 8));
            // Here the fourth word is real alpha: 0x00 and 0xFF give 0xFF00, high byte 255, and
            // trunc(255 x 0.5) = 127.
            buildColorModifiedRgba16(out.data(), words.data(), 1, mix(ColorModificationTintUse::Rgba), true);
            break;
        }
        case Row::Gray:
        case Row::GrayAlpha:
            // Both grey layouts share one builder and yield four bytes with the grey repeated in
            // red, green and blue. The last argument says whether a second source byte follows as
            // alpha.
            buildColorModifiedGray(out.data(), row.source.data(), 1, mix(ColorModificationTintUse::Rgba),
                                   row.layout == Row::GrayAlpha);
            break;
        }
        EXPECT_EQ(rgbaResult(out), row.expected);
    }
}

TEST(ImageColorModification, CmykKeepsItsInksAndScalesItsAlpha)
{
    // Tint fraction 0.5, opacity 0.5, pure cyan tint: A = trunc(200 x 0.5) = 100;
    // cyan (40 x 0.5 + 1 x 1 x 0.5 x 127.5) x 100 / 255 = 32.84, the others 40 x 0.5 x 100 / 255.
    const ImageColorModificationValues cyan = values(0.5, 0.5, Color::cmyk(1, 0, 0, 0, 1));
    const std::uint8_t cmyka[5] = {40, 40, 40, 40, 200};
    std::uint8_t out[5] = {};
    // Five bytes go in and five come out, the inks first and the alpha last.
    buildColorModifiedCmyka(out, cmyka, 1, colorModificationMix(cyan, ColorModificationTintUse::Cmyk));
    EXPECT_EQ((CmykPixel{out[0], out[1], out[2], out[3], out[4]}), (CmykPixel{32, 7, 7, 7, 100}));

    // A missing tint: cyan 0, magenta, yellow, black 0.6 at alpha 0.9; opaque source, A = 255.
    const std::uint8_t cmyk[4] = {0, 0, 0, 0};
    // Each of the three inks is 0.6 x 0.9 x 255 = 137.7, cut to 137. The source has four bytes a
    // pixel but the result has five, so out needs room for the added alpha.
    buildColorModifiedCmyk(out, cmyk, 1, colorModificationMix(values(1, 1, std::nullopt), ColorModificationTintUse::Cmyk));
    EXPECT_EQ((CmykPixel{out[0], out[1], out[2], out[3], out[4]}), (CmykPixel{0, 137, 137, 137, 255}));
}

// The builders run over all seven pixels at once and are compared with colorModifyPixel called for
// one pixel at a time, so a loop that drifts from the formula in either part is caught.
TEST(ImageColorModification, SteppedLoopsEqualThePerPixelFormula)
{
    // Seven pixels: one step of four and a tail of three; every sample value mixed.
    std::mt19937 random(7);
    // The fixed seed repeats the same samples on each run with a given standard library. The
    // distribution draws int because the standard doesn't allow it an 8-bit type, hence the casts
    // below.
    std::uniform_int_distribution<int> byte(0, 255);
    const ColorModificationMix mix = colorModificationMix(values(0.37, 0.61, Color::srgb(0.2, 0.9, 0.4, 0.8)),
                                                          ColorModificationTintUse::Rgba);
    for (const bool hasAlpha : {true, false}) {
        SCOPED_TRACE(hasAlpha ? "alpha" : "padded");
        std::vector<std::uint8_t> source(7 * 4);
        std::vector<std::uint16_t> words(7 * 4);
        for (std::size_t i = 0; i < source.size(); ++i) {
            source[i] = std::uint8_t(byte(random));
            // The high byte is the 8-bit sample and the low byte is noise, so the 16-bit builder
            // must give the same pixels as the 8-bit one if it reads high bytes only.
            words[i] = std::uint16_t(source[i] << 8 | byte(random));
        }
        std::vector<std::uint8_t> stepped(7 * 4), stepped16(7 * 4);
        buildColorModifiedRgba(stepped.data(), source.data(), 7, mix, hasAlpha);
        buildColorModifiedRgba16(stepped16.data(), words.data(), 7, mix, hasAlpha);
        for (std::size_t p = 0; p < 7; ++p) {
            std::uint8_t one[4];
            // The 3 is the number of colour samples, and -1 in place of an alpha marks a pixel
            // without one; a plain 0 would mean fully clear.
            colorModifyPixel(one, &source[p * 4], 3, hasAlpha ? source[p * 4 + 3] : -1, mix);
            EXPECT_EQ(rgbaResult(stepped, p), (Pixel{one[0], one[1], one[2], one[3]})) << "pixel " << p;
            EXPECT_EQ(rgbaResult(stepped16, p), rgbaResult(stepped, p)) << "16-bit pixel " << p;
        }
    }
}

TEST(ImageColorModification, PicturesComeBackUnchangedWhenNothingShows)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(QColor(200, 100, 50));
    struct Row {
        const char *name;
        ImageColorModificationValues values;
        bool same;
    };
    // The "off" row has settings that would change the picture plainly, so the switch must win
    // over them. The other rows step across each limit separately: one value moves while the other
    // stays within its limit.
    const Row rows[] = {
        {"off", {false, 1, kOpaqueRed, 0.2}, true},
        {"tint 0.05, opacity 0.99", values(0.05, 0.99), true},
        {"tint 0.06", values(0.06, 0.99), false},
        {"opacity 0.98", values(0.05, 0.98), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QImage result = applyColorModification(picture, row.values);
        // Equal pointers mean the result shares the picture's pixels. constBits() matters here,
        // since bits() would detach the image and make the addresses differ.
        EXPECT_EQ(result.constBits() == picture.constBits(), row.same);
    }
    // The picture's own pixels, whatever Qt's layout: opacity 0.5 gives the table's numbers.
    const QImage half = applyColorModification(picture, values(0, 0.5));
    // The byte reads below hold only for this format and size, so the test stops here if either is
    // wrong.
    ASSERT_EQ(half.format(), QImage::Format_RGBA8888_Premultiplied);
    ASSERT_EQ(half.size(), picture.size());
    // This is the last pixel, row 1 and column 2, which is reached only if rows and columns are
    // both walked to their end.
    const std::uint8_t *pixel = half.constScanLine(1) + 2 * 4;
    EXPECT_EQ((Pixel{pixel[0], pixel[1], pixel[2], pixel[3]}), (Pixel{99, 49, 24, 127}));
}

TEST(ImageColorModification, WorkingBitmapsComeBackInTheirModelsLayout)
{
    struct Row {
        const char *name;
        BitmapLayout layout;
        int bits;
        std::vector<std::uint8_t> pixel;  // one pixel, 16-bit samples little-end first
        ImageColorModificationValues values;
        BitmapLayout resultLayout;
        BitmapColorTag resultTag;
        std::vector<int> expected;
    };
    const std::vector<Row> rows = {
        // Colours divided back out of alpha: (99, 49, 24) at 127 is (199, 98, 48) beside it.
        {"RGB at half opacity", BitmapLayout::RGB24, 8, {200, 100, 50}, values(0, 0.5), BitmapLayout::RGBA32,
         BitmapColorTag::SRGB, {199, 98, 48, 127}},
        {"48-bit RGB by its high bytes", BitmapLayout::RGB24, 16, {0x11, 0xC8, 0x22, 0x64, 0x33, 0x32}, values(0, 0.5),
         BitmapLayout::RGBA32, BitmapColorTag::SRGB, {199, 98, 48, 127}},
        {"grey with clear alpha", BitmapLayout::GrayAlpha16, 8, {90, 0}, values(1, 1), BitmapLayout::RGBA32,
         BitmapColorTag::DisplayP3, {0, 0, 0, 0}},
        // Alpha 200 x 0.5 = 100; cyan 32 at 100 is 82 beside it, the others 7 → 18.
        {"CMYK with alpha keeps its inks", BitmapLayout::CMYKA40, 8, {40, 40, 40, 40, 200},
         values(0.5, 0.5, Color::cmyk(1, 0, 0, 0, 1)), BitmapLayout::CMYKA40, BitmapColorTag::DeviceCMYK,
         {82, 18, 18, 18, 100}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // One pixel makes the whole bitmap, so its bytes are the complete sample data.
        const auto bitmap = BitmapImageRep::make(1, 1, row.layout, row.bits, 0,
                                                 QByteArray(reinterpret_cast<const char *>(row.pixel.data()),
                                                            qsizetype(row.pixel.size())));
        ASSERT_TRUE(bitmap);
        const BitmapImageRep result = applyColorModification(*bitmap, row.values);
        // A modified bitmap must have samples of its own, or the source would change with it.
        ASSERT_FALSE(result.sharesSamplesWith(*bitmap));
        EXPECT_EQ(result.layout(), row.resultLayout);
        EXPECT_EQ(result.bitsPerSample(), 8);
        EXPECT_EQ(result.colorTag(), row.resultTag);
        std::vector<int> got;
        // The count comes from the result's own layout. An unexpected layout then gives a list of
        // another length and a failed comparison, not a read past the pixel.
        for (int i = 0; i < result.bytesPerPixel(); ++i)
            got.push_back(result.row(0)[i]);
        // Dividing by alpha rounds to the nearest: 99 x 255 / 127 = 198.8 becomes 199, and 7 x 255
        // / 100 = 17.85 becomes 18. With alpha 0 the colours come out as 0.
        EXPECT_EQ(got, row.expected);
    }
    // The limits that leave a QImage alone hold for bitmaps too, and sharing the samples is the
    // sign of it.
    const auto bitmap = BitmapImageRep::make(1, 1, BitmapLayout::RGB24, 8, 0, QByteArray(3, '\x10'));
    EXPECT_TRUE(applyColorModification(*bitmap, values(0.05, 0.99)).sharesSamplesWith(*bitmap));
}
