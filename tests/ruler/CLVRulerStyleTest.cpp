/*
 * Checks how a ruler style is set up, loaded from a property list, written back and compared. The
 * styles under test mostly start from the factory look, so an expected 20, 18 or 1 means that a
 * value was left alone. The shared default style and the user defaults are state of the whole
 * process, which is why the fixture resets the first before each test and restores or clears both
 * afterwards. Loading changes a style in place and touches only what the dictionary holds in a
 * usable form, and most of the tests rest on that.
 */
#include "model/ruler/CLVRulerStyle.h"

#include "attributes/ColorPropertyList.h"
#include "platform/UserDefaults.h"
#include "support/TypedstreamBytes.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velloran;

namespace {

// Each test starts from the factory look as the shared default, and gives the process's default
// back as it found it.
class RulerStyle : public ::testing::Test {
protected:
    void SetUp() override { defaultRulerStyle() = CLVRulerStyle::initDefaultDefault(); }
    void TearDown() override
    {
        // The stored style goes as well, so that one written by a test is not found by a later
        // one.
        UserDefaults::standard().removeValue(QString::fromLatin1(kRulerStyleDefaultsKey));
        defaultRulerStyle() = kept_;
    }

private:
    // A copy, not a reference, taken while the fixture is constructed. That happens before SetUp
    // overwrites the shared default, so it still holds the process's own value.
    const CLVRulerStyle kept_ = defaultRulerStyle();
};

PlistDictionary rulerStyleDictionaryWith(const char *key, PlistValue value)
{
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(key), std::move(value));
    return dictionary;
}

TEST_F(RulerStyle, FactoryLookAndNewStylesStartFromTheDefault)
{
    const CLVRulerStyle factory = CLVRulerStyle::initDefaultDefault();
    EXPECT_EQ(factory.tickPattern().tickPatternStyle(), kTickPatternQuarters);
    EXPECT_EQ(factory.rulerFont().pointSizeF(), 10);
    EXPECT_EQ(factory.heightHorizontalRuler(), 20);
    EXPECT_EQ(factory.widthVerticalRuler(), 18);
    EXPECT_EQ(factory.rulerWeight(), 1);
    EXPECT_TRUE(factory.autoLightMode());
    EXPECT_TRUE(factory.rulerHasBorder());
    EXPECT_TRUE(factory.rulerHasBackgroundColor());
    EXPECT_EQ(factory.rulerBorderColor(), kRulerSystemGrey);
    EXPECT_FALSE(factory.nameRulerStyle());

    CLVRulerStyle stored = CLVRulerStyle::initDefaultDefault();
    // 31 and the tenths differ from the factory's 20 and quarters, so reading them back proves
    // that they came from the stored dictionary. The vertical width is left at 18.
    stored.setHeightHorizontalRuler(31);
    stored.tickPattern().setTickPatternStyle(kTickPatternTenths);
    UserDefaults::standard().setValue(QString::fromLatin1(kRulerStyleDefaultsKey), stored.propertyListRepresentation());
    const CLVRulerStyle read = rulerStyleOfUserDefaults();
    EXPECT_EQ(read.heightHorizontalRuler(), 31);
    EXPECT_EQ(read.tickPattern().tickPatternStyle(), kTickPatternTenths);
    EXPECT_EQ(read.widthVerticalRuler(), 18) << "the factory look under what the defaults hold";

    // A new style starts from the shared default.
    defaultRulerStyle() = read;
    const CLVRulerStyle fresh;
    EXPECT_EQ(fresh.heightHorizontalRuler(), 31);
    EXPECT_EQ(fresh.tickPattern().tickPatternStyle(), kTickPatternTenths);
}

TEST_F(RulerStyle, OneKeyChangesOnlyItself)
{
    CLVRulerStyle style = CLVRulerStyle::initDefaultDefault();
    const PlistDictionary before = style.propertyListRepresentation();
    style.loadPropertyListRepresentation(rulerStyleDictionaryWith(kRulerHasBorderKey, PlistValue::string("NO")));
    EXPECT_FALSE(style.rulerHasBorder());
    PlistDictionary after = style.propertyListRepresentation();
    // With the one changed key put back to "YES", the dictionaries are equal only if loading
    // altered, added or dropped no other key.
    after.insert(QString::fromLatin1(kRulerHasBorderKey), PlistValue::string("YES"));
    EXPECT_EQ(after, before);
}

