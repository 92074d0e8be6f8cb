// A pattern drawn over a path, checked by its pixels, and the process's memory of focus pixels.
#include "attributes/CLVPattern.h"
#include "attributes/PatternFocusPixel.h"
#include "attributes/PatternPixelEditing.h"
#include "foundation/LocalizedStrings.h"
#include "platform/Bundle.h"
#include "support/TestData.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace velloran;

namespace {

// The coded tile has no blue at all, so this colour cannot be mistaken for one of its pixels.
constexpr QRgb kPatternBackground = qRgb(0, 0, 255);

// An 8 × 8 tile whose pixel (x, y) has red 20 x + 10 and green 20 y + 10.
QImage patternCodedTile()
{
    // Each pixel gets its own pair of red and green, so a drawn pixel tells which tile pixel it
    // came from. The largest value is 20 * 7 + 10 = 150, which fits a byte.
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, qRgb(20 * x + 10, 20 * y + 10, 0));
    return tile;
}

// Draws at scale 1, so path coordinates are pixel positions in the image, and whatever the path
// leaves uncovered keeps the background colour.
QImage patternDrawn(const CLVPattern &pattern, const BezierPath &path)
{
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(kPatternBackground);
    GraphicsContext context(image, 1);
    pattern.fillPatternWithPath(context, path);
    // The context draws into the local image and is still alive at the return, so it is finished
    // before the pixels are handed out.
    context.finish();
    return image;
}

// (x, y) is the place in the drawn image, (across, down) the tile pixel expected there. Tile pixel
// (2, 3), for instance, must show red 50 and green 70.
void expectTilePixel(const QImage &image, int x, int y, int across, int down)
{
    const QRgb pixel = image.pixel(x, y);
    EXPECT_EQ(qRed(pixel), 20 * across + 10) << x << ", " << y;
    EXPECT_EQ(qGreen(pixel), 20 * down + 10) << x << ", " << y;
}

} // namespace

// With the bounds starting at (10, 20) and a phase of (2, 3), the tile column at x is (x - 10 + 2)
// mod 8 and the row at y is (y - 20 + 3) mod 8.
TEST(PatternFillDrawing, PhasePutsItsTilePixelAtTheTopLeftOfTheBounds)
{
    CLVMutablePattern pattern;
    pattern.setImagePattern(patternCodedTile());
    pattern.setPatternFill(true);
    pattern.setXPhaseStart(2);
    pattern.setYPhaseStart(3);
    const QImage image = patternDrawn(pattern, BezierPath::withRect({10, 20, 50, 40}));
    expectTilePixel(image, 10, 20, 2, 3);
    expectTilePixel(image, 11, 21, 3, 4);
    // The tile repeats every 8 pixels, unsmoothed.
    expectTilePixel(image, 16, 20, 0, 3);
    // Both directions wrap here: 26 - 10 + 2 = 18 gives column 2, and 25 - 20 + 3 = 8 gives row 0.
    expectTilePixel(image, 26, 25, 2, 0);
    // The rectangle covers x 10 to 59 and y 20 to 59, so these two points lie just left of it and
    // just below it.
    EXPECT_EQ(image.pixel(9, 30), kPatternBackground);
    EXPECT_EQ(image.pixel(30, 61), kPatternBackground);
}

TEST(PatternFillDrawing, APhaseBeyondTheTileCountsAsNone)
{
    CLVMutablePattern pattern;
    pattern.setImagePattern(patternCodedTile());
    // Columns run from 0 to 7, so 8 is the first value past the tile. The y phase, 2 to the power
    // 63, is one more than a signed 64-bit integer can hold.
    pattern.setXPhaseStart(8);
    pattern.setYPhaseStart(std::uint64_t{1} << 63);
    EXPECT_EQ(pattern.drawnPhase(), (Point{0, 0}));
    expectTilePixel(patternDrawn(pattern, BezierPath::withRect({10, 20, 20, 20})), 10, 20, 0, 0);
}

TEST(PatternFillDrawing, AnUndecodableTileFillsLightGrey)
{
    PlistDictionary stored;
    stored.insert(QStringLiteral("PNG_ImagePattern"), PlistValue::data(QByteArray("not an image at all")));
    stored.insert(QStringLiteral("PatternFill"), PlistValue::string(QStringLiteral("YES")));
    // Construction accepts the unreadable bytes; the failure shows only in the drawing, as grey
    // inside the path.
    const CLVPattern pattern(stored);
    const QImage image = patternDrawn(pattern, BezierPath::withRect({10, 10, 30, 30}));
    EXPECT_EQ(image.pixel(20, 20), qRgb(170, 170, 170));
    EXPECT_EQ(image.pixel(50, 50), kPatternBackground);
}

