// The settings window's toolbar items, the state flags of three palettes (an attribute palette
// compared by its attribute, another compared by its stored form) and the marks the backdrop
// draws from them.
#include "attributes/CLVGraphicStyle.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/brushes/CLVBrushesPanel.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/preferences/CLVPrefPanelBackdropView.h"
#include "ui/preferences/DefaultsItems.h"
#include "ui/ruler/CLVRulerPanel.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The low byte is the item's place in the table, 0x0A = 10 for Style, and the 0x100 bit is set in
// each item's code. The top byte must match as well when a code is looked up.
constexpr std::uint32_t kStyleCode = 0x4100010A;
constexpr std::uint32_t kRulerCode = 0x20000108;
constexpr std::uint32_t kBrushCode = 0x42000104;

TEST(DefaultsItems, codesTitlesAndLookUps)
{
    for (const DefaultsItem &item : defaultsItems()) {
        SCOPED_TRACE(item.title);
        EXPECT_EQ(item.code & 0x100U, 0x100U);
        // Compares addresses, so the code must lead back to this very entry and not just to an
        // equal one.
        EXPECT_EQ(&defaultsItems()[item.code & kDefaultsItemIndexMask], &item) << "the index bits index the table";
        EXPECT_EQ(defaultsItemOfCode(item.code | kDefaultsItemStored), &item) << "flags do not change the item";
        ASSERT_NE(item.toolTip, nullptr);
        // The key the marks read without making the palette is the palette's own.
        if (CLVPanel *panel = defaultsItemPanel(item.code)) {
            EXPECT_EQ(panel->userDefaultKey(), QString::fromLatin1(item.defaultsKey));
            // Asked after defaultsItemPanel() has run for the same code, so the palette exists
            // when the pointer is followed.
            EXPECT_EQ(defaultsItemMadePanel(item.code)->userDefaultKey(), panel->userDefaultKey());
        }
    }
    EXPECT_EQ(defaultsItemOfCode(0), nullptr);
    // 0x1B is 27, one more than the last index, 26.
    EXPECT_EQ(defaultsItemOfCode(0x1000011B), nullptr) << "index 27 is past the table";
    EXPECT_EQ(defaultsItemOfCode(0x2000010A), nullptr) << "the Style index with another kind byte";
    EXPECT_EQ(defaultsItemFromName(QStringLiteral("Style"), false), kStyleCode);
    // The title is in the table, but a name lookup that finds a sheet item answers 0, just like an
    // unknown name.
    EXPECT_EQ(defaultsItemFromName(QStringLiteral("Theme"), false), 0U) << "sheet items are no palettes";
    EXPECT_EQ(defaultsItemFromName(QString(), false), 0U);
    EXPECT_EQ(defaultsItemFromTargetClassName(QStringLiteral("CLVGraphicStyle")), kStyleCode);
    EXPECT_EQ(defaultsItemFromTargetClassName(QStringLiteral("CLVNoSuchClass")), 0U);
    // The Brush button borrows the brushes palette, whose brushes' class names it.
    EXPECT_EQ(defaultsItemPanel(kBrushCode), &CLVBrushesPanel::sharedPanelController());
    EXPECT_EQ(defaultsItemFromTargetClassName(QStringLiteral("CLVBrush")), kBrushCode);
    EXPECT_EQ(defaultsItemPanel(0x10000100), nullptr) << "Theme opens a sheet";
    EXPECT_EQ(defaultsItemPanel(kStyleCode), &CLVStylePanel::sharedPanelController());
}

