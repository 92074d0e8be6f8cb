#include "attributes/ExportColorProfiles.h"
#include "formats/export/PngEncoder.h"

#include <QColorSpace>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <tuple>

namespace velloran {
namespace {

// A picture whose every pixel differs from its neighbours in each sample, so a row or a sample
// out of place, a lost low byte or a swapped byte order shows.
QImage pngEncPattern(QImage::Format format, int width, int height)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto sample = [&](int k) { return std::uint16_t((x * 4099 + y * 7919 + k * 12289) & 0xFFFF); };
            image.setPixelColor(x, y, QColor::fromRgba64(sample(0), sample(1), sample(2), sample(3)));
        }
    }
    return image;
}

PngStripSource pngEncRowsOf(const QImage &image)
{
    return [&image](int top, int count) { return image.copy(0, top, image.width(), count); };
}

TEST(PngEncoder, everyLayoutDecodesToTheSamplesItWasGiven)
{
    struct Case {
        const char *name;
        QImage::Format format;
        PngSamples samples;
        int depth;
        bool filler;
    };
    const Case cases[] = {
        {"grey 8", QImage::Format_Grayscale8, PngSamples::Gray, 8, false},
        {"grey 16", QImage::Format_Grayscale16, PngSamples::Gray, 16, false},
        {"RGB 8 with filler", QImage::Format_RGBX8888, PngSamples::RGB, 8, true},
        {"RGBA 8", QImage::Format_RGBA8888, PngSamples::RGBA, 8, false},
        {"RGB 16 with filler", QImage::Format_RGBX64, PngSamples::RGB, 16, true},
        {"RGBA 16", QImage::Format_RGBA64, PngSamples::RGBA, 16, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage source = pngEncPattern(c.format, 37, 23);
        PngLayout layout;
        layout.width = source.width();
        layout.height = source.height();
        layout.samples = c.samples;
        layout.bitDepth = c.depth;
        layout.rowsHaveFiller = c.filler;
        layout.dotsPerMeter = 5669;
        const std::optional<QByteArray> png = pngEncode(layout, pngEncRowsOf(source));
        ASSERT_TRUE(png);
        QImage read;
        ASSERT_TRUE(read.loadFromData(*png, "png"));
        ASSERT_EQ(read.size(), source.size());
        EXPECT_EQ(read.hasAlphaChannel(), c.samples == PngSamples::RGBA);
        EXPECT_EQ(read.isGrayscale(), c.samples == PngSamples::Gray);
        EXPECT_EQ(read.dotsPerMeterX(), 5669);
        EXPECT_EQ(read.dotsPerMeterY(), 5669);
        int wrong = 0;
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                const QRgba64 want = source.pixelColor(x, y).rgba64();
                const QRgba64 got = read.pixelColor(x, y).rgba64();
                if (c.depth == 8 ? want.toArgb32() != got.toArgb32() : want != got)
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PngEncoder, theProfileTravelsWithItsName)
{
    const QByteArray &profile = exportIccProfile(ExportProfile::DisplayP3);
    if (profile.isEmpty())
        GTEST_SKIP() << "Little CMS made no Display P3 profile";
    const QImage source = pngEncPattern(QImage::Format_RGBA8888, 8, 8);
    PngLayout layout;
    layout.width = 8;
    layout.height = 8;
    layout.samples = PngSamples::RGBA;
    layout.iccProfile = profile;
    layout.iccName = "Display P3";
    const std::optional<QByteArray> png = pngEncode(layout, pngEncRowsOf(source));
    ASSERT_TRUE(png);
    EXPECT_TRUE(png->contains("iCCPDisplay P3"));
    // No pHYs chunk without a resolution.
    EXPECT_FALSE(png->contains("pHYs"));
    const QImage read = QImage::fromData(*png, "png");
    EXPECT_EQ(read.colorSpace().iccProfile(), profile);
}

TEST(PngEncoder, refusesWhatItCannotWriteAndStopsWhenTheRowsGiveUp)
{
    const QImage source = pngEncPattern(QImage::Format_RGBA8888, 4, 4);
    PngLayout good;
    good.width = 4;
    good.height = 4;
    good.samples = PngSamples::RGBA;
    ASSERT_TRUE(pngEncode(good, pngEncRowsOf(source)));

    PngLayout filler = good;
    filler.rowsHaveFiller = true;
    PngLayout depth = good;
    depth.bitDepth = 4;
    PngLayout empty = good;
    empty.height = 0;
    PngLayout unnamed = good;
    unnamed.iccProfile = exportIccProfile(ExportProfile::SRGB);
    // libpng itself refuses a profile that is no profile.
    PngLayout garbage = good;
    garbage.iccProfile = QByteArray(200, 'x');
    garbage.iccName = "broken";
    for (const PngLayout &layout : {filler, depth, empty, unnamed, garbage})
        EXPECT_FALSE(pngEncode(layout, pngEncRowsOf(source)));

    // A strip source that gives up on the strip holding row 2 fails the file.
    EXPECT_FALSE(pngEncode(good, [&](int top, int count) -> QImage {
        return top <= 2 && 2 < top + count ? QImage() : source.copy(0, top, source.width(), count);
    }));
}

// Pictures taller than one strip are made of several strips deflated apart, on several threads:
// the joined stream, its filter across strip edges and its checksum must still decode exactly.
TEST(PngEncoder, aPictureOfManyStripsDecodesWhole)
{
    for (const auto &[format, samples, depth] : {std::tuple{QImage::Format_RGBA8888, PngSamples::RGBA, 8},
                                                 std::tuple{QImage::Format_RGBA64, PngSamples::RGBA, 16}}) {
        SCOPED_TRACE(depth);
        const QImage source = pngEncPattern(format, 1500, 700);
        PngLayout layout;
        layout.width = source.width();
        layout.height = source.height();
        layout.samples = samples;
        layout.bitDepth = depth;
        std::atomic<int> stripsAsked{0};
        const std::optional<QByteArray> png = pngEncode(layout, [&](int top, int count) {
            ++stripsAsked;
            return source.copy(0, top, source.width(), count);
        });
        ASSERT_TRUE(png);
        EXPECT_GT(stripsAsked.load(), 2);
        const QImage read = QImage::fromData(*png, "png").convertToFormat(format);
        ASSERT_EQ(read.size(), source.size());
        EXPECT_EQ(read, source);
    }
}

// libpng writes no picture of more than a million rows unless told the format holds more: a
// drawing of a few hundred pages at a few pixels a point is that long.
TEST(PngEncoder, writesPicturesOfMoreThanAMillionRows)
{
    PngLayout layout;
    layout.width = 1;
    layout.height = 1'000'001;
    layout.samples = PngSamples::Gray;
    const std::optional<QByteArray> png = pngEncode(layout, [](int, int count) {
        QImage strip(1, count, QImage::Format_Grayscale8);
        strip.fill(Qt::white);
        return strip;
    });
    ASSERT_TRUE(png);
    const auto byte = [&](int at) { return std::uint32_t(std::uint8_t(png->at(at))); };
    EXPECT_EQ(byte(20) << 24 | byte(21) << 16 | byte(22) << 8 | byte(23), 1'000'001u) << "its height in the header";
}

} // namespace
} // namespace velloran
