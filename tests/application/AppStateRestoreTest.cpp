/*
 * Checks how the delegate's settings get into the user defaults and back out, including old,
 * foreign and malformed values. They live in two dictionaries of a domain, the application states
 * and the panel states, mostly as text. A test fills these through one delegate or by hand, lets a
 * delegate restore them and compares its fields; what was really stored is read through a further
 * UserDefaults object. Delayed saves run on a fake scheduler that the test advances. The SVG
 * export options and the localisation are shared by the whole process, so the tests that change
 * them put them back.
 */
#include "application/AppDocumentSettingsDefaults.h"
#include "application/AppLaunchHosts.h"
#include "attributes/GridRefPositions.h"
#include "application/AppSettingNames.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVApiSettings.h"
#include "application/ApplicationStatics.h"
#include "application/CLVAppDelegate.h"
#include "foundation/LocalizedStrings.h"
#include "formats/svg/SvgExportOptions.h"
#include "model/document/CLVPanelStates.h"
#include "model/archive/CLVFontMap.h"
#include "model/graphic/GraphicTag.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velloran;
using velloran::test::FakeOneShotScheduler;

namespace {

QString restoreKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Numbers and flags are stored as text too, such as "42" or "YES".
PlistValue restoreText(const char *text)
{
    return PlistValue::string(QString::fromUtf8(text));
}

// A user-defaults domain of the test's own, its file removed first so that runs never meet.
class FreshDefaults {
public:
    explicit FreshDefaults(const char *domain)
    {
        QFile::remove(UserDefaults(QString::fromLatin1(domain)).filePath());
        defaults = std::make_unique<UserDefaults>(QString::fromLatin1(domain));
    }
    std::unique_ptr<UserDefaults> defaults;
};

// What a second process would read.
PlistDictionary storedDictionary(const UserDefaults &defaults, const char *key)
{
    // Reads through a new object, because the one passed in could answer from memory with a value
    // that was not stored.
    UserDefaults reread(defaults.domain());
    return reread.value(restoreKey(key)).toDictionary();
}

} // namespace

