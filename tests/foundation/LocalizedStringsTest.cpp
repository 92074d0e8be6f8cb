/*
 * Checks string lookup through the localisation switch and the conversions between words and their
 * codes. Bundle and switch are state shared by the whole process: the fixture points them at the
 * German bundle before each of its tests, a test may then change either, and the tear-down puts
 * them back. The two tests at the end use no fixture and expect English words, so they rely on
 * that being done.
 */
#include "foundation/LocalizedStrings.h"
#include "foundation/WordCodes.h"

#include "LocalizationFixture.h"

#include <gtest/gtest.h>

using namespace velloran;
using Localized = GermanLocalization;

TEST_F(Localized, LookupFollowsTheSwitch)
{
    const QString key = QStringLiteral("File Save Error");
    EXPECT_EQ(clvLocalizedString(key), QStringLiteral("Fehler beim Sichern"));
    EXPECT_EQ(clvLocalizedString(QStringLiteral("No translation here")), QStringLiteral("No translation here"));
    setLocalizationEnabled(false);
    const QString off = clvLocalizedString(key);
    EXPECT_EQ(off, key);
    // Copies of a QString share one buffer, so equal data pointers show that the key was handed
    // back and no equal text was built.
    EXPECT_EQ(off.constData(), key.constData()) << "the key itself, the bundle not consulted";
}

TEST_F(Localized, StartUpSettlesTheSwitchFromTheTestKey)
{
    // The set-up has turned the switch on, so it is turned off first; otherwise the true expected
    // below would hold even if settling did nothing.
    setLocalizationEnabled(false);
    settleLocalizationSwitch(); // the German bundle translates "Test English"
    EXPECT_TRUE(localizationEnabled());
    setLocalizationBundle(nullptr);
    settleLocalizationSwitch(); // the shipped English resources do not
    EXPECT_FALSE(localizationEnabled());
}

TEST_F(Localized, WordsAndTheirCodes)
{
    EXPECT_EQ(stringFromStartCenterEnd(kWordCenter, true), QStringLiteral("Mitte"));
    EXPECT_EQ(stringFromStartCenterEnd(kWordCenter, false), QStringLiteral("Center"));
    EXPECT_EQ(stringFromStartCenterEnd(kWordEnd, false), QStringLiteral("End"));
    // A code of the other word family gives an empty text, not a default word.
    EXPECT_TRUE(stringFromStartCenterEnd(kWordInterval, true).isEmpty());
    EXPECT_EQ(stringFromIntervalCount(kWordCount, true), QStringLiteral("Anzahl"));
    EXPECT_EQ(stringFromIntervalCount(kWordInterval, false), QStringLiteral("Interval"));
    EXPECT_TRUE(stringFromIntervalCount(kWordStart, false).isEmpty());

    // Text that matches no word gives kWordStart. With localising on, "Center" is such a text
    // because the word to match is then "Mitte", and "center" fails because case counts.
    const struct {
        const char *text;
        bool localize;
        std::int64_t code;
    } startCenterEnd[] = {
        {"Mitte", true, kWordCenter}, {"Ende", true, kWordEnd},       {"Center", true, kWordStart},
        {"Center", false, kWordCenter}, {"End", false, kWordEnd},     {"center", false, kWordStart},
        {"Start", false, kWordStart}, {"", false, kWordStart},
    };
    for (const auto &c : startCenterEnd) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(startCenterEndFromString(QString::fromUtf8(c.text), c.localize), c.code);
    }
    EXPECT_EQ(intervalCountFromString(QStringLiteral("Anzahl"), true), kWordCount);
    EXPECT_EQ(intervalCountFromString(QStringLiteral("Count"), false), kWordCount);
    // The unmatched lower-case word falls back to kWordInterval here.
    EXPECT_EQ(intervalCountFromString(QStringLiteral("count"), false), kWordInterval);

    // With the switch off, asking for localised words gives the English ones in both directions.
    setLocalizationEnabled(false);
    EXPECT_EQ(stringFromStartCenterEnd(kWordCenter, true), QStringLiteral("Center"));
    EXPECT_EQ(startCenterEndFromString(QStringLiteral("Center"), true), kWordCenter);
}

TEST(LocalizedStrings, MenuWordsInEnglish)
{
    EXPECT_EQ(startCenterEndStrings(), (QStringList{"Start", "Center", "End"}));
    EXPECT_EQ(intervalCountStrings(), (QStringList{"Interval", "Count"}));
    EXPECT_EQ(&startCenterEndStrings(), &startCenterEndStrings());
}

TEST(LocalizedStrings, NothingColorMarker)
{
    EXPECT_EQ(nothingColorKey(QStringLiteral("Stroke")), QStringLiteral("Stroke__nothing__"));
    // An empty key stays empty and does not become the bare marker.
    EXPECT_TRUE(nothingColorKey(QString()).isEmpty());
    const struct {
        const char *key;
        const char *stripped;
    } cases[] = {
        {"Stroke__nothing__", "Stroke"},
        {"__nothing__", ""},  // not longer than the marker
        {"Stroke", ""},       // no marker
        {"", ""},
        {"X__nothing__", "X"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(keyWithoutNothingMarker(QString::fromLatin1(c.key)), QString::fromLatin1(c.stripped));
    }
}
