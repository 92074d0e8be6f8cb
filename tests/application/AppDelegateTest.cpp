/*
 * Checks the application delegate against a real settings store: state is recorded through one
 * delegate, then read back through a second UserDefaults or a second delegate to prove that it was
 * kept. Other tests put hand-built dictionaries in the store before the delegate is constructed,
 * because its constructor reads them. Each test uses a settings domain of its own, so that entries
 * do not mix between tests. The clipboard and the undo panel are reached through host interfaces,
 * which a recording fake fills in here. The API settings are also tested alone, as a conversion
 * from and to a dictionary.
 */
#include "application/AppDelegateHosts.h"
#include "application/AppDocumentSettingsDefaults.h"
#include "application/ApplicationFactoryDefaults.h"
#include "application/ApplicationSettingsObjects.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVApiSettings.h"
#include "application/CLVAppDelegate.h"
#include "model/graphic/GraphicTag.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/properties/CLVProperties.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace velloran;
using velloran::test::FakeOneShotScheduler;

namespace {

// Expected values are built as strings because the states hold flags and numbers as text, such as
// "YES" and "8080".
PlistValue appStateText(const char *text)
{
    return PlistValue::string(QString::fromUtf8(text));
}

// The settings as the file holds them, read by a second instance that registers nothing.
PlistDictionary storedAppStates(const QString &domain)
{
    UserDefaults reread(domain);
    return reread.value(QString::fromLatin1(kApplicationStatesKey)).toDictionary();
}

// Points the settings folder elsewhere for one test.
class ScopedConfigHome {
public:
    // The old value is saved in the initialiser, before the body overwrites the variable. The
    // environment belongs to the whole process, so the change reaches all code that runs while the
    // object lives.
    explicit ScopedConfigHome(const QString &path) : saved_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", path.toLocal8Bit());
    }
    ~ScopedConfigHome() { qputenv("XDG_CONFIG_HOME", saved_); }

private:
    QByteArray saved_;
};

// Collects the warnings logged while it lives.
class WarningCollector {
public:
    // Qt keeps one message handler per process. The previous one is kept so that the destructor
    // can put it back.
    WarningCollector() { previous_ = qInstallMessageHandler(&WarningCollector::collect); }
    ~WarningCollector() { qInstallMessageHandler(previous_); }
    // The handler is a plain function with no object to write to, so the list is static. It
    // therefore outlives the collector and can be read after the collector is gone, but it also
    // keeps old entries until a test clears it.
    static QStringList &warnings()
    {
        static QStringList list;
        return list;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // Messages of other levels are dropped, and nothing is passed on to the previous handler.
        if (type == QtWarningMsg)
            warnings().append(message);
    }
    QtMessageHandler previous_ = nullptr;
};

// Plays both hosts at once. The type lists are fixed, while the members at the end are set by a
// test or record what the delegate asked for.
class FakeAppHosts final : public AppClipboardHost, public AppWindowsHost {
public:
    QStringList canvasPasteboardTypes() const override
    {
        return {QStringLiteral("application/x-velloran-layers"), QStringLiteral("application/x-velloran-copy"),
                QStringLiteral("application/x-velloran-copy-json")};
    }
    QString bezierPathDragType() const override { return QStringLiteral("application/x-velloran-bezier"); }
    // text/plain is offered here and again in applicationTextTypes, which gives the delegate a
    // duplicate to remove.
    QStringList preferencePasteTypes() const override { return {QStringLiteral("text/plain")}; }
    QStringList applicationTextTypes() const override
    {
        return {QStringLiteral("text/plain"), QStringLiteral("text/html")};
    }
    QStringList clipboardOfferedTypes() const override { return offered; }
    void newDrawingFromClipboard() override { ++newDrawings; }

    // Reports the flag that the show and close calls change, so a delegate that asks first sees
    // the result of its own last call.
    bool undoPanelVisible() const override { return undoPanelShown; }
    void showUndoPanel() override { undoPanelShown = true; }
    void closeUndoPanel() override { undoPanelShown = false; }
    bool aboutWindowVisible() const override { return false; }
    void loadAboutInfo() override {}

    QStringList offered;
    int newDrawings = 0;
    bool undoPanelShown = false;
};

} // namespace