TEST(AppStateRestore, aRecordedStateRestoresInANewRunAndUnknownEntriesSurvive)
{
    FreshDefaults fresh("AppStateRoundTrip");
    {
        // The writer lives in its own block and is gone before the reader is made, so the reader
        // can learn the values just from the store.
        FakeOneShotScheduler scheduler;
        CLVAppDelegate writer(*fresh.defaults, scheduler);
        // Setting these fields stores nothing by itself; recordPersistentOpenDirectories below
        // writes them together.
        writer.fields().openPalettesFile = QStringLiteral("Studio");
        writer.fields().recentToolbars = {QStringLiteral("/a.json"), QStringLiteral("/b.json")};
        writer.fields().freezeToolbarsMenu = true;
        ASSERT_TRUE(writer.recordPersistentOpenDirectories());
        // This one sets the field and records it in a single call. 5 is 1 for comma plus 4 for
        // space.
        ASSERT_TRUE(writer.setAndUpdateTextTableSeparator(5));
        // The name goes into the store, not the number 3.
        ASSERT_TRUE(writer.recordAppState(PlistValue::string(nameFromArcReport(3, false)), restoreKey(kArcReportKey)));
        ASSERT_TRUE(writer.recordAppState(restoreText("PerpendicularCW"), restoreKey(kDistributeAlongOrientKey)));
        ASSERT_TRUE(writer.recordAppState(restoreText("Center Out Create"), restoreKey(kCircleAndSquareCreateKey)));
        ASSERT_TRUE(writer.recordAppState(restoreText("YES"), restoreKey(kAppFlowAroundKey)));
        ASSERT_TRUE(writer.recordAppState(restoreText("2027-03-04 05:06:07 +0600"),
                                          restoreKey(kNextWarnLibNoUndoDeleteDateKey)));
        ASSERT_TRUE(writer.recordAppState(restoreText("96 Pixels Per Inch"), restoreKey(kSVGPixelSizeKey)));
        ASSERT_TRUE(writer.recordAppState(restoreText("Disallowed"), restoreKey(kWindowTabbingModeKey)));
        ASSERT_TRUE(writer.recordAppState(PlistValue::string(nameFromGridRefPosition(GridRefPosition::TopRight, false)),
                                          restoreKey(kAppPinPositionKey)));
        // A setting of a subsystem this build lacks, and unknown names.
        ASSERT_TRUE(writer.recordAppState(restoreText("Sideways"), restoreKey(kDistributeAlongOrderKey)));
        // A name that exists, but among the arc reports; for a line report it is unknown.
        ASSERT_TRUE(writer.recordAppState(restoreText("Diameter"), restoreKey(kLineReportKey)));
        PlistDictionary quickKeys;
        quickKeys.insert(QStringLiteral("F1"), restoreText("Rectangle"));
        ASSERT_TRUE(writer.recordAppState(quickKeys, QStringLiteral("QuickKeys")));
    }

    UserDefaults reread(fresh.defaults->domain());
    FakeOneShotScheduler scheduler;
    CLVAppDelegate reader(reread, scheduler);
    // Set to 2 beforehand, so the 0 expected below must come from the unknown name "Diameter" and
    // not from a field that was left alone.
    reader.fields().lineReport = 2;
    reader.restoreAppStates();
    const AppDelegateFields &fields = reader.fields();
    EXPECT_EQ(fields.openPalettesFile, QStringLiteral("Studio"));
    EXPECT_EQ(fields.recentToolbars, (QStringList{QStringLiteral("/a.json"), QStringLiteral("/b.json")}));
    EXPECT_TRUE(fields.freezeToolbarsMenu);
    EXPECT_EQ(fields.textTableSeparator, 5);
    EXPECT_EQ(fields.arcReport, 3);
    EXPECT_EQ(fields.distributeAlongOrient, 2382);
    EXPECT_EQ(fields.circleAndSquareCreate, kCircleAndSquareCenterOutCreate);
    EXPECT_TRUE(fields.flowAround);
    // 05:06:07 on 4 March at six hours ahead of UTC is 23:06:07 on 3 March in UTC, so the date
    // changes as well.
    EXPECT_EQ(fields.nextWarnLibNoUndoDeleteDate, QDateTime(QDate(2027, 3, 3), QTime(23, 6, 7), Qt::UTC));
    EXPECT_EQ(fields.svgPixelSize, 2);
    // The SVG writer follows the choice: 96 pixels per inch are 0.75 points a pixel.
    EXPECT_DOUBLE_EQ(svgExportOptions().pixelScale, 0.75);
    // The restore has changed the options of the whole process; later tests should find the
    // defaults again.
    svgExportOptions() = SvgExportOptions();
    EXPECT_EQ(fields.windowTabbingMode, 2);
    EXPECT_EQ(fields.pinGridRefPosition, std::int32_t(GridRefPosition::TopRight));
    // "Sideways" is no known order, so the first one is taken.
    EXPECT_EQ(fields.distributeAlongOrder, 2478);
    EXPECT_EQ(fields.lineReport, 0);
    ASSERT_NE(reader.fontMapSet(), nullptr);

    // Recording anything keeps the entry nobody here understands.
    ASSERT_TRUE(reader.recordAppState(restoreText("NO"), restoreKey(kAppFlowAroundKey)));
    EXPECT_EQ(storedDictionary(reread, kApplicationStatesKey).value(u"QuickKeys").toDictionary().value(u"F1"),
              restoreText("Rectangle"));
}