// Twenty patterns are recorded and nineteen kept, so the first is pushed out. A pattern without an
// entry answers (0, 0), which is why the recorded pixels are (i, i + 1): none of them can look
// like a forgotten one.
TEST(PatternFillDrawing, FocusPixelMemoryHoldsNineteenPatternsAndReplacesInPlace)
{
    PatternFocusPixels focusPixels;
    // The memory is given pointers, so each pattern has its own heap object, whose address stays
    // the same while the vector grows.
    std::vector<std::unique_ptr<CLVPattern>> patterns;
    for (int i = 0; i < 20; ++i) {
        patterns.push_back(std::make_unique<CLVPattern>());
        focusPixels.remember(patterns.back().get(), {i, i + 1});
    }
    EXPECT_EQ(focusPixels.pixelOf(patterns[0].get()), (PatternPixel{0, 0}));
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(focusPixels.pixelOf(patterns[i].get()), (PatternPixel{i, i + 1}));
    // Recording again for the oldest remembered pattern keeps its place: the next new pattern
    // pushes out pattern 1, which is then the last entry, not pattern 2.
    focusPixels.remember(patterns[1].get(), {7, 7});
    const CLVPattern newcomer;
    focusPixels.remember(&newcomer, {5, 5});
    // Had the second recording moved pattern 1 to the front, it would answer (7, 7) here and
    // pattern 2 would be the one forgotten.
    EXPECT_EQ(focusPixels.pixelOf(patterns[1].get()), (PatternPixel{0, 0}));
    EXPECT_EQ(focusPixels.pixelOf(patterns[2].get()), (PatternPixel{2, 3}));
    EXPECT_EQ(focusPixels.pixelOf(&newcomer), (PatternPixel{5, 5}));
}

TEST(PatternFillDrawing, FocusPixelIsNotInheritedByAPatternMadeWhereAFreedOneStood)
{
    PatternFocusPixels focusPixels;
    // One storage for both patterns, so the second has the first one's address for certain.
    alignas(CLVPattern) unsigned char storage[sizeof(CLVPattern)];
    auto *first = new (storage) CLVPattern();
    focusPixels.remember(first, {3, 4});
    ASSERT_EQ(focusPixels.pixelOf(first), (PatternPixel{3, 4}));
    // The storage is raw bytes, so destructors are called by hand, and the first pattern must end
    // before the second is built in its place.
    first->~CLVPattern();
    auto *second = new (storage) CLVPattern();
    // The address is the same as before, so an entry that outlived its pattern and was matched by
    // address alone would answer (3, 4).
    EXPECT_EQ(focusPixels.pixelOf(second), (PatternPixel{0, 0}));
    // A copy is another pattern; an assignment (an edit in place) keeps the pattern's own entry.
    focusPixels.remember(second, {1, 2});
    const CLVPattern copy(*second);
    EXPECT_EQ(focusPixels.pixelOf(&copy), (PatternPixel{0, 0}));
    CLVMutablePattern edited;
    focusPixels.remember(&edited, {5, 6});
    // The contents come from a pattern remembered at (1, 2), yet the entry stays (5, 6): it
    // belongs to the object, not to what the object holds.
    edited = CLVMutablePattern(*second);
    EXPECT_EQ(focusPixels.pixelOf(&edited), (PatternPixel{5, 6}));
    second->~CLVPattern();
}

TEST(PatternFillDrawing, AccessTargetNamesAreLocalisedOnlyWhenAsked)
{
    Bundle german(test::testDataPath(QStringLiteral("LocalizationBundle")));
    german.setPreferredLanguages({QStringLiteral("de")});
    setLocalizationBundle(&german);
    setLocalizationEnabled(true);
    EXPECT_EQ(accessPatternTargetName(8732, false), QStringLiteral("Lists"));
    EXPECT_EQ(accessPatternTargetName(8733, false), QStringLiteral("Image Files"));
    EXPECT_EQ(accessPatternTargetName(8732, true), QStringLiteral("Listen"));
    EXPECT_EQ(accessPatternTargetName(8733, true), QStringLiteral("Bilddateien"));
    // An unknown code gives a null string, whereas an unknown name, looked up the other way, falls
    // back to the lists.
    EXPECT_TRUE(accessPatternTargetName(1, true).isNull());
    // A name is matched in the form asked for; anything else is the lists.
    EXPECT_EQ(accessPatternTargetFromString(QStringLiteral("Bilddateien"), true), PatternAccessTarget::ImageFiles);
    EXPECT_EQ(accessPatternTargetFromString(QStringLiteral("Image Files"), false), PatternAccessTarget::ImageFiles);
    // The English name is not the German one asked for, so it counts as unknown.
    EXPECT_EQ(accessPatternTargetFromString(QStringLiteral("Image Files"), true), PatternAccessTarget::Lists);
    EXPECT_EQ(accessPatternTargetFromString(QStringLiteral("anything"), false), PatternAccessTarget::Lists);
    // The bundle is a local object and was handed over by pointer, so it is taken out again before
    // it goes out of scope.
    setLocalizationBundle(nullptr);
    // The pop-up's names: each turns back into its own code.
    const QStringList &names = accessPatternTargetNameStrings();
    ASSERT_EQ(names.size(), 2);
    // The order of the names matters: the lists come first, the image files second.
    EXPECT_EQ(accessPatternTargetFromString(names[0], true), PatternAccessTarget::Lists);
    EXPECT_EQ(accessPatternTargetFromString(names[1], true), PatternAccessTarget::ImageFiles);
}

