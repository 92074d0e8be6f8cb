// Pixel questions, marking and recolouring: solid colours and transparency by layout, touching
// regions against a plain neighbour search, matching pixels in order, and recoloured pixels and
// tags exactly.
#include "attributes/CLVPattern.h"
#include "attributes/PatternPixelEditing.h"
#include "attributes/images/BitmapPixelTests.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QRandomGenerator>

#include <cstring>
#include <deque>

using namespace velloran;

namespace {

// A bitmap of 8-bit pixels, packed, every pixel `fill`.
BitmapImageRep filledBitmap(int wide, int high, BitmapLayout layout, std::vector<std::uint8_t> fill,
                            BitmapColorTag tag = BitmapColorTag::SRGB)
{
    // Samples per pixel is also bytes per pixel here, because the samples are 8 bits each.
    const int pixelBytes = samplesPerPixelOfLayout(layout);
    QByteArray samples(qsizetype(wide) * high * pixelBytes, '\0');
    // With no padding, i % pixelBytes gives the place within the pixel. The fill needs at least
    // that many bytes; further ones are ignored, so a four-byte fill also serves RGB24.
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = char(fill[std::size_t(i % pixelBytes)]);
    return *BitmapImageRep::make(wide, high, layout, 8, 0, samples, tag);
}

// The same bitmap with pixel (x, y) set to the bytes.
BitmapImageRep withPixel(const BitmapImageRep &bitmap, int x, int y, std::vector<std::uint8_t> bytes)
{
    // QByteArray shares its data until written to, and the data() call below detaches this copy,
    // so the bitmap passed in keeps its own bytes.
    QByteArray samples = bitmap.samples();
    std::memcpy(samples.data() + y * bitmap.bytesPerRow() + x * bitmap.bytesPerPixel(), bytes.data(), bytes.size());
    // Row length and tag are carried over, so the new bitmap differs from the old one in the
    // written pixel alone.
    return *BitmapImageRep::make(bitmap.pixelsWide(), bitmap.pixelsHigh(), bitmap.layout(), bitmap.bitsPerSample(),
                                 bitmap.bytesPerRow(), samples, bitmap.colorTag());
}

// An RGB bitmap drawn from rows of letters: '#' red, '.' white, 'a' red with alpha 254 (RGBA).
BitmapImageRep drawnBitmap(std::initializer_list<const char *> rows, BitmapLayout layout = BitmapLayout::RGB24)
{
    const int high = int(rows.size());
    // The width comes from the first row, so there must be at least one row and no later row may
    // be shorter.
    const int wide = int(std::strlen(*rows.begin()));
    // White is the starting state, which is why '.' needs no branch below.
    BitmapImageRep bitmap = filledBitmap(wide, high, layout, {255, 255, 255, 255});
    int y = 0;
    for (const char *row : rows) {
        for (int x = 0; x < wide; ++x) {
            if (row[x] == '#')
                bitmap = withPixel(bitmap, x, y, {255, 0, 0, 255});
            else if (row[x] == 'a')
                bitmap = withPixel(bitmap, x, y, {255, 0, 0, 254});
        }
        ++y;
    }
    return bitmap;
}

PixelIndexList touching(const BitmapImageRep &bitmap, std::int64_t x, std::int64_t y)
{
    // A new list on each call keeps pixels of an earlier seed out of the comparison.
    PixelIndexList list;
    loadPixelsTouching(bitmap, list, x, y);
    return list;
}

TEST(BitmapPixelTests, solidColoursAndTransparencyByLayout)
{
    const CLVSupportedColorSpace working = defaultRGBColorSpace();
    // A solid RGB colour is answered in the working space, so that space is fixed before comparing
    // with an sRGB colour.
    setDefaultRGBColorSpace(CLVSupportedColorSpace::SRGB);
    const BitmapImageRep rgba = filledBitmap(4, 4, BitmapLayout::RGBA32, {10, 20, 30, 255});
    const std::optional<Color> solid = bitmapIsSolidColor(rgba);
    ASSERT_TRUE(solid);
    EXPECT_EQ(*solid, Color::srgb(10 / 255.0, 20 / 255.0, 30 / 255.0, 1));
    EXPECT_FALSE(bitmapHasTransparency(rgba));
    // The changed pixel is the very last one and only one step below opaque, so both questions
    // must look through to the end and compare alpha exactly.
    const BitmapImageRep oneTranslucent = withPixel(rgba, 3, 3, {10, 20, 30, 254});
    EXPECT_FALSE(bitmapIsSolidColor(oneTranslucent));
    EXPECT_TRUE(bitmapHasTransparency(oneTranslucent));

    setDefaultRGBColorSpace(CLVSupportedColorSpace::DisplayP3);
    // The bitmap is tagged sRGB, yet the answer is in Display P3: the space follows the working
    // setting, not the tag.
    EXPECT_EQ(bitmapIsSolidColor(filledBitmap(2, 1, BitmapLayout::RGB24, {0, 51, 255}))->space,
              CLVSupportedColorSpace::DisplayP3);
    setDefaultRGBColorSpace(working);

    const std::optional<Color> cmyk = bitmapIsSolidColor(filledBitmap(3, 3, BitmapLayout::CMYK32, {255, 0, 51, 0}, BitmapColorTag::DeviceCMYK));
    ASSERT_TRUE(cmyk);
    // Ink bytes become fractions of 255, so 51 gives 0.2. CMYK32 has no alpha byte, so the colour
    // is opaque.
    EXPECT_EQ(*cmyk, Color::cmyk(1, 0, 0.2, 0, 1));
    // Five bytes a pixel: read with four, the second pixel would start at the first's alpha.
    const std::optional<Color> cmyka = bitmapIsSolidColor(filledBitmap(3, 1, BitmapLayout::CMYKA40, {1, 2, 3, 4, 102}, BitmapColorTag::DeviceCMYK));
    ASSERT_TRUE(cmyka);
    // The fifth byte is the alpha: 102 / 255 = 0.4.
    EXPECT_DOUBLE_EQ(cmyka->alpha, 0.4);

    const BitmapImageRep grey = filledBitmap(2, 2, BitmapLayout::Gray8, {7}, BitmapColorTag::Gray);
    EXPECT_FALSE(bitmapIsSolidColor(grey)) << "grey is never solid";
    EXPECT_TRUE(touching(grey, 0, 0).empty()) << "nor marked";
    const BitmapImageRep greyAlpha = filledBitmap(2, 2, BitmapLayout::GrayAlpha16, {7, 255}, BitmapColorTag::Gray);
    EXPECT_FALSE(bitmapHasTransparency(greyAlpha));
    EXPECT_TRUE(bitmapHasTransparency(withPixel(greyAlpha, 1, 1, {7, 0})));

    // This question is about the layout, not the pixels: greyAlpha is fully opaque and still
    // answers yes. RGBX32 answers no even with a fourth byte of 0, as that byte is padding.
    EXPECT_TRUE(bitmapSupportsTransparency(greyAlpha));
    EXPECT_TRUE(bitmapSupportsTransparency(rgba));
    EXPECT_FALSE(bitmapSupportsTransparency(filledBitmap(1, 1, BitmapLayout::RGBX32, {1, 2, 3, 0})));
    EXPECT_FALSE(imageHasTransparency(ImageValue()));
    EXPECT_FALSE(imageIsSolidColor(ImageValue()));
    EXPECT_TRUE(imageIsSolidColor(ImageValue::withBitmap(filledBitmap(1, 1, BitmapLayout::RGB24, {1, 2, 3}))))
        << "one pixel is always solid";
}

TEST(BitmapPixelTests, regionsTouchAtCornersAndStopAtAPixelOfAnotherColour)
{
    const BitmapImageRep corners = drawnBitmap({
        "##...",
        "##...",
        "..#..",
        "...##",
        ".....",
    });
    // An index is y × 5 + x. The square 0, 1, 5, 6 reaches 12 at (2, 2) only across a corner, and
    // 12 reaches 18 at (3, 3) the same way.
    EXPECT_EQ(touching(corners, 0, 0), (PixelIndexList{0, 1, 5, 6, 12, 18, 19}));
    // Taken as a plain index, 19 would be the red pixel at (4, 3), so x has to be checked against
    // the width and not just the sum against the pixel count.
    EXPECT_EQ(touching(corners, 19, 0), PixelIndexList{}) << "a seed outside gives nothing";
    EXPECT_EQ(touching(corners, -1, 0), PixelIndexList{});

    const BitmapImageRep separated = drawnBitmap({
        "#.#",
        "#.#",
    });
    // The right column, 2 and 5, is the same red but has white between it and the seed.
    EXPECT_EQ(touching(separated, 0, 0), (PixelIndexList{0, 3}));

    // Pixels that differ in alpha alone are not alike.
    const BitmapImageRep alpha = drawnBitmap({"##a#"}, BitmapLayout::RGBA32);
    // Pixel 3 equals the seed in all four bytes, but the translucent pixel 2 cuts it off.
    EXPECT_EQ(touching(alpha, 0, 0), (PixelIndexList{0, 1}));

    PixelIndexList matching;
    loadPixelsMatching(drawnBitmap({"#..#", "....", ".#.."}), matching, 3, 0);
    // Matching ignores whether pixels touch. The seed at index 3 is not listed first: 0 comes
    // before it, and the pixel at (1, 2) is 2 × 4 + 1 = 9.
    EXPECT_EQ(matching, (PixelIndexList{0, 3, 9})) << "every place, in increasing order";
}

TEST(BitmapPixelTests, theScanlineFillFindsWhatANeighbourSearchFinds)
{
    // Two colours at random, with walls and pockets the fill must find its way round.
    QRandomGenerator random(117);
    const int wide = 53;
    const int high = 37;
    QByteArray samples(wide * high * 3, '\0');
    // bounded(100) gives 0 to 99, so about 55 of 100 pixels become light and the rest stay black.
    // The fixed seed draws the same picture on each run, so a failure can be repeated.
    for (int i = 0; i < wide * high; ++i)
        if (random.bounded(100) < 55)
            std::memset(samples.data() + 3 * i, 200, 3);
    const BitmapImageRep bitmap = *BitmapImageRep::make(wide, high, BitmapLayout::RGB24, 8, 0, samples);
    // Two opposite corners and two inner pixels, so the fill starts at the edges as well as with
    // room on each side.
    for (const auto &[sx, sy] : {std::pair{0, 0}, std::pair{26, 18}, std::pair{52, 36}, std::pair{10, 30}}) {
        std::vector<bool> seen(std::size_t(wide * high), false);
        std::deque<std::pair<int, int>> open{{sx, sy}};
        const auto same = [&](int x, int y) { return std::memcmp(bitmap.row(y) + 3 * x, bitmap.row(sy) + 3 * sx, 3) == 0; };
        seen[std::size_t(sy * wide + sx)] = true;
        while (!open.empty()) {
            const auto [x, y] = open.front();
            open.pop_front();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // The bounds come first because the || stops there; otherwise nx = -1 would
                    // index outside seen. The pixel itself, dx = dy = 0, is already seen and drops
                    // out here.
                    if (nx < 0 || ny < 0 || nx >= wide || ny >= high || seen[std::size_t(ny * wide + nx)] || !same(nx, ny))
                        continue;
                    // Marked when queued and not when taken out, so a pixel with several
                    // neighbours in the region enters the queue once.
                    seen[std::size_t(ny * wide + nx)] = true;
                    open.emplace_back(nx, ny);
                }
        }
        // The search visits pixels in order of distance, so the list is rebuilt from the flags in
        // increasing index order, the order the fill must give.
        PixelIndexList expected;
        for (int i = 0; i < wide * high; ++i)
            if (seen[std::size_t(i)])
                expected.push_back(i);
        EXPECT_EQ(touching(bitmap, sx, sy), expected) << sx << ", " << sy;
    }