TEST(AppStateRestore, theNamedSettingsRecordedInATranslatedProgramComeBackThere)
{
    // The process-wide statics settle from the main bundle first, as in the program.
    initApplicationStatics();
    // Remembered because the setting belongs to the whole process and is put back at the end.
    const bool wasLocalized = localizationEnabled();
    // A German table that translates "Median", "Center" and "Delta" (not "Length"), and the
    // distribute-along words "LeftRight" and "Parallel", so that matching the localised words
    // would miss those and fall back to the first choice.
    Bundle german(test::testDataPath(QStringLiteral("LocalizationBundle")));
    german.setPreferredLanguages({QStringLiteral("de")});
    // The process now points at a local object, so the bundle has to be taken out again before
    // this function ends.
    setLocalizationBundle(&german);
    setLocalizationEnabled(true);
    // Makes sure that the translation is really in force. If both names were the same, the rest of
    // the test would prove nothing.
    EXPECT_NE(nameFromArcReport(3, true), nameFromArcReport(3, false));

    struct Case {
        std::int32_t arcReport;
        std::int32_t lineReport;
        std::int32_t distributeOrder;
        std::int32_t distributeOrient;
    };
    // Together the cases cover translated and untranslated words. 2378 is also what an unknown
    // name gives, so for the orientation it is the 2379 of the first case that tells a restored
    // value from a fallback.
    for (const Case c : {Case{3, 1, 2479, 2379}, Case{1, 2, 2482, 2378}}) {
        FreshDefaults fresh("AppStateTranslatedReports");
        {
            FakeOneShotScheduler scheduler;
            CLVAppDelegate writer(*fresh.defaults, scheduler);
            // Goes through the settings object, which chooses the stored name itself while the
            // program is translated. The three values below are recorded under their untranslated
            // names directly.
            AppDocumentSettingsDefaults(writer).setArcReport(c.arcReport);
            ASSERT_TRUE(writer.recordAppState(PlistValue::string(nameFromLineReport(c.lineReport, false)),
                                              restoreKey(kLineReportKey)));
            ASSERT_TRUE(writer.recordAppState(PlistValue::string(nameFromDistrubuteAlongOrder(c.distributeOrder, false)),
                                              restoreKey(kDistributeAlongOrderKey)));
            ASSERT_TRUE(writer.recordAppState(PlistValue::string(nameFromDistrubuteAlongOrient(c.distributeOrient, false)),
                                              restoreKey(kDistributeAlongOrientKey)));
        }
        UserDefaults reread(fresh.defaults->domain());
        FakeOneShotScheduler scheduler;
        CLVAppDelegate reader(reread, scheduler);
        reader.restoreAppStates();
        EXPECT_EQ(reader.fields().arcReport, c.arcReport);
        EXPECT_EQ(reader.fields().lineReport, c.lineReport);
        EXPECT_EQ(reader.fields().distributeAlongOrder, c.distributeOrder);
        EXPECT_EQ(reader.fields().distributeAlongOrient, c.distributeOrient);
    }
    // Has to come before the German bundle goes out of scope.
    setLocalizationBundle(nullptr);
    setLocalizationEnabled(wasLocalized);
}

// The font map set the states name is read when first asked for, not at the restore: a run that
// reads no foreign drawing reads no set file.
TEST(AppStateRestore, theFontMapSetIsReadWhenFirstAskedFor)
{
    FreshDefaults fresh("AppStateFontMapSet");
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(*fresh.defaults, scheduler);
    ASSERT_TRUE(delegate.recordAppState(restoreText("Plans"), restoreKey(kAppFontMapSetNameKey)));
    delegate.restoreAppStates();
    // Clears out set files of earlier runs, so that the file written below is the one that can be
    // found.
    QDir(fontMapsFolderPath()).removeRecursively();
    CLVFontMapSet written;
    written.setNameFontMapSet(QStringLiteral("Plans"));
    // Gives the set some content. An empty set that was merely named "Plans" would then fail the
    // comparison below.
    written.recordUnmappedFont(QStringLiteral("Foo Sans"), FileTypeCode::SVG, FontMapDirection::Import);
    ASSERT_TRUE(writeFontMapSetFile(written)); // after the restore
    const std::shared_ptr<CLVFontMapSet> set = delegate.fontMapSet();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->nameFontMapSet(), QStringLiteral("Plans"));
    EXPECT_EQ(set->fontMapSet(), written.fontMapSet());
    // The second request gives back the same object, so changes made to the set are seen by
    // whoever asks later.
    EXPECT_EQ(delegate.fontMapSet(), set); // read once
    // The folder is not part of the test's own defaults domain and has to be cleaned up
    // separately.
    QDir(fontMapsFolderPath()).removeRecursively();
}

// A recorded set name that could name a file outside the set folder is refused: the Default set
// is taken, and the delegate's own alerts say so.
TEST(AppStateRestore, aRefusedFontMapSetNameIsToldToTheDelegatesAlerts)
{
    // Counts the alerts. It is declared before the delegate, which is given its address, and so
    // outlives it.
    struct Alerts final : FontMapAlertPresenter {
        void presentFontMapError(const CLVError &) override { ++shown; }
        int shown = 0;
    } alerts;
    FreshDefaults fresh("AppStateRefusedFontMapSet");
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(*fresh.defaults, scheduler, AppDelegateServices{CLVAPIKeychain(), &alerts});
    // Recording accepts the name as it is; the refusal comes when the states are restored.
    ASSERT_TRUE(delegate.recordAppState(restoreText("../Plans"), restoreKey(kAppFontMapSetNameKey)));
    delegate.restoreAppStates();
    // The count is checked before the set is asked for: the name is judged at the restore, even
    // though a set file is read later.
    EXPECT_EQ(alerts.shown, 1);
    const std::shared_ptr<CLVFontMapSet> set = delegate.fontMapSet();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->nameFontMapSet(), QStringLiteral("Default"));
}