TEST(PatternFillDrawing, FocusPixelColourIsReadAndWrittenInTheTilesLayout)
{
    CLVMutablePattern rgb;
    rgb.setImagePattern(patternCodedTile());
    const std::optional<Color> focus = focusPixelColor(rgb, {2, 3});
    ASSERT_TRUE(focus);
    // Tile pixel (2, 3) holds red 20 * 2 + 10 = 50 and green 20 * 3 + 10 = 70; components are
    // these bytes divided by 255.
    EXPECT_NEAR(focus->components[0], 50 / 255.0, 1e-9);
    EXPECT_NEAR(focus->components[1], 70 / 255.0, 1e-9);
    EXPECT_EQ(focus->alpha, 1);

    // A tile without alpha keeps none; the pattern gets a new tile image.
    const qint64 before = rgb.imagePattern().image.cacheKey();
    setFocusPixelColor(rgb, Color::srgb(0, 0, 1, 0.5), 2, 3);
    EXPECT_NE(rgb.imagePattern().image.cacheKey(), before);
    EXPECT_FALSE(rgb.imagePattern().image.hasAlphaChannel());
    // The half alpha is dropped, not blended: the pixel becomes full blue with nothing of its old
    // red and green.
    EXPECT_EQ(rgb.imagePattern().image.pixel(2, 3), qRgb(0, 0, 255));
    // Outside the tile nothing changes.
    setFocusPixelColor(rgb, Color::srgb(1, 1, 1), 8, 0);
    // Column 8 is one past the end. Its neighbour, column 7, keeps its coded red of 150 and green
    // of 10.
    EXPECT_EQ(rgb.imagePattern().image.pixel(7, 0), qRgb(150, 10, 0));

    QImage greyTile(4, 4, QImage::Format_Grayscale8);
    greyTile.fill(0);
    CLVMutablePattern grey;
    grey.setImagePattern(greyTile);
    // A grey tile gives no focus colour to read, but writing to it works and keeps its 8-bit grey
    // format.
    EXPECT_FALSE(focusPixelColor(grey, {}));
    setFocusPixelColor(grey, Color::gray(1), 1, 1);
    EXPECT_EQ(grey.imagePattern().image.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(qGray(grey.imagePattern().image.pixel(1, 1)), 255);
}

TEST(PatternFillDrawing, RecolouringTheTouchingAreaOrEveryMatchingPixel)
{
    // Two white columns parted by a black one.
    QImage tile(3, 2, QImage::Format_RGB32);
    tile.fill(Qt::white);
    tile.setPixel(1, 0, qRgb(0, 0, 0));
    tile.setPixel(1, 1, qRgb(0, 0, 0));
    CLVMutablePattern touching;
    touching.setImagePattern(tile);
    // The fill starts at the top left and reaches (0, 1) below it, but the black column stops it
    // before the right white column.
    changeAllColorsTouchingFocusPixelToColor(touching, Color::srgb(1, 0, 0), 0, 0);
    EXPECT_EQ(touching.imagePattern().image.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(touching.imagePattern().image.pixel(2, 0), qRgb(255, 255, 255));
    CLVMutablePattern matching;
    // The same local tile is used again: QImage copies share pixels until one is written, so
    // recolouring the first pattern left this one white and black.
    matching.setImagePattern(tile);
    // Here position does not count: the right column matches the white at (0, 0) and turns red as
    // well, while black stays.
    changeAllColorsMatchingFocusPixelToColor(matching, Color::srgb(1, 0, 0), 0, 0);
    EXPECT_EQ(matching.imagePattern().image.pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(matching.imagePattern().image.pixel(1, 1), qRgb(0, 0, 0));
}
