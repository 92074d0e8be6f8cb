// CMYK pattern tiles: hand-made CMYK TIFF tiles read from a pattern dictionary, drawn through
// the component formulas, edited and mapped in their CMYK samples, written back and read again;
// damaged tiles are an error, never a crash.
#include "attributes/CLVPattern.h"
#include "attributes/CmykBitmap.h"
#include "attributes/CmykTiff.h"
#include "attributes/ColorPropertyList.h"
#include "attributes/images/ImageDecoding.h"
#include "attributes/PatternPixelEditing.h"
#include "platform/DeviceCMYK.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

QByteArray cmykFixtureBytes(const char *name)
{
    QFile file(test::testDataPath(QStringLiteral("cmyk/") + QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fill pattern whose tile is the stored bytes, read as a document stores it.
CLVPattern cmykPatternFromBytes(const QByteArray &bytes)
{
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("PNG_ImagePattern"), PlistValue::data(bytes));
    dictionary.insert(QStringLiteral("PatternFill"), PlistValue::string(QStringLiteral("YES")));
    return CLVPattern(dictionary);
}

CmykSamples cmykPixelOf(const CLVPattern &pattern, int across, int down)
{
    return pattern.cmykTile()->pixel(across, down);
}

} // namespace

TEST(PatternCmyk, HandMadeTilesReadInTheirLayoutAndDrawAsDeviceCMYKShows)
{
    struct Case {
        const char *file;
        bool alpha;
    };
    for (const Case &c : {Case{"cmyk-2x2.tif", false}, Case{"cmyka-2x2.tif", true}}) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = cmykFixtureBytes(c.file);
        ASSERT_FALSE(bytes.isEmpty());
        const CLVPattern pattern = cmykPatternFromBytes(bytes);
        ASSERT_NE(pattern.cmykTile(), nullptr);
        EXPECT_EQ(pattern.cmykTile()->hasAlpha(), c.alpha);
        EXPECT_EQ(pattern.clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);
        EXPECT_EQ(pattern.imageSizePattern(), (Size{2, 2}));
        EXPECT_EQ(cmykPixelOf(pattern, 1, 0), (CmykSamples{0, 255, 0, 64, std::uint8_t(c.alpha ? 128 : 255)}));

        // Each pixel as device CMYK shows its inks, in bytes.
        const QImage &drawn = pattern.imagePattern().image;
        for (const auto &[x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}}) {
            const CmykSamples inks = cmykPixelOf(pattern, x, y);
            std::uint8_t rgb[3];
            deviceCMYKBytesToRGB(inks.data(), rgb);
            EXPECT_EQ(drawn.pixel(x, y) & RGB_MASK, qRgb(rgb[0], rgb[1], rgb[2]) & RGB_MASK) << x << "," << y;
        }
        EXPECT_EQ(qAlpha(drawn.pixel(0, 1)), c.alpha ? 0 : 255);

        const std::optional<Color> colour = patternPixelColor(pattern, 1, 0);
        ASSERT_TRUE(colour);
        EXPECT_EQ(colour->model(), ColorModel::CMYK);
        EXPECT_NEAR(colour->components[3], 64 / 255.0, 1e-9);
        EXPECT_NEAR(colour->alpha, c.alpha ? 128 / 255.0 : 1.0, 1e-9);

        // Unedited, the tile is written back byte for byte.
        EXPECT_EQ(pattern.propertyListRepresentation().value(QStringLiteral("PNG_ImagePattern")).toData(), bytes);
    }
}