// The text import's restore reads what the whole restore reads of the text combining and the
// font map set, from every kind of stored states, and leaves the rest at its defaults.
TEST(AppStateRestore, theTextImportRestoreReadsTheImportsStatesAsTheWholeRestore)
{
    // A null pointer means that the entry is left out altogether, which is a different case from a
    // stored "NO".
    struct Row {
        const char *name;
        bool storeStates;
        const char *combine;
        const char *setName;
    };
    const Row rows[] = {
        {"no stored states", false, nullptr, nullptr},
        {"states without either", true, nullptr, nullptr},
        {"combining off, a set named", true, "NO", "Plans"},
        {"combining on", true, "YES", nullptr},
        {"a refused set name", true, nullptr, "../Plans"},
    };
    struct Alerts final : FontMapAlertPresenter {
        // Each of the two delegates below gets a counter of its own, so the numbers of alerts can
        // be compared.
        void presentFontMapError(const CLVError &) override { ++shown; }
        int shown = 0;
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FreshDefaults fresh("AppStateTextImport");
        // Storing no dictionary at all and storing one without the two entries are separate cases.
        if (row.storeStates) {
            PlistDictionary states;
            // An entry the text import has no use for, so that the dictionary is not empty in the
            // rows without the other two.
            states.insert(restoreKey(kLineReportKey), restoreText("None"));
            if (row.combine)
                states.insert(restoreKey(kAutoCombineTextKey), restoreText(row.combine));
            if (row.setName)
                states.insert(restoreKey(kAppFontMapSetNameKey), restoreText(row.setName));
            fresh.defaults->setValue(restoreKey(kApplicationStatesKey), states);
        }
        FakeOneShotScheduler scheduler;
        Alerts wholeAlerts, importAlerts;
        CLVAppDelegate whole(*fresh.defaults, scheduler, AppDelegateServices{CLVAPIKeychain(), &wholeAlerts});
        CLVAppDelegate import(*fresh.defaults, scheduler, AppDelegateServices{CLVAPIKeychain(), &importAlerts});
        // Both from the same value, the default's opposite, which a state not stored leaves.
        whole.fields().autoCombineText = !whole.fields().autoCombineText;
        import.fields().autoCombineText = whole.fields().autoCombineText;
        whole.restoreAppStates();
        import.restoreTextImportStates();
        // No fixed values are expected here. The whole restore is the measure, and the shorter one
        // has to agree with it in every row, the number of alerts included.
        EXPECT_EQ(import.fields().autoCombineText, whole.fields().autoCombineText);
        EXPECT_EQ(import.fontMapSet()->nameFontMapSet(), whole.fontMapSet()->nameFontMapSet());
        EXPECT_EQ(importAlerts.shown, wholeAlerts.shown);
    }
}

TEST(AppStateRestore, withoutOpenPalettesInfoTheFoldersAreHomeAndTheFilesNumberedOne)
{
    FreshDefaults fresh("AppStateNoPalettesInfo");
    // The states exist but are empty, so the entry with the folders and file names is missing
    // while the dictionary is there.
    fresh.defaults->setValue(restoreKey(kApplicationStatesKey), PlistDictionary());
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(*fresh.defaults, scheduler);
    delegate.restoreAppStates();
    EXPECT_EQ(delegate.fields().openLibraryDirectory, QDir::homePath());
    EXPECT_EQ(delegate.fields().exportUserToolsDirectory, QDir::homePath());
    EXPECT_EQ(delegate.fields().openToolbarsDirectory, QDir::homePath());
    EXPECT_EQ(delegate.fields().openPalettesFile, QStringLiteral("Palettes_1"));
    EXPECT_EQ(delegate.fields().openBrushesFile, QStringLiteral("Brushes_1"));
}

