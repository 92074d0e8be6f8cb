// The application's master record of toolbar choices: found by prefix, recorded exactly, stored
// in the application state and restored only in the pairs' shape.
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/panels/toolbar/ToolbarButtonPairs.h"
#include "ui/toolbar/files/AppToolbarButtonPairs.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

PlistArray masterPairArray(std::initializer_list<std::pair<const char *, QStringList>> pairs)
{
    PlistArray array;
    for (const auto &[master, selection] : pairs) {
        array.append(PlistValue::string(QString::fromLatin1(master)));
        PlistArray chosen;
        for (const QString &entry : selection)
            chosen.append(PlistValue::string(entry));
        array.append(chosen);
    }
    return array;
}

class AppToolbarButtonPairsRecord : public ::testing::Test {
protected:
    UserDefaults defaults{QStringLiteral("AppToolbarButtonPairsTest")};
    bool stateForgotten = [this] {
        defaults.removeValue(QLatin1String(kApplicationStatesKey));
        return true;
    }();
    test::FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate{defaults, scheduler};
    AppToolbarButtonPairs record{delegate};
};

TEST_F(AppToolbarButtonPairsRecord, aBareIdentifierFindsItsNumberedPairButRecordsOneOfItsOwn)
{
    EXPECT_FALSE(record.selectedToolBarIdentifiersForToolBarItem(QStringLiteral("Pick")));
    record.recordSelectedIdentifier({QStringLiteral("red")}, QStringLiteral("Pick_0"));
    record.recordSelectedIdentifier({QStringLiteral("solid")}, QStringLiteral("Line_0"));
    EXPECT_EQ(record.selectedToolBarIdentifiersForToolBarItem(QStringLiteral("Pick")), QStringList{"red"});
    EXPECT_EQ(record.selectedToolBarIdentifiersForToolBarItem(QStringLiteral("Line_0")), QStringList{"solid"});
    // The identifier must be the stored one's beginning, not the other way round.
    EXPECT_FALSE(record.selectedToolBarIdentifiersForToolBarItem(QStringLiteral("Pick_00")));

    record.recordSelectedIdentifier({QStringLiteral("blue")}, QStringLiteral("Pick"));
    record.recordSelectedIdentifier({QStringLiteral("green")}, QStringLiteral("Pick_0"));
    const PlistArray expected = masterPairArray({{"Pick_0", {"green"}}, {"Line_0", {"solid"}}, {"Pick", {"blue"}}});
    EXPECT_EQ(record.pairs(), expected);
    // The first pair that fits answers.
    EXPECT_EQ(record.selectedToolBarIdentifiersForToolBarItem(QStringLiteral("Pick")), QStringList{"green"});
    EXPECT_EQ(delegate.appStateObjectForKey(QString::fromLatin1(kToolbarButtonPairsKey)), PlistValue(expected));

    // With no drawing open a new window gets a copy of the record.
    EXPECT_EQ(record.toolbarSelectedButtonPairs({}), expected);
}

TEST_F(AppToolbarButtonPairsRecord, lookupsReadOnlyWholePairs)
{
    PlistArray odd;
    odd.append(PlistValue::string(QStringLiteral("Pick_0")));
    EXPECT_FALSE(selectedToolbarIdentifiersWithPairArray(odd, QStringLiteral("Pick")));
    odd.append(PlistValue::string(QStringLiteral("red")));
    odd.append(PlistValue::string(QStringLiteral("Pick_1")));
    // A lone string is read as a one-entry choice; a master that is no string is passed over.
    EXPECT_EQ(selectedToolbarIdentifiersWithPairArray(odd, QStringLiteral("Pick")), QStringList{"red"});
    PlistArray numbered;
    numbered.append(PlistValue::integer(3));
    numbered.append(PlistValue::string(QStringLiteral("x")));
    EXPECT_FALSE(selectedToolbarIdentifiersWithPairArray(numbered, QString()));
}

TEST_F(AppToolbarButtonPairsRecord, theLaunchRestoreTakesOnlyTheShapeOfPairs)
{
    const PlistArray stored = masterPairArray({{"Pick_0", {"red", "dark"}}});
    delegate.recordAppState(stored, QLatin1String(kToolbarButtonPairsKey));
    record.restoreFromAppState();
    EXPECT_EQ(record.pairs(), stored);

    PlistArray misshapen = stored;
    misshapen.append(PlistValue::string(QStringLiteral("Line_0")));
    delegate.recordAppState(misshapen, QLatin1String(kToolbarButtonPairsKey));
    record.restoreFromAppState();
    EXPECT_FALSE(delegate.fields().toolbarSelectedButtonPairs.has_value());
}

} // namespace
} // namespace velloran