TEST(PatternCmyk, DamagedTilesAreAnErrorAndKeepTheirBytes)
{
    QByteArray truncated = cmykFixtureBytes("cmyk-2x2.tif");
    truncated.truncate(30);
    QByteArray headerOnly = cmykFixtureBytes("cmyk-2x2.tif").left(8);
    for (const QByteArray &bytes : {cmykFixtureBytes("cmyk-strip-past-end.tif"), cmykFixtureBytes("cmyk-huge-width.tif"),
                                    truncated, headerOnly}) {
        ASSERT_FALSE(bytes.isEmpty());
        const CLVPattern pattern = cmykPatternFromBytes(bytes);
        EXPECT_EQ(pattern.cmykTile(), nullptr);
        EXPECT_TRUE(pattern.imagePattern().image.isNull());
        EXPECT_EQ(pattern.propertyListRepresentation().value(QStringLiteral("PNG_ImagePattern")).toData(), bytes);
    }
    const ImageDataDecoding pastEnd = decodeImageData(cmykFixtureBytes("cmyk-strip-past-end.tif"), false);
    EXPECT_FALSE(pastEnd.image.has_value());
    EXPECT_FALSE(pastEnd.reason.isEmpty());
}

TEST(PatternCmyk, TiledAndPlanarTilesKeepTheirInksInPatternsAndPatternColours)
{
    for (const char *file : {"cmyk-tiled.tif", "cmyk-planar.tif"}) {
        SCOPED_TRACE(file);
        QFile fixture(test::testDataPath(QStringLiteral("images/") + QString::fromLatin1(file)));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        const QByteArray bytes = fixture.readAll();
        const CLVPattern pattern = cmykPatternFromBytes(bytes);
        ASSERT_NE(pattern.cmykTile(), nullptr);
        // Magenta on the left, yellow on the right, across the tiles' seam.
        EXPECT_EQ(cmykPixelOf(pattern, 3, 17), (CmykSamples{0, 255, 0, 0, 255}));
        EXPECT_EQ(cmykPixelOf(pattern, 20, 18), (CmykSamples{0, 0, 255, 0, 255}));

        // A pattern colour of a colour list reads through the same decoder and writes its inks back.
        PlistDictionary stored;
        stored.insert(QStringLiteral("Image"), PlistValue::data(bytes));
        const std::optional<Color> colour = colorFromPropertyList(stored);
        ASSERT_TRUE(colour && colour->patternBitmap());
        EXPECT_EQ(colour->patternBitmap()->colorModel(), BitmapColorModel::CMYK);
        const std::optional<PlistDictionary> written = propertyListFromColor(*colour);
        ASSERT_TRUE(written);
        const std::optional<Color> again = colorFromPropertyList(*written);
        ASSERT_TRUE(again && again->patternBitmap());
        EXPECT_TRUE(again->patternBitmap()->samePixels(*colour->patternBitmap()));
    }
}

TEST(PatternCmyk, PixelEditsStayCmykAndSurviveTheStoredForm)
{
    const CLVPattern read = cmykPatternFromBytes(cmykFixtureBytes("cmyka-2x2.tif"));
    CLVMutablePattern edited(read);
    // Red at half alpha: cyan 0, magenta and yellow full, no black.
    setFocusPixelColor(edited, Color::rgb(CLVSupportedColorSpace::SRGB, 1, 0, 0, 0.5), 0, 1);
    ASSERT_NE(edited.cmykTile(), nullptr);
    EXPECT_EQ(cmykPixelOf(edited, 0, 1), (CmykSamples{0, 255, 255, 0, 127}));
    EXPECT_EQ(cmykPixelOf(read, 0, 1), (CmykSamples{0, 0, 0, 0, 0})) << "the read pattern's tile was changed";
    // Outside the tile nothing happens.
    setFocusPixelColor(edited, Color::cmyk(1, 1, 1, 1, 1), 2, 0);

    changeAllColorsMatchingFocusPixelToColor(edited, Color::cmyk(0, 0, 0, 1, 1), 0, 1);
    EXPECT_EQ(cmykPixelOf(edited, 0, 1), (CmykSamples{0, 0, 0, 255, 255}));
    EXPECT_EQ(cmykPixelOf(edited, 0, 0), (CmykSamples{255, 0, 0, 0, 255}));

    const CLVPattern stored(edited.propertyListRepresentation());
    ASSERT_NE(stored.cmykTile(), nullptr);
    EXPECT_EQ(*stored.cmykTile(), *edited.cmykTile());
    EXPECT_TRUE(stored.targetMatches(edited));
    EXPECT_FALSE(stored.targetMatches(read));

    // Without alpha, a colour's alpha is dropped; the touching area spreads only through equals.
    CLVMutablePattern opaque(cmykPatternFromBytes(cmykFixtureBytes("cmyk-2x2.tif")));
    changeAllColorsTouchingFocusPixelToColor(opaque, Color::gray(1, 0.25), 0, 0);
    EXPECT_EQ(cmykPixelOf(opaque, 0, 0), (CmykSamples{0, 0, 0, 0, 255}));
    EXPECT_EQ(cmykPixelOf(opaque, 1, 1), (CmykSamples{128, 0, 255, 0, 255}));
}