TEST(AppStateRestore, hostileStoredValuesLeaveTheSettingsAsTheyWere)
{
    FreshDefaults fresh("AppStateHostile");
    PlistDictionary states;
    // A report is stored by name, so the bare number 3 is not taken for "Median", although 3 is
    // its code.
    states.insert(restoreKey(kArcReportKey), PlistValue::integer(3));
    // Larger than a 64-bit number can hold. The separator stays at 2 and does not become some
    // wrapped or cut-off value.
    states.insert(restoreKey(kTextTableSeparatorKey), restoreText("99999999999999999999"));
    states.insert(restoreKey(kToolTipDelayKey), restoreText("-4"));
    // The whole text has to be a number: it is not read as 12, and the limit stays at 8.
    states.insert(restoreKey(kRecentFilletMenuLimitCountKey), restoreText("12abc"));
    states.insert(restoreKey(kAppTabsOnScreenKey), PlistValue::boolean(true));
    states.insert(restoreKey(kFilletRadiiKey), restoreText("not a list"));
    states.insert(restoreKey(kNextWarnLibNoUndoDeleteDateKey), PlistValue::integer(20270304));
    PlistDictionary info;
    // Would fit into 32 unsigned bits, but is not taken either; the count is 5 afterwards.
    info.insert(restoreKey(kNRecentToolbarsKey), restoreText("4000000000"));
    // One good and one bad item: the number is dropped and the path is kept, so a bad item does
    // not cost the user the whole list.
    PlistArray mixed;
    mixed.append(restoreText("/kept.json"));
    mixed.append(PlistValue::integer(7));
    info.insert(restoreKey(kRecentToolbarsKey), mixed);
    info.insert(restoreKey(kOpenPalettesFileKey), PlistValue::integer(1));
    states.insert(restoreKey(kOpenPalettesInfoKey), info);
    fresh.defaults->setValue(restoreKey(kApplicationStatesKey), states);
    PlistDictionary panelStates;
    // 2 to the power of 32, one more than 32 bits can hold. Cut down to 32 bits it would become 0;
    // instead the counter begins at its first tag.
    panelStates.insert(restoreKey(kNextGraphicIDKey), restoreText("4294967296"));
    // A negative count is dropped, so the present launch counts as the first and the field becomes
    // 1.
    panelStates.insert(restoreKey(kNLaunchesKey), restoreText("-3"));
    panelStates.insert(QStringLiteral("SnapVertices"), PlistValue::real(1.5));
    fresh.defaults->setValue(restoreKey(kPanelStatesKey), panelStates);

    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(*fresh.defaults, scheduler);
    delegate.restoreAppStates();
    // Reads the second dictionary; restoreAppStates above does not stand in for it.
    delegate.restorePanelStates();
    const AppDelegateFields &fields = delegate.fields();
    EXPECT_EQ(fields.arcReport, 0);
    EXPECT_EQ(fields.textTableSeparator, 2);
    EXPECT_EQ(fields.toolTipDelay, 0u);
    EXPECT_EQ(fields.recentFilletMenuLimitCount, 8u);
    EXPECT_FALSE(fields.tabsOnScreen);
    EXPECT_FALSE(fields.filletHistory.has_value());
    EXPECT_FALSE(fields.nextWarnLibNoUndoDeleteDate.has_value());
    EXPECT_EQ(fields.nRecentToolbars, 5u);
    EXPECT_EQ(fields.recentToolbars, QStringList{QStringLiteral("/kept.json")});
    EXPECT_EQ(fields.openPalettesFile, QStringLiteral("Palettes_1"));
    EXPECT_EQ(graphicTagCounter(), CLVAppDelegate::kFirstGraphicTag);
    EXPECT_EQ(fields.nLaunches, 1u);
    EXPECT_FALSE(fields.snapVertices);
}

