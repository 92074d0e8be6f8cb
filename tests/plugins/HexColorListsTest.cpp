/*
 * Checks how the three built-in colour lists are made, saved as files, and adopted or rebuilt on a
 * later run. A test writes or installs lists, may call startNextRun to drop what is held in
 * memory, and then installs again to see whether the saved file or a new build wins. The lists are
 * shared by name across the program, so the fixture removes them after each test.
 */
#include "plugins/hexcolors/HexColorLists.h"

#include "model/colorlists/CLVColorList.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/ColorSteps.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class HexColorLists : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    // The lists go first and the new run starts afterwards, so the next test finds neither files
    // nor lists in memory. The user's list test also calls this itself, so it has to work when the
    // lists are already gone.
    void TearDown() override
    {
        for (const QString &name : allHexColorListNames())
            removeApplicationColorList(name);
        startNextRun();
    }
    // What the next run starts from: the saved files alone.
    void startNextRun() { colorLists.nextRun(); }
    static std::shared_ptr<const CLVColorList> list(HexColorListToken token) { return hexColorListWithToken(token); }
};

using test::colorSteps;

} // namespace

TEST_F(HexColorLists, BuiltListsHoldTheirKeysAndAreSaved)
{
    checkAndInstallColorLists(HexManagedColorSpace::DisplayP3);
    const auto safe = list(HexColorListToken::BrowserSafe);
    const auto css = list(HexColorListToken::CSSKeyword);
    const auto svg = list(HexColorListToken::SVGKeyword);
    // A token without a list gives a null pointer, so the test stops here before the pointers are
    // followed.
    ASSERT_TRUE(safe && css && svg);
    // 216 is 6 * 6 * 6: six levels for each of red, green and blue. The last key, "#FF3300", shows
    // the step between levels, since 0x33 is 51.
    EXPECT_EQ(safe->count(), 216);
    EXPECT_EQ(css->count(), 17);
    EXPECT_EQ(svg->count(), 146);
    EXPECT_EQ(safe->allKeys().front(), QStringLiteral("#000000"));
    EXPECT_EQ(safe->allKeys().back(), QStringLiteral("#FF3300"));
    EXPECT_EQ(colorSteps(safe->colorWithKey(QStringLiteral("#FF3300"))), (std::array<int, 3>{255, 51, 0}));
    // Lookups go by the exact stored spelling: "sliver" is a key of this list and "silver" is not.
    for (const char *key : {"darkmagneta", "dakrslateblue", "honedew", "meadiumseagreen", "sliver", "stealblue"})
        EXPECT_TRUE(svg->colorWithKey(QLatin1String(key))) << key;
    for (const char *key : {"lightgrey", "silver", "darkmagenta"})
        EXPECT_FALSE(svg->colorWithKey(QLatin1String(key))) << key;
    EXPECT_EQ(colorSteps(svg->colorWithKey(QStringLiteral("stealblue"))), (std::array<int, 3>{70, 130, 180}));
    EXPECT_EQ(css->colorWithKey(QStringLiteral("navy"))->space, CLVSupportedColorSpace::DisplayP3);
    EXPECT_EQ(colorSteps(css->colorWithKey(QStringLiteral("orange"))), (std::array<int, 3>{255, 165, 0}));
    for (const QString &name : allHexColorListNames())
        EXPECT_TRUE(QFileInfo::exists(colorListFilePath(name))) << name.toStdString();
    // "#FFF" is not one of the six-digit keys, and a name that is not found gives black in the
    // requested space.
    EXPECT_EQ(webSafeColorFromName(QStringLiteral("#FFF"), HexManagedColorSpace::SRGB), Color::srgb(0, 0, 0));
}

TEST_F(HexColorLists, AUsersListIsAdoptedUnlessStale)
{
    struct Row {
        const char *name;
        std::optional<Color> orange;
        bool rebuilt;
    };
    // The built list has orange at 255, 165, 0. Only the first row's orange, with blue at 255,
    // makes the list count as stale; a different orange or none leaves the user's list alone.
    const Row rows[] = {
        {"orange of 255, 165, 255 is stale", Color::srgb(1, 165.0 / 255, 1), true},
        {"an orange of its own is kept", Color::srgb(1, 0.5, 0.1), false},
        {"no orange is kept", std::nullopt, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVColorList mine{QLatin1String(kCSSKeywordHexColorListName)};
        mine.setColorForKey(QStringLiteral("mine"), Color::srgb(0.1, 0.2, 0.3));
        if (row.orange)
            mine.setColorForKey(QStringLiteral("orange"), *row.orange);
        ASSERT_TRUE(writeApplicationColorList(mine));
        // Without a new run the install could meet lists from the row before; after it, only the
        // file just written is there to be adopted.
        startNextRun();
        checkAndInstallColorLists(HexManagedColorSpace::SRGB);
        const auto css = list(HexColorListToken::CSSKeyword);
        ASSERT_TRUE(css);
        // "mine" serves as a marker: it is there only if the user's list was adopted. A rebuilt
        // list has the 17 built-in keys, an adopted one just the one or two set above.
        EXPECT_EQ(css->colorWithKey(QStringLiteral("mine")).has_value(), !row.rebuilt);
        EXPECT_EQ(css->count(), row.rebuilt ? 17 : (row.orange ? 2 : 1));
        // GoogleTest calls TearDown once for the whole test, so each row cleans up by itself
        // before the next writes its list.
        TearDown();
    }
}

TEST_F(HexColorLists, ASVGListWithoutAntiquewhiteRebuildsAllThreeInTheNewSpace)
{
    CLVColorList mine{QLatin1String(kSVGKeywordColorListName)};
    mine.setColorForKey(QStringLiteral("aliceblue"), Color::srgb(0.9, 0.9, 1));
    ASSERT_TRUE(writeApplicationColorList(mine));
    checkAndInstallColorLists(HexManagedColorSpace::SRGB);
    // The saved list had one colour, so 146 shows that it was replaced and not merely completed.
    EXPECT_EQ(list(HexColorListToken::SVGKeyword)->count(), 146);
    EXPECT_EQ(list(HexColorListToken::BrowserSafe)->colors().front().space, CLVSupportedColorSpace::SRGB);

    rebuildColorLists(HexManagedColorSpace::DisplayP3);
    for (HexColorListToken token : {HexColorListToken::BrowserSafe, HexColorListToken::CSSKeyword,
                                    HexColorListToken::SVGKeyword}) {
        const auto rebuilt = list(token);
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(rebuilt->colors().back().space, CLVSupportedColorSpace::DisplayP3);
    }
    // Saved anew: a later run adopts the Display P3 lists.
    startNextRun();
    // sRGB is requested on purpose: the Display P3 colour found below can only come from the saved
    // file, which takes precedence over a new build.
    buildCSSKeywordList(HexManagedColorSpace::SRGB);
    EXPECT_EQ(list(HexColorListToken::CSSKeyword)->colors().front().space, CLVSupportedColorSpace::DisplayP3);
}