// 20.4 becomes 20 and 20.5 becomes 21, so a half goes up, while a weight of 1.25 is kept as it is.
TEST_F(RulerStyle, ThicknessesAreRoundedAndTheWeightIsNot)
{
    CLVRulerStyle style = CLVRulerStyle::initDefaultDefault();
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kRulerHeightHorizontalRulerKey), PlistValue::string("20.4"));
    dictionary.insert(QString::fromLatin1(kRulerWidthVerticalRulerKey), PlistValue::string("20.5"));
    dictionary.insert(QString::fromLatin1(kRulerBorderLineWidthKey), PlistValue::string("1.25"));
    style.loadPropertyListRepresentation(dictionary);
    EXPECT_EQ(style.heightHorizontalRuler(), 20);
    EXPECT_EQ(style.widthVerticalRuler(), 21);
    EXPECT_EQ(style.rulerWeight(), 1.25);
}

TEST_F(RulerStyle, ThicknessesAndWeightOutsideTheirRangesAreIgnored)
{
    struct Row {
        const char *name;
        PlistValue value;
    };
    // Each value is given to all three keys and must leave all three factory values standing. 70.6
    // is past the greatest thickness of 70, rounded or not, and far past the greatest weight of
    // 10.
    const Row rows[] = {
        {"negative", PlistValue::string("-20")},
        {"huge", PlistValue::string("1e300")},
        {"not a number", PlistValue::real(std::numeric_limits<double>::quiet_NaN())},
        {"infinite", PlistValue::real(std::numeric_limits<double>::infinity())},
        {"just above the range", PlistValue::real(70.6)},
        {"a dictionary", PlistValue(PlistDictionary{})},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVRulerStyle style = CLVRulerStyle::initDefaultDefault();
        PlistDictionary dictionary;
        dictionary.insert(QString::fromLatin1(kRulerHeightHorizontalRulerKey), row.value);
        dictionary.insert(QString::fromLatin1(kRulerWidthVerticalRulerKey), row.value);
        dictionary.insert(QString::fromLatin1(kRulerBorderLineWidthKey), row.value);
        style.loadPropertyListRepresentation(dictionary);
        EXPECT_EQ(style.heightHorizontalRuler(), 20);
        EXPECT_EQ(style.widthVerticalRuler(), 18);
        EXPECT_EQ(style.rulerWeight(), 1);
    }
    // The limits themselves are accepted: 70 and 0 for a thickness, 10 for the weight.
    CLVRulerStyle edge = CLVRulerStyle::initDefaultDefault();
    PlistDictionary limits;
    limits.insert(QString::fromLatin1(kRulerHeightHorizontalRulerKey), PlistValue::integer(70));
    limits.insert(QString::fromLatin1(kRulerWidthVerticalRulerKey), PlistValue::integer(0));
    limits.insert(QString::fromLatin1(kRulerBorderLineWidthKey), PlistValue::real(10));
    edge.loadPropertyListRepresentation(limits);
    EXPECT_EQ(edge.heightHorizontalRuler(), 70);
    EXPECT_EQ(edge.widthVerticalRuler(), 0);
    EXPECT_EQ(edge.rulerWeight(), 10);
}

TEST_F(RulerStyle, LegacyColourDataComesBeforeTheColourDictionary)
{
    const PlistValue rgbRed = *propertyListFromColor(Color::srgb(1, 0, 0));
    PlistDictionary dictionary;
    // 0.25 is exact in binary, so the float in the archive equals the double it is compared with
    // below.
    dictionary.insert(QString::fromLatin1(kRulerLegacyBorderColorKey), PlistValue::data(test::archivedGrayColor(0.25f, 1)));
    dictionary.insert(QString::fromLatin1(kRulerBorderRGBKey), rgbRed);
    dictionary.insert(QString::fromLatin1(kRulerLegacyTextColorKey), PlistValue::data(QByteArray("not a colour")));
    dictionary.insert(QString::fromLatin1(kRulerTextRGBKey), rgbRed);
    CLVRulerStyle style = CLVRulerStyle::initDefaultDefault();
    style.loadPropertyListRepresentation(dictionary);
    EXPECT_EQ(style.rulerBorderColor(), Color::gray(0.25, 1));
    // Unreadable legacy data leaves the colour as it was; the dictionary is not consulted.
    EXPECT_EQ(style.rulerTextColor(), kRulerSystemGrey);

    dictionary.remove(QString::fromLatin1(kRulerLegacyTextColorKey));
    // The same style is loaded again. With the legacy text colour gone from the dictionary, the
    // RGB entry beside it now takes effect and the text turns red.
    style.loadPropertyListRepresentation(dictionary);
    EXPECT_EQ(style.rulerTextColor(), Color::srgb(1, 0, 0));
}