TEST(AppStateRestore, thePanelStatesGiveTheTagCounterAndOneMoreLaunchSavedHalfASecondLater)
{
    FreshDefaults fresh("AppStatePanelStates");
    PlistDictionary panelStates;
    // A stored 0 is not taken as the next tag: the counter comes out at 0x43578F01.
    panelStates.insert(restoreKey(kNextGraphicIDKey), restoreText("0"));
    panelStates.insert(restoreKey(kNLaunchesKey), restoreText("41"));
    panelStates.insert(restoreKey(kNGraphicsCreatedKey), restoreText("7"));
    panelStates.insert(QStringLiteral("SnapDrawing"), restoreText("YES"));
    // An entry this program does not know, to be found again after the save.
    panelStates.insert(QStringLiteral("FutureSetting"), restoreText("kept"));
    fresh.defaults->setValue(restoreKey(kPanelStatesKey), panelStates);
    PlistDictionary states;
    // Stored among the application states and not the panel states. restorePanelStates still picks
    // it up, as the test calls nothing else before it looks at dragSelect.
    states.insert(restoreKey(kDragSelectKey), restoreText("2"));
    fresh.defaults->setValue(restoreKey(kApplicationStatesKey), states);

    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(*fresh.defaults, scheduler);
    delegate.restorePanelStates();
    EXPECT_EQ(graphicTagCounter(), 0x43578F01u);
    // The stored 41 plus this launch.
    EXPECT_EQ(delegate.fields().nLaunches, 42u);
    EXPECT_EQ(nGraphicsCreated(), 7);
    EXPECT_EQ(delegate.fields().dragSelect, 2);
    EXPECT_TRUE(delegate.fields().snapDrawing);

    // The new count is held in memory at first. The stored one is still the old one at 0.49
    // seconds and is replaced at 0.5.
    scheduler.advanceTo(0.49);
    EXPECT_NE(storedDictionary(*fresh.defaults, kPanelStatesKey).value(restoreKey(kNLaunchesKey)), restoreText("42"));
    scheduler.advanceTo(0.5);
    const PlistDictionary saved = storedDictionary(*fresh.defaults, kPanelStatesKey);
    EXPECT_EQ(saved.value(restoreKey(kNLaunchesKey)), restoreText("42"));
    EXPECT_EQ(saved.value(u"FutureSetting"), restoreText("kept"));
}

// The launch count stops at 0x3FFFFFFF, whatever larger number a record holds.
TEST(AppStateRestore, theLaunchCountStopsGrowingAtItsCeiling)
{
    // 1073741823 is 0x3FFFFFFF. One below it still grows by one, the ceiling itself stays, and
    // 5000000000 is neither raised nor cut down to the ceiling. That last number also needs a
    // field wider than 32 bits.
    const std::pair<const char *, std::uint64_t> cases[] = {
        {"1073741822", 1073741823u}, {"1073741823", 1073741823u}, {"5000000000", 5000000000u}, {"0", 1u}};
    for (const auto &[stored, expected] : cases) {
        FreshDefaults fresh("AppStateLaunchCeiling");
        PlistDictionary panelStates;
        panelStates.insert(restoreKey(kNLaunchesKey), restoreText(stored));
        fresh.defaults->setValue(restoreKey(kPanelStatesKey), panelStates);
        FakeOneShotScheduler scheduler;
        CLVAppDelegate delegate(*fresh.defaults, scheduler);
        delegate.restorePanelStates();
        EXPECT_EQ(delegate.fields().nLaunches, expected) << stored;
    }
    // Without a stored record the count starts at 0, so three steps make 3.
    CLVPanelStates states;
    for (int i = 0; i < 3; ++i)
        states.bumpNLaunches();
    EXPECT_EQ(states.nLaunches(), 3u);
}