// Factory values are only registered at first: they can be read but are not in the file. The first
// recorded state writes the whole set, and recording none takes a single key out again.
TEST(AppDelegate, FactoryDefaultsAreRegisteredAndStoredWithTheFirstRecord)
{
    UserDefaults defaults(QStringLiteral("AppDelegateFactoryTest"));
    registerApplicationFactoryDefaults(defaults);
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);

    // Visible before anything is stored, and nothing written yet.
    EXPECT_EQ(delegate.appStateObjectForKey(QString::fromLatin1(kAutoCombineTextKey)), appStateText("YES"));
    EXPECT_EQ(delegate.appStateObjectForKey(QString::fromLatin1(kLayersDrawerEdgePreferenceKey)), appStateText("Auto"));
    EXPECT_TRUE(delegate.appStateObjectForKey(u"NoSuchState.Calvorn").isNone());
    // This has to be checked before the first recordAppState, which creates the file.
    EXPECT_FALSE(QFile::exists(defaults.filePath()));

    QString error;
    ASSERT_TRUE(delegate.recordAppState(appStateText("NO"), QString::fromLatin1(kCheckGrammarKey), &error)) << qPrintable(error);
    const PlistDictionary stored = storedAppStates(defaults.domain());
    EXPECT_EQ(stored.value(QString::fromLatin1(kCheckGrammarKey)), appStateText("NO"));
    // The first record stores the factory entries with it.
    EXPECT_EQ(stored.value(QString::fromLatin1(kAutoCombineTextKey)), appStateText("YES"));
    // The recorded key is itself a factory entry, so its value is replaced and the count stays the
    // same. A key from outside the set would make it one larger.
    EXPECT_EQ(stored.count(), applicationFactoryStates().count());

    // A good write leaves only the settings file behind.
    const QStringList files = QFileInfo(defaults.filePath()).dir().entryList({defaults.domain() + QLatin1Char('*')},
                                                                              QDir::Files | QDir::Hidden);
    // The pattern matches every name that starts with the domain, so a temporary or lock file left
    // beside the settings would make the lists differ.
    EXPECT_EQ(files, QStringList{QFileInfo(defaults.filePath()).fileName()});

    // None removes a key.
    ASSERT_TRUE(delegate.recordAppState({}, QString::fromLatin1(kCheckGrammarKey)));
    // Read from the file, where the key is really gone; the instance under test could still answer
    // with a registered default.
    EXPECT_FALSE(storedAppStates(defaults.domain()).contains(QString::fromLatin1(kCheckGrammarKey)));
}

// Removing a key that does not exist changes no value, yet the call must still write. The file
// then holds exactly the factory states, with no entry for the unknown key.
TEST(AppDelegate, RecordOfNoneForAnAbsentKeyStillWrites)
{
    UserDefaults defaults(QStringLiteral("AppDelegateNoneTest"));
    registerApplicationFactoryDefaults(defaults);
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    ASSERT_TRUE(delegate.recordAppState({}, QStringLiteral("NeverSet.Calvorn")));
    ASSERT_TRUE(QFile::exists(defaults.filePath()));
    EXPECT_EQ(storedAppStates(defaults.domain()), applicationFactoryStates());
}

// A write that fails has to show up in three ways: a false result, an error text for the caller
// and a logged warning. The value in memory must survive it.
TEST(AppDelegate, FailedSettingsWriteIsReportedAndLogged)
{
    QTemporaryDir configHome;
    ASSERT_TRUE(configHome.isValid());
    // The settings folder is a plain file: nothing can be written under it.
    QFile blocker(configHome.filePath(QStringLiteral("velloran")));
    // A file standing where the folder should be makes the write fail for any user, whereas
    // removed permissions would not stop root.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Set before the UserDefaults is created, so that both its construction and its write see the
    // replaced folder.
    ScopedConfigHome scopedHome(configHome.path());

    UserDefaults defaults(QStringLiteral("AppDelegateFailedWriteTest"));
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    // The list is shared by the whole process and may hold warnings from an earlier collector.
    WarningCollector::warnings().clear();
    QString error;
    {
        // The collector covers only the call under test; its end restores the former handler
        // before the checks run.
        WarningCollector collector;
        EXPECT_FALSE(delegate.recordAppState(appStateText("YES"), QStringLiteral("Anything.Calvorn"), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    const QStringList &warnings = WarningCollector::warnings();
    // One warning must name both the key and the same error text that the caller received. Other
    // warnings may stand beside it.
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&error](const QString &warning) {
        return warning.contains(QStringLiteral("Anything.Calvorn")) && warning.contains(error);
    }));
    // The value stays set for the next write.
    EXPECT_EQ(delegate.appStateObjectForKey(u"Anything.Calvorn"), appStateText("YES"));
}