    // A region that is the whole bitmap.
    const PixelIndexList all = touching(filledBitmap(400, 300, BitmapLayout::RGBA32, {1, 2, 3, 4}), 399, 150);
    // The count is asserted before front() and back(), which must not be called on an empty list.
    // The seed lies on the right edge halfway down, so the fill has to spread up, down and left.
    ASSERT_EQ(all.size(), 400u * 300u);
    EXPECT_EQ(all.front(), 0);
    EXPECT_EQ(all.back(), 400 * 300 - 1);
}

TEST(BitmapPixelTests, recolouringWritesExactlyTheListedPixelsAndTagsTheResult)
{
    const BitmapImageRep rgba = filledBitmap(3, 2, BitmapLayout::RGBA32, {10, 20, 30, 40}, BitmapColorTag::DisplayP3);
    // Out of the bitmap, before it and far past it: skipped.
    const PixelIndexList list{1, 4, -1, 6, 1000000};
    const std::optional<BitmapImageRep> red =
        modifiedBitmapRep(rgba, list, Color::rgb(CLVSupportedColorSpace::DisplayP3, 1, 0, 0.5, 1));
    ASSERT_TRUE(red);
    EXPECT_EQ(red->colorTag(), BitmapColorTag::DisplayP3);
    for (int i = 0; i < 6; ++i) {
        const std::uint8_t *pixel = red->row(i / 3) + (i % 3) * 4;
        const bool listed = i == 1 || i == 4;
        // The colour is in the bitmap's own space, so its components go straight to bytes: 0.5 ×
        // 255 = 127.5 is cut to 127. Alpha is written too, 255 over the old 40.
        const std::vector<std::uint8_t> expected = listed ? std::vector<std::uint8_t>{255, 0, 127, 255}
                                                          : std::vector<std::uint8_t>{10, 20, 30, 40};
        EXPECT_EQ(std::vector<std::uint8_t>(pixel, pixel + 4), expected) << i;
    }
    // Byte 4 is the red of pixel 1, which is on the list, so a write into shared data would show
    // here.
    EXPECT_EQ(rgba.row(0)[4], 10) << "the source is not changed";

    // A pattern colour changes nothing.
    QImage tile(1, 1, QImage::Format_RGB32);
    tile.fill(Qt::green);
    EXPECT_TRUE(modifiedBitmapRep(rgba, list, Color::pattern(tile))->samePixels(rgba));

    // A catalog colour on CMYK becomes its inks; the result is device CMYK.
    const BitmapImageRep cmyk = filledBitmap(2, 1, BitmapLayout::CMYK32, {0, 0, 0, 0}, BitmapColorTag::DeviceCMYK);
    const Color catalog = Color::catalog(QStringLiteral("List"), QStringLiteral("Black"), Color::srgb(0, 0, 0));
    const std::optional<BitmapImageRep> inked = modifiedBitmapRep(cmyk, {0}, catalog);
    EXPECT_EQ(inked->colorTag(), BitmapColorTag::DeviceCMYK);
    // Black becomes full black ink with no other ink, and the second pixel, not on the list, keeps
    // its zeros.
    EXPECT_EQ(std::vector<std::uint8_t>(inked->row(0), inked->row(0) + 8), (std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 0, 0}));

    // RGB naming no space is written as sRGB, whatever the working space, and the colour is put
    // in sRGB for it.
    const CLVSupportedColorSpace working = defaultRGBColorSpace();
    // Display P3 is set so that an sRGB tag can't have come from the working space. Flips treat
    // CalibratedRGB differently and do give it the working space.
    setDefaultRGBColorSpace(CLVSupportedColorSpace::DisplayP3);
    const BitmapImageRep plain = filledBitmap(1, 1, BitmapLayout::RGB24, {0, 0, 0}, BitmapColorTag::CalibratedRGB);
    const std::optional<BitmapImageRep> white = modifiedBitmapRep(plain, {0}, Color::srgb(1, 1, 1));
    EXPECT_EQ(white->colorTag(), BitmapColorTag::SRGB);
    EXPECT_EQ(white->row(0)[1], 255);
    setDefaultRGBColorSpace(working);

    // Grey takes the colour's grey.
    const BitmapImageRep grey = filledBitmap(1, 1, BitmapLayout::Gray8, {0}, BitmapColorTag::Gray);
    // Cut like the colour samples above: 0.5 × 255 = 127.5 gives 127.
    EXPECT_EQ(modifiedBitmapRep(grey, {0}, Color::gray(0.5))->row(0)[0], 127);
}

