// Transparent export backgrounds: which bitmaps and codes are filled, with what, and that a
// row's padding and every other bitmap are left alone; the bitmaps' description.
#include "attributes/images/BitmapBackgrounds.h"

#include <gtest/gtest.h>

#include <vector>

using namespace velloran;

namespace {

TEST(BitmapBackgrounds, onlyClearWhiteRgbAndClearGreyWithAlphaAreFilledAndOnlyTheirPixels)
{
    struct Case {
        const char *what;
        BitmapColorModel model;
        int bitsPerPixel;
        bool alpha;
        std::int32_t code;
        std::vector<std::uint8_t> pixel; // what each pixel becomes; empty: nothing changes
    };
    const Case cases[] = {
        {"RGBA, No (White)", BitmapColorModel::RGB, 32, true, 0, {255, 255, 255, 0}},
        {"RGBA, No (Black)", BitmapColorModel::RGB, 32, true, 1, {}},
        {"grey with alpha, No (Black)", BitmapColorModel::Gray, 16, true, 1, {255, 0}},
        {"grey with alpha, No (White)", BitmapColorModel::Gray, 16, true, 0, {}},
        {"RGB without alpha", BitmapColorModel::RGB, 32, false, 0, {}},
        {"CMYK with alpha", BitmapColorModel::CMYK, 40, true, 0, {}},
        {"RGBA at 64 bits", BitmapColorModel::RGB, 64, true, 0, {}},
        {"White Background", BitmapColorModel::RGB, 32, true, 2, {}},
        {"Color & Grid", BitmapColorModel::RGB, 32, true, 5, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Three pixels in rows of 20 bytes, two rows: the bytes past the pixels stay as they were.
        const int pixelBytes = c.bitsPerPixel / 8;
        std::vector<std::uint8_t> bytes(40, 7);
        NoneBackgroundBitmap bitmap{bytes.data(), 40, 20, 3, c.bitsPerPixel, c.model, c.alpha};
        loadNoneBackground(bitmap, c.code);
        for (int row = 0; row < 2; ++row) {
            for (int i = 0; i < 20; ++i) {
                const std::uint8_t byte = bytes[std::size_t(row * 20 + i)];
                if (!c.pixel.empty() && i < 3 * pixelBytes)
                    EXPECT_EQ(byte, c.pixel[std::size_t(i % pixelBytes)]) << row << ", " << i;
                else
                    EXPECT_EQ(byte, 7) << row << ", " << i;
            }
        }
    }
    // Rows under 3 bytes, no pixels or no rows: nothing.
    std::vector<std::uint8_t> tiny(8, 7);
    rgbLoadNoneWhite({tiny.data(), 8, 2, 1, 32, BitmapColorModel::RGB, true});
    rgbLoadNoneWhite({tiny.data(), 8, 8, 0, 32, BitmapColorModel::RGB, true});
    grayLoadNoneBlack({tiny.data(), 2, 4, 1, 16, BitmapColorModel::Gray, true});
    EXPECT_EQ(tiny, std::vector<std::uint8_t>(8, 7));
}

TEST(BitmapBackgrounds, picturesTakeTheirFormatsModelAndBitmapsDescribeThemselvesAsNA)
{
    QImage premultiplied(3, 2, QImage::Format_ARGB32_Premultiplied);
    premultiplied.fill(Qt::transparent);
    loadNoneBackground(premultiplied, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y))[x], 0x00FFFFFFu);
    QImage opaque(3, 2, QImage::Format_RGB32);
    opaque.fill(Qt::black);
    loadNoneBackground(opaque, 0);
    EXPECT_EQ(opaque.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(bitmapDescription(BitmapImageRep()), QStringLiteral("NA"));
    EXPECT_EQ(bitmapDescriptionWithImageWidth(BitmapLayout::CMYKA40, 640), QStringLiteral("NA"));
}

} // namespace