// Setting the default has to copy the drawing's details and record them as a state. The inner
// block ends the first delegate, so the second can have the value only from the shared defaults.
TEST(AppDelegate, DisplayDetailsDefaultIsARecordedCopy)
{
    UserDefaults defaults(QStringLiteral("AppDelegateDisplayDetailsTest"));
    FakeOneShotScheduler scheduler;
    {
        CLVAppDelegate delegate(defaults, scheduler);
        AppDocumentSettingsDefaults settings(delegate);
        auto drawings = std::make_unique<CLVDisplayDetails>();
        drawings->lengthsDisplaySpec().setFormDisplaySpec(kDimensionFormFeetInches);
        settings.setDefaultDisplayDetails(*drawings);
        // The drawing's own object goes away: the default is the delegate's own copy.
        drawings.reset();
        EXPECT_EQ(delegate.clvDisplayDetails().lengthsDisplaySpec().formDisplaySpec(), kDimensionFormFeetInches);
        const PlistValue recorded = delegate.appStateObjectForKey(QString::fromLatin1(kDefaultDisplayGraphicDetailsKey));
        // The state is nested: LengthsDisplaySpec holds a dictionary whose FormDisplaySpec is the
        // text "Feet-Inches". The keys are spelled out here, so a change to a stored name makes
        // the test fail.
        EXPECT_EQ(recorded.toDictionary().value(u"LengthsDisplaySpec").toDictionary().value(u"FormDisplaySpec"),
                  appStateText("Feet-Inches"));
    }
    // The next start-up reads it back.
    CLVAppDelegate next(defaults, scheduler);
    EXPECT_EQ(next.clvDisplayDetails().lengthsDisplaySpec().formDisplaySpec(), kDimensionFormFeetInches);
}

TEST(AppDelegate, TheArcReportIsRecordedByItsNameAndReadBack)
{
    UserDefaults defaults(QStringLiteral("AppDelegateArcReportTest"));
    FakeOneShotScheduler scheduler;
    {
        CLVAppDelegate delegate(defaults, scheduler);
        AppDocumentSettingsDefaults settings(delegate);
        // The report is a number in memory and a name in the store: 4 is recorded as "Chord", and
        // restoring turns "Chord" back into 4.
        settings.setArcReport(4);
        EXPECT_EQ(settings.arcReport(), 4);
        EXPECT_EQ(delegate.appStateObjectForKey(QString::fromLatin1(kArcReportKey)), appStateText("Chord"));
    }
    // The next launch reads it back.
    CLVAppDelegate next(defaults, scheduler);
    next.restoreAppStates();
    EXPECT_EQ(next.fields().arcReport, 4);
}

// Fills the store with a partly valid set of states, then checks that the constructor sets its
// fixed starting values, takes over the good entries and gets past the bad one.
TEST(AppDelegate, InitSetsTheFieldsAndRestoresTheStoredStates)
{
    UserDefaults defaults(QStringLiteral("AppDelegateInitTest"));
    PlistDictionary api;
    api.insert(QString::fromLatin1(kApiHTTPServerOnKey), appStateText("YES"));
    api.insert(QString::fromLatin1(kApiPortKey), appStateText("8080"));
    PlistDictionary lengths;
    // Only the form is stored for lengths; the precision is left out on purpose, to be checked
    // below.
    lengths.insert(QString::fromLatin1(kFormDisplaySpecKey), appStateText("Feet-Inches"));
    PlistDictionary details;
    details.insert(QString::fromLatin1(kLengthsDisplaySpecKey), lengths);
    PlistDictionary states;
    states.insert(QString::fromLatin1(kApiSettingsKey), api);
    states.insert(QString::fromLatin1(kDefaultDisplayGraphicDetailsKey), details);
    states.insert(QString::fromLatin1(kTextInitialGDetailsTabKey), appStateText("Fill"));
    states.insert(QString::fromLatin1(kMasterDocumentPropertiesKey), appStateText("not a dictionary"));
    // Has to come before the delegate is built, since the checks follow construction directly with
    // no call to restoreAppStates.
    defaults.setValue(QString::fromLatin1(kApplicationStatesKey), states);

    // The graphic counters are global. They are given values other than zero so that the zeros
    // below prove the constructor resets them.
    setGraphicTagCounts({77, 5});
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    EXPECT_EQ(graphicTagCounter(), 0u);
    EXPECT_EQ(nGraphicsCreated(), 0);

    const AppDelegateFields &fields = delegate.fields();
    EXPECT_EQ(fields.panelStates, 123);
    EXPECT_EQ(fields.performAtDoubleClick, 312);
    EXPECT_EQ(fields.positionNewDrawings, 8832);
    EXPECT_EQ(fields.circleAndSquareCreate, 9835);
    EXPECT_EQ(fields.gridRefPanelForm, 0);
    EXPECT_EQ(fields.stylePanelForm, kPaletteFormFull);
    EXPECT_EQ(fields.recentFilletMenuLimitCount, 8u);
    EXPECT_TRUE(fields.snapGuidelines);
    EXPECT_FALSE(fields.snapVertices);

    EXPECT_TRUE(delegate.apiSettings()->httpServerOn());
    // No entry for the token was stored, so this is the value used when the key is missing.
    EXPECT_FALSE(delegate.apiSettings()->revealBearerToken());
    EXPECT_EQ(delegate.apiSettings()->apiPort(), 8080);
    EXPECT_EQ(delegate.clvDisplayDetails().lengthsDisplaySpec().formDisplaySpec(), kDimensionFormFeetInches);
    // The stored dictionary had no precision, so the default of 2 must survive the reading of a
    // partial dictionary.
    EXPECT_EQ(delegate.clvDisplayDetails().lengthsDisplaySpec().precisionDisplaySpec(), 2);
    // A stored entry that is no dictionary leaves fresh master properties.
    ASSERT_NE(delegate.masterProperties(), nullptr);
    EXPECT_FALSE(delegate.masterProperties()->anyPropertiesPresent());
    EXPECT_EQ(fields.textInitialGDetailsTab, QStringLiteral("Fill"));
    // The stored name "Fill" sets the text field alone; its label counterpart stays unset after
    // construction.
    EXPECT_FALSE(fields.lblTextInitialGDetailsTab);
    EXPECT_EQ(delegate.pendingWindowShade().windowShadePending(), CLVPendingWindowShade::kNoWindowShade);
}

