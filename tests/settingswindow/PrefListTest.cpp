// The named sets of defaults in the user defaults: groups by the "_set" ending, one entry per
// group and palette, the two pop-ups, deleting, and damaged stored forms.
#include "platform/UserDefaults.h"
#include "ui/preferences/CLVPrefList.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Both hooks empty the standard defaults, which the whole process shares, so each test starts with
// no sets and leaves none behind. The list works on that same object: a test can write raw values
// through defaults and read them back through list, or the other way round.
class PrefList : public ::testing::Test {
protected:
    void SetUp() override { defaults.removeAllValues(); }
    void TearDown() override { defaults.removeAllValues(); }

    // A palette's stored form cut down to one number. The different widths tell entries apart, so
    // a check can say which of several adds was kept.
    static PlistDictionary form(double width)
    {
        PlistDictionary dictionary;
        dictionary.insert(QStringLiteral("LineWidth"), PlistValue::real(width));
        return dictionary;
    }
    // Reads the stored array directly rather than through the list, so that the checks cover the
    // layout in the defaults and not only what the list reports.
    [[nodiscard]] PlistArray entries() const { return defaults.value(QString::fromLatin1(kPrefSetsArrayKey)).toArray(); }
    // Gives the name as stored, with its "_set" ending, not the group's title. The index must be
    // below entries().count().
    [[nodiscard]] QString nameAt(Index i) const
    {
        return entries().at(i).toDictionary().value(QString::fromLatin1(kPrefSetNameKey)).toString();
    }

    // Must stay declared before list, whose initialiser uses it: members are built in the order of
    // their declaration.
    UserDefaults &defaults = UserDefaults::standard();
    CLVPrefList list{defaults};
};

TEST_F(PrefList, noGroupShowsNoneAndActionsDoNothing)
{
    EXPECT_EQ(list.setsMenu().titles, QStringList{prefSetsNoneTitle()});
    EXPECT_EQ(list.classesMenu().titles, QStringList{prefSetsNoneTitle()});
    list.deleteDefaultGroup(QStringLiteral("Print"));
    list.deleteFromSetTarget(QStringLiteral("Style"));
    // The title for "none" is a placeholder and not a group, so choosing it must not write a
    // selection. Both keys have to stay absent, not merely empty.
    list.selectSet(prefSetsNoneTitle());
    EXPECT_TRUE(defaults.value(QString::fromLatin1(kPrefSetsArrayKey)).isNone());
    EXPECT_TRUE(defaults.value(QString::fromLatin1(kPrefSetsSelectionsKey)).isNone());
    EXPECT_FALSE(list.chosenGroupEntry(QStringLiteral("CLVGraphicStyle")));
}

TEST_F(PrefList, printSetHoldsOneEntryPerPaletteTheNewestLast)
{
    list.addEntry(QStringLiteral("Print"), QStringLiteral("CLVGraphicStyle"), form(1));
    list.addEntry(QStringLiteral("Print"), QStringLiteral("CLVHatch"), form(2));
    // Same group and class as the first add, so the old entry goes and the new one is put at the
    // end. The array runs Style, then Style and Hatch, then Hatch and Style: two entries, with
    // form(3) at index 1.
    list.addEntry(QStringLiteral("Print"), QStringLiteral("CLVGraphicStyle"), form(3));
    ASSERT_EQ(entries().count(), 2);
    EXPECT_EQ(nameAt(0), QStringLiteral("Print_set"));
    EXPECT_EQ(entries().at(1).toDictionary().value(QString::fromLatin1(kPrefSetClassKey)).toString(), QStringLiteral("CLVGraphicStyle"));
    EXPECT_EQ(list.setsMenu().titles, QStringList{QStringLiteral("Print")});
    EXPECT_EQ(list.selectedSet(), QStringLiteral("Print")) << "the first group becomes the chosen one";
    // The pop-up follows the stored order and shows the palettes' titles, not the class names kept
    // in the entries.
    EXPECT_EQ(list.classesMenu().titles, (QStringList{QStringLiteral("Hatch"), QStringLiteral("Style")}));
    EXPECT_EQ(list.chosenGroupEntry(QStringLiteral("CLVGraphicStyle")), form(3));
}