TEST(AppStateRestore, windowClosesWithinAFractionOfASecondRecordThePaletteStatesOnce)
{
    FreshDefaults fresh("AppStatePanelRecording");
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(*fresh.defaults, scheduler);
    // Gives the record a value that can be recognised later, stored as "NO".
    delegate.fields().softSnap = false;
    // The windows close at 0, 0.05, 0.1, 0.15 and 0.2 seconds. All five share one pending timer
    // instead of starting one each.
    for (int close = 0; close < 5; ++close) {
        scheduler.advanceTo(close * 0.05);
        delegate.checkClosingWindow();
    }
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    // Still nothing stored at 0.2 seconds: a close just asks for a record to be made a little
    // later.
    EXPECT_FALSE(QFile::exists(fresh.defaults->filePath()));
    scheduler.advanceTo(0.3);
    EXPECT_FALSE(delegate.recordPanelStatesPending());
    EXPECT_EQ(storedDictionary(*fresh.defaults, kPanelStatesKey).value(u"SoftSnap"), restoreText("NO"));

    // Held off while the launch restores them.
    delegate.fields().holdOffRecordPanelStates = true;
    // While the hold-off flag is set, the request is dropped at once and no timer is started, so
    // half-restored states cannot overwrite the stored ones.
    delegate.recordPanelStates();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(AppStateRestore, toolTipDelayIsPostedInMillisecondsOnlyAboveOneSecond)
{
    FreshDefaults fresh("AppStateToolTips");
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(*fresh.defaults, scheduler);
    delegate.fields().toolTipDelay = 3;
    ASSERT_TRUE(delegate.postToolTipDelay());
    // 3 seconds become 3 × 1000 = 3000, stored as a number and not as text.
    EXPECT_EQ(UserDefaults(fresh.defaults->domain()).value(restoreKey(kInitialToolTipDelayKey)), PlistValue::integer(3000));
    delegate.fields().toolTipDelay = 1;
    ASSERT_TRUE(delegate.postToolTipDelay());
    // At 1 second the entry is taken away, including the 3000 posted just before, and not set to
    // 1000.
    EXPECT_TRUE(UserDefaults(fresh.defaults->domain()).value(restoreKey(kInitialToolTipDelayKey)).isNone());
}

namespace {

// Counts how often the server is told to take over its settings; stopping leaves no trace.
class CountingServerHost final : public AutomationServerHost {
public:
    void applyHTTPServerSettings() override { ++applied; }
    void stopHTTPServer() override {}
    int applied = 0;
};

} // namespace

TEST(AppStateRestore, automationSettingsAreRecordedWhenNewAndTheServerFollowsThemEveryTime)
{
    FreshDefaults fresh("AppStateApiSettings");
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(*fresh.defaults, scheduler);
    CountingServerHost server;
    PlistDictionary stored;
    stored.insert(QString::fromLatin1(kApiHTTPServerOnKey), restoreText("YES"));
    auto settings = std::make_shared<const CLV_API_Settings>(stored);
    ASSERT_TRUE(delegate.loadAPISettings(settings, &server));
    // Compares the pointers: the delegate shares the settings object it was given and makes no
    // copy.
    EXPECT_EQ(delegate.apiSettings(), settings);
    EXPECT_FALSE(storedDictionary(*fresh.defaults, kApplicationStatesKey).value(restoreKey(kApiSettingsKey)).toDictionary().isEmpty());

    // The same settings again: nothing recorded, the server still told.
    ASSERT_TRUE(delegate.recordAppState(restoreText("marker"), restoreKey(kApiSettingsKey)));
    ASSERT_TRUE(delegate.loadAPISettings(settings, &server));
    EXPECT_EQ(storedDictionary(*fresh.defaults, kApplicationStatesKey).value(restoreKey(kApiSettingsKey)), restoreText("marker"));
    EXPECT_EQ(server.applied, 2);

    // Factory settings have no entries: the key goes.
    ASSERT_TRUE(delegate.loadAPISettings(std::make_shared<const CLV_API_Settings>(), &server));
    EXPECT_FALSE(storedDictionary(*fresh.defaults, kApplicationStatesKey).contains(restoreKey(kApiSettingsKey)));
}

TEST(AppStateRestore, masterPropertiesAreRecordedOnlyWithEntries)
{
    FreshDefaults fresh("AppStateMasterProperties");
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(*fresh.defaults, scheduler);
    PlistDictionary properties;
    properties.insert(QStringLiteral("TitleProperty"), restoreText("Plan"));
    // Keeps the properties in the delegate and records them in the same call, as the two checks
    // below show.
    ASSERT_TRUE(delegate.setPropertiesDefault(properties));
    ASSERT_TRUE(delegate.propertiesDefault());
    EXPECT_EQ(delegate.propertiesDefault()->value(u"TitleProperty"), restoreText("Plan"));
    EXPECT_EQ(storedDictionary(*fresh.defaults, kApplicationStatesKey).value(restoreKey(kMasterDocumentPropertiesKey)),
              PlistValue(properties));
    // An empty dictionary means that there are no master properties. The default, the object made
    // from it and the stored entry all have to go, or the next launch would bring the old title
    // back.
    ASSERT_TRUE(delegate.setPropertiesDefault({}));
    EXPECT_FALSE(delegate.propertiesDefault());
    EXPECT_EQ(delegate.masterProperties(), nullptr);
    EXPECT_FALSE(storedDictionary(*fresh.defaults, kApplicationStatesKey).contains(restoreKey(kMasterDocumentPropertiesKey)));
}