// targetMatches sees the tick pattern and passes over the text colour; rulerStyleMatchesRulerStyle
// does the reverse. Neither can stand in for the other.
TEST_F(RulerStyle, TheTwoEqualitiesCompareDifferentThings)
{
    const CLVRulerStyle base = CLVRulerStyle::initDefaultDefault();
    CLVRulerStyle otherTicks = base;
    otherTicks.tickPattern().setTickPatternStyle(kTickPatternFifths);
    EXPECT_FALSE(base.targetMatches(otherTicks));
    EXPECT_TRUE(base.rulerStyleMatchesRulerStyle(otherTicks));

    CLVRulerStyle otherLabels = base;
    otherLabels.setRulerTextColor(Color::srgb(0, 0, 1));
    EXPECT_TRUE(base.targetMatches(otherLabels));
    EXPECT_FALSE(base.rulerStyleMatchesRulerStyle(otherLabels));

    // The tolerances: 1 point of thickness is within the palette's recognition, not strictly equal.
    CLVRulerStyle thicker = base;
    thicker.setHeightHorizontalRuler(21);
    EXPECT_FALSE(base.targetMatches(thicker));
    EXPECT_TRUE(base.rulerStyleMatchesRulerStyle(thicker));
    // The base height is 20, so 21 differs by 1 and is still recognised, while 21.6 is too far
    // off.
    thicker.setHeightHorizontalRuler(21.6);
    EXPECT_FALSE(base.rulerStyleMatchesRulerStyle(thicker));

    // A border colour counts only while the border is drawn.
    CLVRulerStyle noBorder = base;
    noBorder.setRulerHasBorder(false);
    // Both copies have the border switched off, so the red colour is their only difference and
    // must not count.
    CLVRulerStyle noBorderRed = noBorder;
    noBorderRed.setRulerBorderColor(Color::srgb(1, 0, 0));
    EXPECT_TRUE(noBorder.targetMatches(noBorderRed));
    EXPECT_TRUE(base.targetMatches(base));
}

TEST_F(RulerStyle, PropertyListRoundTrip)
{
    CLVRulerStyle written = CLVRulerStyle::initDefaultDefault();
    written.tickPattern().setTickPatternStyle(kTickPatternArchitectural);
    written.setRulerHasBackgroundColor(false);
    written.setRulerBackgroundColor(Color::srgb(0.2, 0.4, 0.6));
    written.setRulerBorderColor(Color::gray(0.1));
    written.setRulerTextColor(Color::srgb(1, 0.5, 0));
    written.setRulerBorderWeight(2.5);
    written.setHeightHorizontalRuler(24);
    written.setWidthVerticalRuler(30);
    written.setAutoLightDarkMode(false);
    written.setNameRulerStyle(QStringLiteral("Blueprint"));
    // The font is changed through a copy and set back, so only its size differs from the factory
    // font.
    QFont font = written.rulerFont();
    font.setPointSizeF(13);
    written.setRulerFont(font);

    const PlistDictionary dictionary = written.propertyListRepresentation();
    // Switches are written as "YES" or "NO" and numbers as text, so the entries are compared as
    // strings.
    EXPECT_EQ(dictionary.value(QString::fromLatin1(kRulerAutoLightDarkModeKey)).toString(), QStringLiteral("NO"));
    EXPECT_EQ(dictionary.value(QString::fromLatin1(kRulerBorderLineWidthKey)).toString(), QStringLiteral("2.5"));
    EXPECT_TRUE(dictionary.value(QString::fromLatin1(kRulerFontKey)).isDictionary());

    CLVRulerStyle read = CLVRulerStyle::initDefaultDefault();
    read.loadPropertyListRepresentation(dictionary);
    // Each equality passes over something the other sees, so both are asked, and single fields are
    // then compared directly.
    EXPECT_TRUE(read.targetMatches(written));
    EXPECT_TRUE(read.rulerStyleMatchesRulerStyle(written));
    EXPECT_EQ(read.nameRulerStyle(), QStringLiteral("Blueprint"));
    EXPECT_EQ(read.rulerTextColor(), Color::srgb(1, 0.5, 0));
    EXPECT_EQ(read.tickPattern().tickPatternStyle(), kTickPatternArchitectural);
    EXPECT_EQ(read.rulerFont().pointSizeF(), 13);

    // An empty name leaves its key out of the dictionary altogether instead of writing an empty
    // string.
    written.setNameRulerStyle(QString());
    EXPECT_FALSE(written.propertyListRepresentation().contains(QString::fromLatin1(kRulerNameKey)));
}

} // namespace