// Runs each test against the shared palettes and the standard user defaults, both of which outlive
// a test. They are reset before and after, so that neither an earlier test nor a later one sees a
// changed default.
class DefaultFlags : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        // Emptying the store is not enough: a palette also holds the default in use in memory,
        // which has to go back to the factory one by itself.
        UserDefaults::standard().removeAllValues();
        CLVStylePanel::sharedPanelController().restoreFactoryDefaults();
        CLVHatchPanel::sharedPanelController().restoreFactoryDefaults();
        CLVRulerPanel &ruler = CLVRulerPanel::sharedPanelController();
        ruler.loadDefaultPanelTarget(*ruler.defaultDefault());
    }
    // Masks off the item's own code, so the tests compare the state flags alone. Without a group
    // argument no item can be in the chosen group.
    static std::uint32_t flagsOf(std::uint32_t code, const QStringList &group = {})
    {
        return defaultTargetWithFlags(code, group, UserDefaults::standard()) & kDefaultsItemFlagsMask;
    }
    // The style palette's default for this run only, with another line width.
    static PlistDictionary widerStyle()
    {
        // Works on a copy of the default in use, so nothing changes until a test loads the result.
        PlistDictionary style = *CLVStylePanel::sharedPanelController().defaultPanelTarget();
        style.insert(QString::fromLatin1(kStyleLineWidthKey), PlistValue::string(QStringLiteral("7")));
        return style;
    }
};

TEST_F(DefaultFlags, storedChangedAndGroupOfThreePalettes)
{
    CLVStylePanel &style = CLVStylePanel::sharedPanelController();
    EXPECT_EQ(flagsOf(kStyleCode), 0U) << "the factory default, nothing stored";
    EXPECT_EQ(flagsOf(0x4100010E), 0U) << "hatch";
    EXPECT_EQ(flagsOf(kRulerCode), 0U) << "ruler";

    // The steps build on each other. With nothing stored, the default in use is compared with the
    // factory one; once a default is stored, it is compared with that. Width 7 is therefore
    // changed at first, no longer changed after being stored, and width 9 is changed again.
    style.loadDefaultPanelTarget(widerStyle());
    EXPECT_EQ(flagsOf(kStyleCode), kDefaultsItemChanged) << "changed for this run only";
    style.useCurrent(std::nullopt, std::nullopt);
    EXPECT_EQ(flagsOf(kStyleCode), kDefaultsItemStored) << "stored as it is in use";
    PlistDictionary wider = widerStyle();
    wider.insert(QString::fromLatin1(kStyleLineWidthKey), PlistValue::string(QStringLiteral("9")));
    style.loadDefaultPanelTarget(wider);
    EXPECT_EQ(flagsOf(kStyleCode), kDefaultsItemStored | kDefaultsItemChanged) << "changed again without storing";

    // A palette compared by its stored form: the ruler stored as it is, then changed.
    CLVRulerPanel &ruler = CLVRulerPanel::sharedPanelController();
    // Writes the ruler's default straight into the store under the palette's key, so both sides of
    // the comparison come from the same stored form.
    UserDefaults::standard().setValue(ruler.userDefaultKey(), PlistValue(*ruler.defaultPanelTarget()));
    EXPECT_EQ(flagsOf(kRulerCode), kDefaultsItemStored);

    // Nothing is stored or changed for the hatch palette, so the group flag stands alone. Items
    // are matched with the group by their titles.
    EXPECT_EQ(flagsOf(0x4100010E, {QStringLiteral("Hatch")}), kDefaultsItemInGroup) << "in the chosen group";
    // A sheet item has no palette to compare, so its title is what can set a flag.
    EXPECT_EQ(flagsOf(0x10000100, {QStringLiteral("Theme")}), kDefaultsItemInGroup) << "a sheet item by its title only";
}