TEST(AppDelegate, DXFReadsStartFromTheStoredImportEncodingAndAnUnknownNameLeavesASCII)
{
    struct Row {
        const char *stored;
        std::uint64_t encoding;
    };
    // The first element names Row, which settles the list's type for the plain braces after it.
    // "Japanese" must give 8, while the unknown "Klingon" and the null row, which stands for no
    // entry at all, both give 1.
    for (const Row row : {Row{"Japanese", 8}, {"Western (Windows Latin 2)", 15}, {"Klingon", 1}, {nullptr, 1}}) {
        SCOPED_TRACE(row.stored ? row.stored : "none");
        UserDefaults defaults(QStringLiteral("AppDelegateDXFEncodingTest"));
        PlistDictionary states;
        if (row.stored)
            states.insert(QString::fromLatin1(kDXFImportTextEncodingKey), appStateText(row.stored));
        // Runs for the null row too. The whole dictionary is replaced each time, so the encoding
        // of one row cannot reach the next through the shared domain.
        defaults.setValue(QString::fromLatin1(kApplicationStatesKey), states);
        FakeOneShotScheduler scheduler;
        const CLVAppDelegate delegate(defaults, scheduler);
        EXPECT_EQ(delegate.fields().dxfImportStringEncoding, row.encoding);
    }
}

// The pasteboard tells three cases apart: data, empty data and none. Empty data is a value that is
// kept, while none removes the key.
TEST(AppDelegate, DrawingPasteboard)
{
    UserDefaults defaults(QStringLiteral("AppDelegatePasteboardTest"));
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    const QString key = QStringLiteral("ArrowShape");

    // None for a key never set does nothing; no key does nothing.
    delegate.drawingPasteboardSetData(std::nullopt, key);
    EXPECT_FALSE(delegate.drawingPasteboardDataForKey(key));
    // Data given with an empty key is dropped, so asking with an empty key afterwards still finds
    // nothing.
    delegate.drawingPasteboardSetData(QByteArray("lost"), QString());
    EXPECT_FALSE(delegate.drawingPasteboardDataForKey(QString()));

    delegate.drawingPasteboardSetData(QByteArray("one"), key);
    delegate.drawingPasteboardSetData(QByteArray("two"), QStringLiteral("Other"));
    EXPECT_EQ(delegate.drawingPasteboardDataForKey(key), QByteArray("one"));
    delegate.drawingPasteboardSetData(QByteArray(), key);
    // An optional without a value does not equal an empty array, so this passes only if the key is
    // still there.
    EXPECT_EQ(delegate.drawingPasteboardDataForKey(key), QByteArray());
    delegate.drawingPasteboardSetData(std::nullopt, key);
    EXPECT_FALSE(delegate.drawingPasteboardDataForKey(key));
    // Removing one key leaves the others untouched.
    EXPECT_EQ(delegate.drawingPasteboardDataForKey(u"Other"), QByteArray("two"));
}

