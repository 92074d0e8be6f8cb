/*
 * Checks the functions that read, verify and change pick specifiers, the string lists that
 * describe a toolbar pattern or texture choice, without opening a palette or a menu. A specifier
 * holds a tile key, then optionally a black and a white colour key, then optionally the nothing
 * marker. The fixture registers small numbered lists, and the tests call functions on the two
 * toolbar view classes that look keys up in those lists. The lists must therefore be registered
 * before a specifier is verified or turned into an image. The later tests follow a specifier on to
 * the recoloured tile and the fill made from it.
 */
#include "ui/toolbar/picks/CLVPatternPickToolbarView.h"

#include "ColorPickTestSupport.h"
#include "PatternPickTestSupport.h"
#include "attributes/CLVPattern.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/toolbar/picks/CLVTexturePickToolbarView.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "support/FreshColorListsOfTheRun.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The list lengths set the limits the tests rely on: ten patterns make P9 the last valid key and
// P10 the first missing one, and three textures end at T2.
class PatternPickSpecifiersTest : public ::testing::Test {
protected:
    // Being a member, it is constructed before SetUp runs and destroyed after TearDown, so the
    // registrations of each test fall within its lifetime.
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        test::registerNumberedColorList(QStringLiteral("Twenty"), 20);
        test::registerNumberedPatternList(10);
        test::registerNumberedTextureList(3);
    }
    void TearDown() override
    {
    }
    const QString twenty = QStringLiteral("Twenty");
    // The colour a recoloured tile holds for the key.
    static QColor pickColour(const QString &key)
    {
        // The lookup result is dereferenced unchecked, so pass only keys that Twenty holds. The
        // conversion is the one from the test support header, so expected and actual bytes are cut
        // the same way.
        return test::twoToneTileColour(*savedColorListNamed(QStringLiteral("Twenty"))->colorWithKey(key));
    }
};