TEST(PatternCmyk, MappingAndFlippingKeepOrMakeTheLayout)
{
    CLVMutablePattern rgb;
    QImage tile(2, 1, QImage::Format_ARGB32);
    tile.setPixel(0, 0, qRgba(51, 102, 153, 255));
    tile.setPixel(1, 0, qRgba(255, 255, 255, 128));
    rgb.setImagePattern(tile);

    EXPECT_EQ(rgb.mapToColorSpace(CLVSupportedColorSpace::None), nullptr);
    EXPECT_EQ(rgb.mapToColorSpace(CLVSupportedColorSpace::Various), nullptr);
    EXPECT_EQ(rgb.mapToColorSpace(rgb.clvSupportedColorSpace()), nullptr);

    // RGB 0.2, 0.4, 0.6 is cyan 0.4, magenta 0.2, yellow 0, black 0.4; alpha is kept.
    const auto cmyk = rgb.mapToColorSpace(CLVSupportedColorSpace::CMYK);
    ASSERT_TRUE(cmyk && cmyk->cmykTile());
    EXPECT_TRUE(cmyk->cmykTile()->hasAlpha());
    const CmykSamples first = cmyk->cmykTile()->pixel(0, 0);
    EXPECT_NEAR(first[0], 102, 1);
    EXPECT_NEAR(first[1], 51, 1);
    EXPECT_EQ(first[2], 0);
    EXPECT_NEAR(first[3], 102, 1);
    EXPECT_EQ(cmyk->cmykTile()->pixel(1, 0), (CmykSamples{0, 0, 0, 0, 128}));
    EXPECT_EQ(cmyk->mapToColorSpace(CLVSupportedColorSpace::CMYK), nullptr);

    // Back to RGB as the inks show (not the RGB it came from): a plain RGB tile again.
    const auto back = cmyk->mapToColorSpace(CLVSupportedColorSpace::SRGB);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cmykTile(), nullptr);
    EXPECT_EQ(back->clvSupportedColorSpace(), CLVSupportedColorSpace::SRGB);
    EXPECT_NEAR(qRed(back->imagePattern().image.pixel(0, 0)), 101, 2);
    EXPECT_NEAR(qBlue(back->imagePattern().image.pixel(0, 0)), 147, 2);

    const CLVPattern read = cmykPatternFromBytes(cmykFixtureBytes("cmyk-2x2.tif"));
    const auto turned = read.flipWithFlipSpec(PatternFlip::TurnPlus90);
    ASSERT_NE(turned->cmykTile(), nullptr);
    // Turned by +90 degrees (clockwise on the y-down canvas), the top-left pixel moves top right.
    EXPECT_EQ(turned->cmykTile()->pixel(1, 0), cmykPixelOf(read, 0, 0));
    EXPECT_EQ(turned->cmykTile()->pixel(0, 0), cmykPixelOf(read, 0, 1));
    const auto mirrored = read.flipWithFlipSpec(PatternFlip::Horizontal);
    EXPECT_EQ(mirrored->cmykTile()->pixel(0, 0), cmykPixelOf(read, 1, 0));
}