// The delegate builds its list of readable types from what the hosts supply and types of its own,
// and that list then decides whether the clipboard can start a new drawing.
TEST(AppDelegate, ClipboardAndUndoPanelGoThroughTheHosts)
{
    UserDefaults defaults(QStringLiteral("AppDelegateHostsTest"));
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    // Without hosts nothing happens.
    EXPECT_TRUE(delegate.clipboardReadableTypes().isEmpty());
    // With no host set, both actions must return quietly.
    delegate.clvNewFromClipboard();
    delegate.clvUndoManager();

    FakeAppHosts hosts;
    delegate.setClipboardHost(&hosts);
    delegate.setWindowsHost(&hosts);
    const QStringList types = delegate.clipboardReadableTypes();
    // Stops the test before the positions below are used on a list that is too short: six leading
    // types, a picture type and the closing text/html make at least eight.
    ASSERT_GE(types.size(), 8);
    // The order is part of the result: the canvas types come first, then file addresses, the path
    // type and plain text. The fake does not supply text/uri-list, so the delegate adds it.
    EXPECT_EQ(types.mid(0, 6), QStringList({"application/x-velloran-layers", "application/x-velloran-copy",
                                            "application/x-velloran-copy-json", "text/uri-list",
                                            "application/x-velloran-bezier", "text/plain"}));
    // Needed before the comparison of positions: indexOf gives -1 for a missing type, which would
    // count as standing before text/rtf.
    EXPECT_TRUE(types.contains(QStringLiteral("image/png")));
    EXPECT_LT(types.indexOf(QStringLiteral("image/png")), types.indexOf(QStringLiteral("text/rtf")));
    EXPECT_EQ(types.last(), QStringLiteral("text/html"));
    QStringList deduplicated = types;
    // removeDuplicates returns how many entries it took out. text/plain comes from two of the
    // host's lists and must appear once.
    EXPECT_EQ(deduplicated.removeDuplicates(), 0);

    hosts.offered = {QStringLiteral("application/x-unknown")};
    delegate.clvNewFromClipboard();
    EXPECT_EQ(hosts.newDrawings, 0);
    // One readable type among the offered ones is enough, even behind an unknown one.
    hosts.offered = {QStringLiteral("application/x-unknown"), QStringLiteral("image/png")};
    delegate.clvNewFromClipboard();
    EXPECT_EQ(hosts.newDrawings, 1);

    // The same action opens the panel when it is hidden and closes it when it is shown.
    delegate.clvUndoManager();
    EXPECT_TRUE(hosts.undoPanelShown);
    delegate.clvUndoManager();
    EXPECT_FALSE(hosts.undoPanelShown);
}

TEST(AppDelegate, ApiSettingsStoredForm)
{
    PlistDictionary written;
    // Settings at their defaults write no entries at all.
    CLV_API_Settings().loadPropertyListDictionary(written);
    EXPECT_TRUE(written.isEmpty());

    struct PortCase {
        const char *name;
        const char *text;
        std::uint16_t port;
    };
    // The port is read from the leading digits: "8080x" gives 8080, while "x80" has none and falls
    // back to the default. 70000 is above 65535, the largest 16-bit port, and 0 is refused as
    // well, so both give the default.
    const PortCase cases[] = {
        {"plain", "8080", 8080},      {"trailing text", "8080x", 8080}, {"no digits", "x80", kDefaultApiPort},
        {"too large", "70000", kDefaultApiPort}, {"zero", "0", kDefaultApiPort},
    };
    for (const PortCase &row : cases) {
        SCOPED_TRACE(row.name);
        PlistDictionary stored;
        stored.insert(QString::fromLatin1(kApiPortKey), appStateText(row.text));
        // Lower-case "yes" does not count as true; only the exact "YES" is shown to switch a flag
        // on.
        stored.insert(QString::fromLatin1(kApiRevealBearerTokenKey), appStateText("yes"));
        const CLV_API_Settings settings(stored);
        EXPECT_EQ(settings.apiPort(), row.port);
        EXPECT_FALSE(settings.revealBearerToken());
    }
    PlistDictionary on;
    on.insert(QString::fromLatin1(kApiHTTPServerOnKey), appStateText("YES"));
    on.insert(QString::fromLatin1(kApiPortKey), appStateText("8080"));
    PlistDictionary rewritten;
    CLV_API_Settings(on).loadPropertyListDictionary(rewritten);
    // The two entries come back unchanged, and the token flag, still at its default, adds no third
    // one.
    EXPECT_EQ(rewritten, on);
}