TEST_F(PatternPickSpecifiersTest, VerifiesTheFormsOfPatternAndTextureSpecifiers)
{
    struct Case {
        const char *name;
        QStringList specifier;
        bool pattern;
        bool texture;
    };
    // Each row goes through both verifiers, so a pattern must also be refused as a texture and the
    // other way round. Colours come as a pair or not at all: P3 with K5 alone fails. The texture
    // check is looser, as T1, K5 and the marker pass although K5 is no texture key.
    const Case cases[] = {
        {"a pattern", {"P3"}, true, false},
        {"a pattern, none", {"P3", test::kPatternNothingMarker}, true, false},
        {"recoloured", {"P3", "K5", "K6"}, true, false},
        {"recoloured, none", {"P3", "K5", "K6", test::kPatternNothingMarker}, true, false},
        {"empty", {}, false, false},
        {"a pattern the list lacks", {"P10"}, false, false},
        {"two keys without the marker", {"P3", "K5"}, false, false},
        {"a black key the colours lack", {"P3", "Kx", "K6"}, false, false},
        {"a fourth element that is no marker", {"P3", "K5", "K6", "K7"}, false, false},
        {"five elements", {"P3", "K5", "K6", "K7", test::kPatternNothingMarker}, false, false},
        {"a texture", {"T1"}, false, true},
        {"a texture, none", {"T1", test::kPatternNothingMarker}, false, true},
        {"a texture, something, none", {"T1", "K5", test::kPatternNothingMarker}, false, true},
        {"a texture, then another", {"T1", "T2"}, false, false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // A valid specifier comes back unchanged and an invalid one as an empty list; nothing is
        // repaired or shortened on the way.
        EXPECT_EQ(CLVPatternPickToolbarView::verifyPatternSpecifier(row.specifier, twenty), row.pattern ? row.specifier : QStringList());
        EXPECT_EQ(CLVTexturePickToolbarView::verifyTextureSpecifier(row.specifier), row.texture ? row.specifier : QStringList());
    }
    EXPECT_EQ(CLVPatternPickToolbarView::defaultPatternSpecifier(), QStringList{"P0"});
    EXPECT_EQ(CLVTexturePickToolbarView::defaultTextureSpecifier(), QStringList{"T0"});
}

TEST_F(PatternPickSpecifiersTest, BlackAndWhiteDefaultToTheSecondAndFirstColours)
{
    struct Case {
        const char *name;
        QStringList specifier;
        QString black;
        QString white;
    };
    // Without colour keys of its own a specifier falls back to the colour list by position: black
    // is the second colour, K1, and white the first, K0.
    const Case cases[] = {
        {"a pattern alone", {"P3"}, "K1", "K0"},
        // The marker in second place is no colour key.
        {"a pattern with none", {"P3", test::kPatternNothingMarker}, "K1", "K0"},
        {"recoloured", {"P3", "K5", "K6"}, "K5", "K6"},
        {"recoloured with none", {"P3", "K5", "K6", test::kPatternNothingMarker}, "K5", "K6"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CLVPatternPickToolbarView::blackColorKeyWithSpecifierArray(row.specifier, twenty), row.black);
        EXPECT_EQ(CLVPatternPickToolbarView::whiteColorKeyWithSpecifierArray(row.specifier, twenty), row.white);
    }
    EXPECT_EQ(CLVPatternPickToolbarView::blackColorWithSpecifierArray({"P3"}, twenty), savedColorListNamed("Twenty")->colorWithKey("K1"));

    // A list with a single colour has no second one, so black has no key while white still finds
    // K0. Turning none on then stops at the missing black and puts the marker straight after the
    // pattern, without K0.
    test::registerNumberedColorList(QStringLiteral("One"), 1);
    EXPECT_EQ(CLVPatternPickToolbarView::blackColorKeyWithSpecifierArray({"P3"}, QStringLiteral("One")), QString());
    EXPECT_EQ(CLVPatternPickToolbarView::whiteColorKeyWithSpecifierArray({"P3"}, QStringLiteral("One")), QStringLiteral("K0"));
    // An array built from keys ends at the first missing key.
    EXPECT_EQ(CLVPatternPickToolbarView::updatePatternSpecifierWithNothingPick({"P3"}, true, QStringLiteral("One")), (QStringList{"P3", test::kPatternNothingMarker}));
}

TEST_F(PatternPickSpecifiersTest, UpdatesReplaceOneKeyAndDropOrAddTheMarker)
{
    using View = CLVPatternPickToolbarView;
    // The results are computed while the table is built, before the loop starts, so the trace
    // names the row only for the comparison.
    struct Case {
        const char *name;
        QStringList result;
        QStringList expected;
    };
    // Setting one colour fills in the other from the defaults, since a lone colour would not
    // verify: black K9 on P3 gives P3, K9, K0. Choosing a pattern or a colour drops the marker.
    // Turning none on writes both default colours out, and turning it off leaves them there, so on
    // and off again does not lead back to P3 alone.
    const Case cases[] = {
        {"pattern of a one-key specifier", View::updatePatternSpecifierWithPatternColorKey({"P3"}, "P4", twenty), {"P4"}},
        {"pattern of [P, none]", View::updatePatternSpecifierWithPatternColorKey({"P3", test::kPatternNothingMarker}, "P4", twenty), {"P4"}},
        {"pattern keeps the colours, drops the marker",
         View::updatePatternSpecifierWithPatternColorKey({"P3", "K5", "K6", test::kPatternNothingMarker}, "P4", twenty), {"P4", "K5", "K6"}},
        {"pattern of no key", View::updatePatternSpecifierWithPatternColorKey({"P3"}, QString(), twenty), {}},
        {"black of [P]", View::updatePatternSpecifierWithBlackColorKey({"P3"}, "K9", twenty), {"P3", "K9", "K0"}},
        {"white keeps the black", View::updatePatternSpecifierWithWhiteColorKey({"P3", "K5", "K6"}, "K9", twenty), {"P3", "K5", "K9"}},
        {"white of [P, none]", View::updatePatternSpecifierWithWhiteColorKey({"P3", test::kPatternNothingMarker}, "K9", twenty), {"P3", "K1", "K9"}},
        {"none on", View::updatePatternSpecifierWithNothingPick({"P3"}, true, twenty), {"P3", "K1", "K0", test::kPatternNothingMarker}},
        {"none off", View::updatePatternSpecifierWithNothingPick({"P3", "K1", "K0", test::kPatternNothingMarker}, false, twenty), {"P3", "K1", "K0"}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.result, row.expected);
    }
}

TEST_F(PatternPickSpecifiersTest, EveryPixelOfARecolouredTileTakesTheDarkOrTheLightColour)
{
    // Smoothed edges and translucent pixels take one of the two colours, never a mix: light
    // above a sum of 382 or below an alpha of 16.
    QImage tile(5, 1, QImage::Format_ARGB32);
    // The pixels sit on both sides of each limit. 128 + 127 + 127 is 382 and stays dark, while the
    // next pixel adds up to 383 and turns light. Black at alpha 15 turns light, at alpha 16 it is
    // judged by its sum of 0 and stays dark. ARGB32 is not premultiplied, so these bytes are
    // stored exactly as written.
    tile.setPixel(0, 0, qRgba(128, 127, 127, 255));
    tile.setPixel(1, 0, qRgba(128, 128, 127, 255));
    tile.setPixel(2, 0, qRgba(0, 0, 0, 15));
    tile.setPixel(3, 0, qRgba(0, 0, 0, 16));
    tile.setPixel(4, 0, qRgba(255, 255, 255, 255));
    // This list is registered under the toolbar pattern name and takes the place of the ten tiles
    // from SetUp, so P0 now means the five-pixel tile.
    CLVColorList list(QString::fromLatin1(kToolbarPatternListName));
    list.setPatternImageForKey(QStringLiteral("P0"), tile);
    registerAndSaveColorList(list);
    const QImage recoloured = CLVPatternPickToolbarView::patternImageFromSpecifierArray({"P0", "K5", "K6"}, "Twenty");
    // The size is asserted first because the loop below reads five pixels and would leave a
    // smaller or null image.
    ASSERT_EQ(recoloured.size(), QSize(5, 1));
    const QColor dark = pickColour("K5");
    const QColor light = pickColour("K6");
    const QColor expected[] = {dark, light, light, dark, light};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(recoloured.pixelColor(x, 0), expected[x]) << x;
}

TEST_F(PatternPickSpecifiersTest, ImagesAreRecolouredOnlyWithBothColoursAndFillsRecordTheirOrigin)
{
    // P3 has ink in pixels 0 to 3 of its first row, so the top left corner is ink and the bottom
    // right corner, pixel 63, is paper. These two corners stand for both colours in the checks
    // that follow.
    const QImage plain = CLVPatternPickToolbarView::patternImageFromSpecifierArray({"P3"}, "Twenty");
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(plain.pixelColor(7, 7), QColor(Qt::white));

    const QImage recoloured = CLVPatternPickToolbarView::patternImageFromSpecifierArray({"P3", "K5", "K6"}, "Twenty");
    EXPECT_EQ(recoloured.pixelColor(0, 0), pickColour("K5"));
    EXPECT_EQ(recoloured.pixelColor(7, 7), pickColour("K6"));
    // A black key the colour list lacks: the tile as it is.
    const QImage unmatched = CLVPatternPickToolbarView::patternImageFromSpecifierArray({"P3", "Kx", "K6"}, "Twenty");
    EXPECT_EQ(unmatched.pixelColor(0, 0), QColor(Qt::black));
    // A key the list lacks and an empty specifier both give a null image, not the default tile.
    EXPECT_TRUE(CLVPatternPickToolbarView::patternImageFromSpecifierArray({"P99"}, "Twenty").isNull());
    EXPECT_TRUE(CLVPatternPickToolbarView::patternImageFromSpecifierArray({}, "Twenty").isNull());

    const std::shared_ptr<const CLVPattern> fill = CLVPatternPickToolbarView::patternFillFromSpecifierArray({"P3"}, "Twenty");
    ASSERT_TRUE(fill);
    EXPECT_TRUE(fill->patternFill());
    EXPECT_FALSE(fill->patternOverlay());
    EXPECT_EQ(fill->patternColorList(), QStringLiteral("Toolbar.vlodoc"));
    EXPECT_EQ(fill->patternColorName(), QStringLiteral("P3"));
    // With colours the fill holds a tile made for this choice, which is not the one stored under
    // P3, so the key is expected to be empty.
    const std::shared_ptr<const CLVPattern> coloured = CLVPatternPickToolbarView::patternFillFromSpecifierArray({"P3", "K5", "K6"}, "Twenty");
    ASSERT_TRUE(coloured);
    EXPECT_TRUE(coloured->patternColorName().isEmpty());
    EXPECT_EQ(coloured->imagePattern().image.pixelColor(0, 0), pickColour("K5"));
    // Without a tile there is no fill either: the result is a null pointer, which callers have to
    // test.
    EXPECT_FALSE(CLVPatternPickToolbarView::patternFillFromSpecifierArray({"P99"}, "Twenty"));

    // A texture is [T] only; with the marker its tile is still what the button shows.
    EXPECT_FALSE(CLVTexturePickToolbarView::textureImageFromSpecifierArray({"T1"}).isNull());
    EXPECT_FALSE(CLVTexturePickToolbarView::textureImageFromSpecifierArray({"T1", test::kPatternNothingMarker}).isNull());
    EXPECT_TRUE(CLVTexturePickToolbarView::textureImageFromSpecifierArray({"T1", "T2"}).isNull());
    const std::shared_ptr<const CLVPattern> texture = CLVTexturePickToolbarView::patternFillFromSpecifierArray({"T2"});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->patternColorList(), QStringLiteral("ToolbarTextures.vlodoc"));
    // The red of a texture tile is ten times its index, so T2 is recognised by 20.
    EXPECT_EQ(texture->imagePattern().image.pixelColor(1, 1), QColor(20, 100, 50));
}

} // namespace
} // namespace velloran