TEST_F(PrefList, aGroupNameEndingInSetKeepsItsOwnEnding)
{
    list.addEntry(QStringLiteral("Draft_set"), QStringLiteral("CLVGraphicStyle"), form(1));
    // The ending is added even to a name that already has it, and reading takes off just one.
    // "Draft_set" is stored as "Draft_set_set" and comes back as "Draft_set".
    EXPECT_EQ(nameAt(0), QStringLiteral("Draft_set_set"));
    EXPECT_EQ(list.namesOfPreferenceSets(), QStringList{QStringLiteral("Draft_set")});
    // Names that belong to no group: the ending alone, another letter case, none at all.
    struct Case {
        const char *name;
        // No value means that the name belongs to no group. At least one character must be left
        // before the ending: "__set" leaves "_", while "_set" leaves nothing.
        std::optional<QString> group;
    } cases[] = {{"_set", std::nullopt}, {"Print_SET", std::nullopt}, {"Print", std::nullopt},
                 {"a_set", QStringLiteral("a")}, {"__set", QStringLiteral("_")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prefSetGroupOfName(QString::fromLatin1(c.name)), c.group);
    }
}

TEST_F(PrefList, removingTheLastPaletteRemovesTheGroupAndTheLastGroupTheKeys)
{
    list.addEntry(QStringLiteral("Print"), QStringLiteral("CLVGraphicStyle"), form(1));
    list.addEntry(QStringLiteral("Screen"), QStringLiteral("CLVHatch"), form(2));
    list.selectSet(QStringLiteral("Print"));
    // Takes a palette's title and works on the chosen group, which is why Print is selected first.
    // Style is Print's one entry, so the group goes with it.
    list.deleteFromSetTarget(QStringLiteral("Style"));
    EXPECT_EQ(list.namesOfPreferenceSets(), QStringList{QStringLiteral("Screen")});
    EXPECT_EQ(list.setsMenu().selected, QStringLiteral("Screen")) << "a chosen group that is gone gives way to the first";
    list.deleteDefaultGroup(QStringLiteral("Screen"));
    EXPECT_TRUE(defaults.value(QString::fromLatin1(kPrefSetsArrayKey)).isNone());
    EXPECT_TRUE(defaults.value(QString::fromLatin1(kPrefSetsSelectionsKey)).isNone());
}

TEST_F(PrefList, damagedStoredFormsReadWithDefaultsAndForeignEntriesStay)
{
    defaults.setValue(QString::fromLatin1(kPrefSetsArrayKey), PlistValue::string(QStringLiteral("junk")));
    defaults.setValue(QString::fromLatin1(kPrefSetsSelectionsKey), PlistValue::real(std::nan("")));
    EXPECT_EQ(list.setsMenu().titles, QStringList{prefSetsNoneTitle()});
    PlistArray odd;
    odd.append(PlistValue::integer(5));
    PlistDictionary nameless;
    nameless.insert(QString::fromLatin1(kPrefSetClassKey), PlistValue::string(QStringLiteral("CLVGraphicStyle")));
    odd.append(PlistValue(nameless));
    PlistDictionary unknownClass;
    unknownClass.insert(QString::fromLatin1(kPrefSetNameKey), PlistValue::string(QStringLiteral("Old_set")));
    unknownClass.insert(QString::fromLatin1(kPrefSetClassKey), PlistValue::string(QStringLiteral("CLVGone")));
    odd.append(PlistValue(unknownClass));
    defaults.setValue(QString::fromLatin1(kPrefSetsArrayKey), PlistValue(odd));
    // The name alone makes a group, so "Old" is listed although its class is unknown. The number 5
    // and the dictionary without a name make none.
    EXPECT_EQ(list.setsMenu().titles, QStringList{QStringLiteral("Old")});
    EXPECT_TRUE(list.classesMenu().titles.isEmpty()) << "a class no palette has shows in no pop-up";
    list.addEntry(QStringLiteral("Print"), QStringLiteral("CLVGraphicStyle"), form(1));
    // The three odd entries and the new one: adding rewrites the array without dropping what the
    // list cannot read.
    EXPECT_EQ(entries().count(), 4) << "entries of no group, and of other kinds, are kept";
}

} // namespace
} // namespace velloran
