// Images scaled to whole pixels as poppler's rasteriser scales them: shrunk by averaging blocks
// of samples spread by a Bresenham step, the sums cut down; enlarged four times or more by
// repeating samples over runs spread alike; enlarged less by blending between samples counted
// from the first edge. Qt's scaling (runs 7, 6, 6, 6; blends from the samples' centres; a
// shrink weighed by area) fails each row.
#include "platform/PdfImageScaling.h"

#include <QColor>

#include <gtest/gtest.h>

#include <vector>

namespace velloran {
namespace {

// A grey image of one row, the levels given.
QImage row(const std::vector<int> &levels)
{
    QImage image(int(levels.size()), 1, QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, qRgb(levels[std::size_t(x)], levels[std::size_t(x)], levels[std::size_t(x)]));
    return image;
}

std::vector<int> greys(const QImage &image, int y = 0)
{
    std::vector<int> levels;
    for (int x = 0; x < image.width(); ++x)
        levels.push_back(qRed(image.pixel(x, y)));
    return levels;
}

// How many pixels in turn each sample covers, along the first row.
std::vector<int> runs(const QImage &image)
{
    std::vector<int> lengths;
    for (int x = 0; x < image.width(); ++x) {
        if (x == 0 || image.pixel(x, 0) != image.pixel(x - 1, 0))
            lengths.push_back(0);
        ++lengths.back();
    }
    return lengths;
}

TEST(PdfImageScaling, samplesGoToPixelsAsTheRasteriserSpreadsThem)
{
    const struct {
        const char *name;
        std::vector<int> samples;
        int width;
        std::vector<int> shown;
    } rows[] = {
        // Blocks of one and two samples, the longer ones from the second on.
        {"shrunk five to three", {0, 30, 60, 90, 120}, 3, {0, 45, 105}},
        // The sum is divided by multiplying, cut down: white averaged over three is a level short.
        {"a block's average cut down", {255, 255, 255, 255, 255, 255}, 2, {254, 254}},
        // Blended from the first sample's edge, the last standing in for the one after it.
        {"enlarged twice, blended", {0, 120}, 4, {0, 60, 120, 120}},
    };
    for (const auto &row_ : rows) {
        SCOPED_TRACE(row_.name);
        const QImage scaled = pdfScaledImage(row(row_.samples), row_.width, 1);
        ASSERT_EQ(scaled.size(), QSize(row_.width, 1));
        EXPECT_EQ(greys(scaled), row_.shown);
    }

    // Enlarged four times or more, each sample repeated: 16 samples over 100 pixels.
    std::vector<int> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back(i * 16);
    const std::vector<int> lengths = runs(pdfScaledImage(row(sixteen), 100, 1));
    const std::vector<int> spread = {6, 6, 6, 7, 6, 6, 6, 7, 6, 6, 6, 7, 6, 6, 6, 7};
    EXPECT_EQ(lengths, spread);
}

TEST(PdfImageScaling, bothSidesRowOrderAndAlphaAreScaledAlike)
{
    // Shrunk across and enlarged down: each pixel the average of its block, repeated down.
    QImage image(4, 2, QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x) {
        image.setPixel(x, 0, qRgba(200, 0, 100, x < 2 ? 255 : 0));
        image.setPixel(x, 1, qRgba(0, 200, 100, 255));
    }
    const QImage scaled = pdfScaledImage(image, 2, 10);
    ASSERT_EQ(scaled.size(), QSize(2, 10));
    EXPECT_TRUE(scaled.hasAlphaChannel());
    EXPECT_EQ(scaled.pixel(0, 0), qRgba(200, 0, 100, 255));
    EXPECT_EQ(scaled.pixel(1, 4), qRgba(200, 0, 100, 0)) << "alpha averaged, colour not weighed by it";
    EXPECT_EQ(scaled.pixel(1, 5), qRgba(0, 200, 100, 255)) << "the first row over five, the second over five";

    // Rows held from the bottom up are spread from the last: three rows shrunk to two take the
    // lone row at the bottom, where from the first they take it at the top.
    QImage column(1, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        column.setPixel(0, y, qRgb(90 * y, 90 * y, 90 * y));
    const QImage fromFirst = pdfScaledImage(column, 1, 2), fromLast = pdfScaledImage(column, 1, 2, true);
    EXPECT_EQ(qRed(fromFirst.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(fromFirst.pixel(0, 1)), 135);
    EXPECT_EQ(qRed(fromLast.pixel(0, 0)), 45);
    EXPECT_EQ(qRed(fromLast.pixel(0, 1)), 180);

    // An opaque image stays opaque where its alpha, averaged, would come out a level short, also
    // in a format that has alpha.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        const QImage opaque = pdfScaledImage(row({255, 255, 255}).convertToFormat(format), 1, 1);
        EXPECT_FALSE(opaque.hasAlphaChannel());
        EXPECT_EQ(qAlpha(opaque.pixel(0, 0)), 255);
    }

    EXPECT_TRUE(pdfScaledImage(QImage(), 3, 3).isNull());
    EXPECT_TRUE(pdfScaledImage(row({1, 2}), 0, 3).isNull());
}

} // namespace
} // namespace velloran
