#include "model/colorlists/ColorListFromBitmap.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QImage bitmapListImage(int width, int height, QImage::Format format, QRgb fill)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image.convertToFormat(format);
}

TEST(ColorListFromBitmap, aPictureOfOneColourGivesBlackWhiteAndIt)
{
    for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGBA8888, QImage::Format_ARGB32}) {
        SCOPED_TRACE(int(format));
        const QImage image = bitmapListImage(7, 5, format, qRgb(0x12, 0xAB, 0xF0));
        const CLVColorList list = CLVColorList::makeWithBitmapImageRep(&image, 256);
        EXPECT_EQ(list.allKeys(), QStringList({"AU_000000", "AU_FFFFFF", "AU_12ABF0"}));
        EXPECT_NEAR(list.colorWithKey(QStringLiteral("AU_12ABF0"))->components[0], 0x12 / 255.0, 1e-9);
    }
    const CLVColorList two = CLVColorList::makeWithBitmapImageRep(nullptr, 256);
    EXPECT_EQ(two.allKeys(), QStringList({"Black", "White"}));
    const QImage grey = bitmapListImage(4, 4, QImage::Format_Grayscale8, qRgb(90, 90, 90));
    EXPECT_EQ(CLVColorList::makeWithBitmapImageRep(&grey, 256).allKeys(), QStringList({"AU_000000", "AU_FFFFFF"}));
    const QImage image = bitmapListImage(4, 4, QImage::Format_RGB888, qRgb(1, 2, 3));
    EXPECT_EQ(CLVColorList::makeWithBitmapImageRep(&image, 1).allKeys(), QStringList({"AU_000000"})) << "no compression at 2 or less";
}

TEST(ColorListFromBitmap, spacerAndTableSizeFollowThePixelCount)
{
    const std::pair<std::int64_t, int> rows[] = {{2048, 1}, {2049, 2}, {8192, 2}, {8193, 4}, {65536, 4}, {65537, 8}};
    for (const auto &[pixels, spacer] : rows)
        EXPECT_EQ(sampleSpacerWithImageSize(pixels), spacer) << pixels;

    // 100 x 100 pixels: s = 4 and a table of 2500 entries. Every pixel a new colour fills it
    // with black, white and the first 2498 pixels met (every fourth from the first), and the
    // scan stops there: pixel 1, met only in the second pass, is never counted.
    QImage image(100, 100, QImage::Format_RGB888);
    for (int k = 0; k < 10000; ++k) {
        const int value = k + 1;
        image.setPixel(k % 100, k / 100, qRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF));
    }
    const CLVColorList list = CLVColorList::makeWithBitmapImageRep(&image, 100000);
    ASSERT_EQ(list.count(), 2500);
    EXPECT_EQ(list.allKeys().at(2), QStringLiteral("AU_000001"));
    EXPECT_EQ(list.allKeys().at(3), QStringLiteral("AU_000005"));
    EXPECT_EQ(list.indexOfKey(QStringLiteral("AU_000002")), kNotFound);
}

TEST(ColorListFromBitmap, paddedRowsReadTrue)
{
    // Three pixels of three bytes make rows of 9 bytes, padded to 12: read as packed, the
    // second row would start in the first row's padding.
    QImage image(3, 2, QImage::Format_RGB888);
    ASSERT_GT(image.bytesPerLine(), 9);
    image.fill(qRgb(10, 20, 30));
    for (int x = 0; x < 3; ++x)
        image.setPixel(x, 1, qRgb(40, 50, 60));
    const CLVColorList list = CLVColorList::makeWithBitmapImageRep(&image, 256);
    EXPECT_EQ(list.allKeys(), QStringList({"AU_000000", "AU_FFFFFF", "AU_0A141E", "AU_28323C"}));
}

TEST(ColorListFromBitmap, compressionMergesLowBitsFirstAndKeepsBlackAndWhiteFirst)
{
    // Frequent colours far apart, and rare neighbours of them one lowest bit off. Eight colours
    // in all must fit in six entries: the neighbours merge into their frequent colours.
    QImage image(40, 40, QImage::Format_RGB888);
    const QRgb frequent[] = {qRgb(0x40, 0x80, 0xC0), qRgb(0xC0, 0x40, 0x80), qRgb(0x80, 0xC0, 0x40), qRgb(0x20, 0x20, 0xA0)};
    for (int k = 0; k < 1600; ++k)
        image.setPixel(k % 40, k / 40, frequent[k % 4]);
    image.setPixel(1, 0, qRgb(0x41, 0x80, 0xC0));
    image.setPixel(2, 0, qRgb(0xC0, 0x41, 0x80));
    const CLVColorList list = CLVColorList::makeWithBitmapImageRep(&image, 6);
    // Sorted by count, equal counts in the order met.
    EXPECT_EQ(list.allKeys(), QStringList({"AU_000000", "AU_FFFFFF", "AU_4080C0", "AU_2020A0", "AU_C04080", "AU_80C040"}));

    // Colours 16 apart are never merged: the last of the four rounds compares the top four bits.
    std::vector<PixelInfo> table{{0, 0, 0, 1},          {255, 255, 255, 1},   {0x40, 0x40, 0x40, 9},
                                 {0x50, 0x50, 0x50, 1}, {0x41, 0x40, 0x40, 1}, {0x60, 0x60, 0x60, 1}};
    EXPECT_EQ(compressPixelInfoTableData(table, 6, 4), 5);
    EXPECT_EQ(table[2].count, 10) << "the neighbour merged into its frequent colour";
    EXPECT_EQ(table[3].red, 0x50);
    EXPECT_EQ(table[4].red, 0x60);
    EXPECT_EQ(table[5].count, 0) << "the entry that fell free is cleared";
}

} // namespace
} // namespace velloran