TEST(BitmapPixelTests, thePatternBucketRecoloursTheTouchingRegionOnly)
{
    QImage tile(4, 1, QImage::Format_ARGB32);
    tile.setPixel(0, 0, qRgba(0, 0, 0, 255));
    tile.setPixel(1, 0, qRgba(0, 0, 0, 255));
    tile.setPixel(2, 0, qRgba(255, 255, 255, 255));
    tile.setPixel(3, 0, qRgba(0, 0, 0, 255));
    // The tile names the same space as the paint colours, so a component of 1 can be expected as
    // exactly 255.
    tile.setColorSpace(QColorSpace::SRgb);
    CLVMutablePattern pattern;
    pattern.setImagePattern(tile);
    // The focus is the second pixel, so the region must also grow back to the left. Pixel 3 is
    // just as black but lies behind the white one.
    changeAllColorsTouchingFocusPixelToColor(pattern, Color::srgb(1, 0, 0), 1, 0);
    const QImage &painted = pattern.imagePattern().image;
    EXPECT_EQ(painted.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(painted.pixel(1, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(painted.pixel(2, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(painted.pixel(3, 0), qRgba(0, 0, 0, 255));

    // This works on the result of the first call: the focus pixel is red by now, so the two red
    // pixels turn blue and the black one stays. The image is fetched again below to see the
    // change.
    changeAllColorsMatchingFocusPixelToColor(pattern, Color::srgb(0, 0, 1), 0, 0);
    EXPECT_EQ(pattern.imagePattern().image.pixel(1, 0), qRgba(0, 0, 255, 255));
    EXPECT_EQ(pattern.imagePattern().image.pixel(3, 0), qRgba(0, 0, 0, 255));
}

} // namespace