TEST_F(DefaultFlags, aDamagedStoredDefaultCountsAsNoneStored)
{
    CLVStylePanel &style = CLVStylePanel::sharedPanelController();
    // A string, a number and a list: none of them is a dictionary, so each must read as if no
    // default were stored, and the unchanged palette must not count as changed either.
    for (const PlistValue &damaged : {PlistValue::string(QStringLiteral("junk")), PlistValue::real(std::nan("")),
                                      PlistValue(PlistArray())}) {
        UserDefaults::standard().setValue(style.userDefaultKey(), damaged);
        EXPECT_EQ(flagsOf(kStyleCode), 0U);
    }
    // A stored dictionary the attribute reads with its defaults: a huge and a NaN width.
    PlistDictionary odd = *style.defaultPanelTarget();
    odd.insert(QString::fromLatin1(kStyleLineWidthKey), PlistValue::string(QStringLiteral("nan")));
    odd.insert(QStringLiteral("NoSuchKey"), PlistValue::real(1e300));
    UserDefaults::standard().setValue(style.userDefaultKey(), PlistValue(odd));
    // Tests the stored bit alone and leaves open whether the odd values also count as changed.
    EXPECT_TRUE(flagsOf(kStyleCode) & kDefaultsItemStored);
}

// The accent-coloured pixels of a row of the grabbed backdrop, between two columns.
int accentPixelsInRow(const QImage &image, int y, int x0, int x1, const QColor &accent)
{
    int count = 0;
    // Both end columns are counted, so 32 to 52 covers 21 pixels.
    for (int x = x0; x <= x1; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        // Each channel may differ by less than 40, which lets slightly blended pixels count while
        // other colours stay out.
        if (std::abs(pixel.red() - accent.red()) < 40 && std::abs(pixel.green() - accent.green()) < 40
            && std::abs(pixel.blue() - accent.blue()) < 40)
            ++count;
    }
    return count;
}

TEST(DefaultsMarks, linesLieNearTheLowerEdgeTheChangedOneAbove)
{
    // The rectangle's lower edge is at 10 + 44 = 54. The stored line lies 4 above it, inset by 8
    // on each side; the changed line lies 8 above it, inset by 12.
    const DefaultsMarkGeometry marks = defaultsMarkGeometry(QRectF(20, 10, 44, 44));
    EXPECT_EQ(marks.storedLine, QLineF(28, 50, 56, 50));
    EXPECT_EQ(marks.changedLine, QLineF(32, 46, 52, 46));
    EXPECT_EQ(marks.groupOutline, QRectF(20, 12, 44, 44)) << "y - 2 upward is 2 lower here";

    CLVPrefPanelBackdropView backdrop;
    backdrop.resize(200, 100);
    backdrop.setButtonsRect(QRectF(20, 10, 140, 44));
    // One slot per table entry, indexed by the low byte of the item's code: Style at 10, the ruler
    // at 8.
    std::array<std::uint32_t, 27> flags{};
    flags[10] = kStyleCode | kDefaultsItemChanged;
    flags[8] = kRulerCode | kDefaultsItemStored;
    backdrop.setItemFlags(flags);
    backdrop.setItemRect(10, QRectF(20, 10, 44, 44));
    // Shifted 80 to the right of the style's button, so its stored line runs from 108 to 136 and
    // its changed line would run from 112 to 132.
    backdrop.setItemRect(8, QRectF(100, 10, 44, 44));
    // grab() renders the widget into a pixmap, so it need not be shown on a screen.
    const QImage image = backdrop.grab().toImage();
    // Samples the middle of the style's changed line and uses that as the reference, so the test
    // does not depend on one fixed accent colour. Had no line been drawn there, this would be the
    // background, which the last check on blue against red is there to catch.
    const QColor drawn = image.pixelColor(42, 46);
    // The line covers 21 columns; asking for more than 15 leaves room for softened ends.
    EXPECT_GT(accentPixelsInRow(image, 46, 32, 52, drawn), 15) << "the style's changed line";
    EXPECT_EQ(accentPixelsInRow(image, 50, 28, 56, drawn), 0) << "no stored line on the style";
    // This line covers 29 columns, hence the higher count.
    EXPECT_GT(accentPixelsInRow(image, 50, 108, 136, drawn), 20) << "the ruler's stored line";
    EXPECT_EQ(accentPixelsInRow(image, 46, 112, 132, drawn), 0) << "no changed line on the ruler";
    EXPECT_GT(drawn.blue(), drawn.red() + 60) << "drawn in the accent colour, not the frame's grey";
}

} // namespace
} // namespace velloran
