/*
 * Drives launch, file opening, printing, quitting, font-menu rebuilding, the delayed release of
 * closed documents and the settings migration through one rig. The rig wires a delegate and a
 * lifecycle to a host object that notes the calls it gets, and to a fake scheduler whose clock the
 * tests move by hand. A test acts on the lifecycle, moves the clock to just before a deadline and
 * then onto it, and compares the host's lists, the open drawings and the stored defaults. Each rig
 * first removes the defaults file of its domain, so a test does not meet values from an earlier
 * run.
 */
#include "application/AppDelegateHosts.h"
#include "application/AppLaunchHosts.h"
#include "application/AppLifecycle.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVPanelStates.h"
#include "platform/UserDefaults.h"
#include "text/attributes/NewTextStyle.h"
#include "application/AppDocumentApplicationHost.h"
#include "application/ApplicationStatics.h"
#include "application/CLVAppDocController.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeOneShotScheduler.h"
#include "support/RecordingDocumentWindows.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace velloran;
using velloran::test::FakeOneShotScheduler;

namespace {

// Records every call of every host, in order.
class RecordingLaunchHosts final : public AppLaunchHost,
                                   public AppPaletteStatesHost,
                                   public UserToolsHost,
                                   public AutomationServerHost,
                                   public DocumentPrintHost {
public:
    void installUserInterfaceTheme() override { calls.append(QStringLiteral("theme")); }
    void setUserInterfaceStatics() override { calls.append(QStringLiteral("statics")); }
    // These two hooks add nothing to the list, so a call to either of them does not show in the
    // expected sequences.
    void grabPanelStates(CLVPanelStates &) override {}
    void detachPanelsFromDocument(const CLVDocument *) override {}
    void setPanelStates(const CLVPanelStates &) override
    {
        // The word goes in before the throw, so the list shows that the palette step was reached
        // even when it fails.
        calls.append(QStringLiteral("palettes"));
        if (throwWhileApplyingPalettes)
            throw std::runtime_error("palette set-up failed");
    }
    void setupMenuWatch() override { calls.append(QStringLiteral("menuWatch")); }
    void setupSystemPanelCheckMarkChecking() override { calls.append(QStringLiteral("panelMarks")); }
    void updateTextTableSeparatorMenu() override { calls.append(QStringLiteral("separatorMenu")); }
    void prepareFileMenus() override { calls.append(QStringLiteral("fileMenus")); }
    void buildFontFamilyMenu() override { calls.append(QStringLiteral("fontMenu")); }
    void buildEdgeResizeCursor() override { calls.append(QStringLiteral("cursor")); }
    void refreshFineScaleButtons() override { calls.append(QStringLiteral("fineScales")); }
    void addMenuIcons() override { calls.append(QStringLiteral("menuIcons")); }
    void syncManagerFlush() override { calls.append(QStringLiteral("syncFlush")); }
    // Alerts are kept apart from the calls, which lets a test compare the launch steps without
    // them. The callback comes last, when the alert is already in both lists, so it can look at
    // the state of the program at that very moment.
    void showAlert(AlertSeverity severity, const QString &message, const QString &) override
    {
        alerts.append(message);
        severities.push_back(severity);
        if (onAlert)
            onAlert();
    }
    void punchPendingPasteboards() override { calls.append(QStringLiteral("pasteboards")); }
    void buildOpenAtTerminateDocConfigDicts() override { calls.append(QStringLiteral("configurations")); }
    void terminate() override { calls.append(QStringLiteral("terminate")); }

    void loadUserTools() override { calls.append(QStringLiteral("userTools")); }
    void userToolsSignalTerminate() override { calls.append(QStringLiteral("userToolsTerminate")); }
    void applyHTTPServerSettings() override { calls.append(QStringLiteral("server")); }
    void stopHTTPServer() override { calls.append(QStringLiteral("stopServer")); }

    // A print job does not finish by itself: its completion is kept, and the test calls it with
    // true or false to decide when each job ends and whether it succeeded.
    void openAndPrintWithoutDisplay(const QString &path, const PlistDictionary &,
                                    std::function<void(bool)> done) override
    {
        calls.append(QStringLiteral("print ") + path);
        pendingPrints.push_back(std::move(done));
    }

    QStringList calls;
    QStringList alerts;
    std::vector<AlertSeverity> severities;
    bool throwWhileApplyingPalettes = false;
    // Empty unless a test sets it, hence the check before the call.
    std::function<void()> onAlert;
    std::vector<std::function<void(bool)>> pendingPrints;
};

// Members are destroyed in the reverse of their declaration. The scheduler and the hosts stand
// first because the delegate and the lifecycle are given references or pointers to them and must
// go before them. The same holds for the defaults, which both objects are built on.
struct LifecycleRig {
    explicit LifecycleRig(const char *domain)
    {
        // A temporary object tells the path of the domain's file. The file has to go before the
        // rig's own defaults are made on the next line, so that nothing stored earlier can turn up
        // in them.
        QFile::remove(UserDefaults(QString::fromLatin1(domain)).filePath());
        defaults = std::make_unique<UserDefaults>(QString::fromLatin1(domain));
        delegate = std::make_unique<CLVAppDelegate>(*defaults, scheduler);
        lifecycle = std::make_unique<AppLifecycle>(*delegate, *defaults, scheduler);
        // One object plays all five host roles, so calls made through different interfaces land in
        // a single list and their order relative to each other can be checked.
        lifecycle->setLaunchHost(&hosts);
        delegate->setPaletteStatesHost(&hosts);
        lifecycle->setUserToolsHost(&hosts);
        lifecycle->setAutomationServerHost(&hosts);
        lifecycle->setDocumentPrintHost(&hosts);
        // The controller is declared further down but exists already: member initialisers run
        // before the constructor's body.
        lifecycle->setDocumentController(&documents);
    }
    FakeOneShotScheduler scheduler;
    RecordingLaunchHosts hosts;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<CLVAppDelegate> delegate;
    std::unique_ptr<AppLifecycle> lifecycle;
    // What the rig's drawings are handed; a test puts in the application it watches.
    test::FakeDocumentServices services;
    // Built on the services above and used by the windows below, so these three have to stay in
    // this order.
    CLVAppDocController documents{services};
    test::RecordingDocumentWindows windows{documents};
};


// The folder must exist, because opening a file for writing does not create it. An older file of
// the same name is emptied. ASSERT_TRUE needs a function returning void and leaves just this
// helper, so the calling test goes on after a failure. The file is closed, and its content written
// out, when the local QFile goes at the end.
void writeLifecycleFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(content);
}

} // namespace

TEST(AppLifecycle, theLaunchRunsItsStepsInOrderAndEndsTheWatchdog)
{
    LifecycleRig rig("LifecycleLaunch");
    rig.lifecycle->applicationDidFinishLaunching();
    // The whole list is compared, so an added, missing or moved step fails the test. The word
    // "fontMenu" is not in it: the launch does not build the font menu, which follows font changes
    // after a delay.
    const QStringList expected = {
        QStringLiteral("theme"),      QStringLiteral("statics"),    QStringLiteral("palettes"),
        QStringLiteral("menuWatch"),  QStringLiteral("panelMarks"), QStringLiteral("separatorMenu"),
        QStringLiteral("userTools"),  QStringLiteral("fileMenus"),  QStringLiteral("cursor"),
        QStringLiteral("fineScales"), QStringLiteral("menuIcons"),  QStringLiteral("server"),
        QStringLiteral("syncFlush"),
    };
    EXPECT_EQ(rig.hosts.calls, expected);
    EXPECT_TRUE(rig.lifecycle->launchComplete());
    EXPECT_FALSE(rig.lifecycle->watchdogPending());
    // The launch leaves the same value that checkUserSettingsFromOlderVersion leaves in the
    // migration tests further down. A launch that just prints leaves none.
    EXPECT_EQ(rig.defaults->value(u"CheckOnceKey"), PlistValue::integer(9));

    // The launch check still answers true at 11.9 seconds and has turned false at 12, so the two
    // steps enclose the deadline.
    rig.scheduler.advanceTo(11.9);
    EXPECT_TRUE(rig.lifecycle->launchCheck());
    rig.scheduler.advanceTo(12);
    EXPECT_FALSE(rig.lifecycle->launchCheck());
    // Well past the 15 seconds at which a failed launch alerts: the watchdog was really called
    // off, not merely reported as such.
    rig.scheduler.advanceTo(60);
    EXPECT_TRUE(rig.hosts.alerts.isEmpty());
}

TEST(AppLifecycle, withoutFilesToOpenTheLaunchEndsWithOneUntitledDrawing)
{
    LifecycleRig rig("LifecycleOpenUntitled");
    rig.lifecycle->applicationDidFinishLaunching();
    // An ASSERT and not an EXPECT, because front() on an empty list is undefined.
    ASSERT_EQ(rig.documents.documents().size(), 1u);
    EXPECT_TRUE(rig.documents.documents().front()->fileURL().isEmpty());
    EXPECT_EQ(rig.windows.shown.size(), 1u);
}

TEST(AppLifecycle, theFilesGivenAtLaunchOpenEachInItsWindowAndOnesThatFailAreReported)
{
    // Called here directly, since the rig's setUserInterfaceStatics does nothing but note a word.
    initApplicationStatics();
    const QString drawing = test::testDataPath(QStringLiteral("drawing-with-text-area.vlojson"));
    struct Row {
        const char *name;
        QStringList files;
        // Counts the drawings open at the end, an untitled one included. The second row opens
        // neither of its files and still expects 1.
        std::size_t opened;
        // One alert for each path that cannot be opened, so the second row expects 2.
        qsizetype alerts;
        bool untitled;
    };
    // In the first row the missing file comes before the good one, which shows that a failure does
    // not stop the files after it from opening.
    const Row rows[] = {
        {"one drawing and a missing file", {QStringLiteral("/nonexistent/a.vlojson"), drawing}, 1, 1, false},
        {"only files that fail: an untitled drawing all the same",
         {QStringLiteral("/nonexistent/a.vlojson"), QStringLiteral("/nonexistent/b.vlojson")}, 1, 2, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new rig for each row removes the domain's file again, so the second row does not start
        // from what the first one stored.
        LifecycleRig rig("LifecycleOpenFiles");
        rig.lifecycle->setOpenOnLaunch(row.files);
        // Each alert comes while a drawing window shows: closing it must not end the run.
        std::vector<std::size_t> windowsAtAlerts;
        rig.hosts.onAlert = [&rig, &windowsAtAlerts] { windowsAtAlerts.push_back(rig.windows.shown.size()); };
        rig.lifecycle->applicationDidFinishLaunching();
        // The parentheses matter: they make a vector of that many ones, where braces would list
        // the two numbers as elements. The second row expects {1, 1}, so both alerts wait until
        // the untitled drawing shows.
        EXPECT_EQ(windowsAtAlerts, std::vector<std::size_t>(std::size_t(row.alerts), 1));
        ASSERT_EQ(rig.documents.documents().size(), row.opened);
        EXPECT_EQ(rig.documents.documents().front()->fileURL().isEmpty(), row.untitled);
        EXPECT_EQ(rig.hosts.alerts.size(), row.alerts);
        // A file that did not open is a warning: the program itself is sound.
        EXPECT_EQ(rig.hosts.severities, std::vector<AlertSeverity>(std::size_t(row.alerts), AlertSeverity::Warning));
        EXPECT_EQ(rig.windows.shown.size(), row.opened);
        // The launch uses up the list of files; nothing is left that could be opened a second
        // time.
        EXPECT_FALSE(rig.delegate->fields().openOnLaunchFilenames);
    }
}

TEST(AppLifecycle, newDrawingsTakeTheApplicationsSettingsAndClosedOnesWaitForTheDelayedRelease)
{
    // Documents closed by earlier tests finish their close first, without this host.
    QCoreApplication::processEvents();
    LifecycleRig rig("LifecycleDocumentHost");
    ApplicationTextStyle textStyle(*rig.defaults);
    // This host answers a document's questions from the delegate's fields, the lifecycle and the
    // text style, so it is made after all three.
    AppDocumentApplicationHost host(*rig.delegate, *rig.lifecycle, textStyle);
    // The rig's drawings have this application while the test runs.
    struct HostHanded {
        // Puts the host in for the length of the test, and the destructor takes it out even when
        // an ASSERT leaves the test early. The guard is declared after the host and so goes first:
        // the services do not keep a pointer to a host that is gone.
        HostHanded(test::FakeDocumentServices &services, DocumentApplicationHost *host) : services(services)
        {
            services.application = host;
        }
        ~HostHanded()
        {
            services.application = nullptr;
            // The panel states are shared by the whole process, so the old value has to come back
            // for the tests that follow.
            CLVPanelStates::shared().setGroupEdit(groupEdit);
        }
        test::FakeDocumentServices &services;
        // Read when the guard is made, which is before the test sets 822 below. Moving the guard
        // after that line would save 822 as the old value.
        std::int32_t groupEdit = CLVPanelStates::shared().groupEdit();
    } handed(rig.services, &host);
    rig.delegate->fields().cursorMode = 2;
    rig.delegate->fields().pinGridRefPosition = 3;
    // The two drawer preferences differ by one, so a document that took one for the other would be
    // noticed.
    rig.delegate->fields().layersDrawerEdgePreference = 9334;
    rig.delegate->fields().gDetailsDrawerEdgePreference = 9335;
    CLVPanelStates::shared().setGroupEdit(822);

    std::shared_ptr<CLVDocument> document = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->cursorMode(), 2);
    EXPECT_EQ(document->pinGridRefPosition(), 3);
    EXPECT_EQ(document->layersDrawerEdgePreference(), 9334);
    EXPECT_EQ(document->gDetailsDrawerEdgePreference(), 9335);
    EXPECT_EQ(document->groupEdit(), 822);
    // The details drawer's text tab the user chose comes back at the next launch.
    EXPECT_FALSE(host.textInitialGDetailsTab());
    host.setTextInitialGDetailsTab(QStringLiteral("charTextTab"));
    EXPECT_EQ(host.textInitialGDetailsTab(), QStringLiteral("charTextTab"));
    // And so does the label text page's.
    EXPECT_FALSE(host.lblTextInitialGDetailsTab());
    host.setLblTextInitialGDetailsTab(QStringLiteral("positionLabelTextTab"));
    // A second delegate on the same defaults plays the next launch. It can know the two tabs just
    // from what the setters recorded, since the test itself saves nothing.
    CLVAppDelegate relaunched(*rig.defaults, rig.scheduler);
    relaunched.restoreAppStatesAtInit();
    EXPECT_EQ(relaunched.fields().textInitialGDetailsTab, QStringLiteral("charTextTab"));
    EXPECT_EQ(relaunched.fields().lblTextInitialGDetailsTab, QStringLiteral("positionLabelTextTab"));

    // A weak pointer watches the document without keeping it alive, which tells apart "still held
    // by the lifecycle" and "released".
    const std::weak_ptr<CLVDocument> closed = document;
    // The controller is told while the local pointer still holds the document, because the raw
    // pointer passed here must be valid. Dropping the local pointer comes after.
    rig.documents.documentWindowClosed(document.get());
    document.reset();
    // The close hands the document over from the event loop.
    QCoreApplication::processEvents();
    // One object waits, the document itself, with no view or controller beside it. It therefore
    // goes in the first round, at 2 seconds, where a document with both goes in the third.
    EXPECT_EQ(rig.lifecycle->hangingCount(), 1u);
    EXPECT_FALSE(closed.expired());
    rig.scheduler.advanceTo(2);
    EXPECT_TRUE(closed.expired());
}

TEST(AppLifecycle, anExceptionInTheLaunchLeavesTheWatchdogToAlertAfterFifteenSeconds)
{
    LifecycleRig rig("LifecycleLaunchFails");
    rig.hosts.throwWhileApplyingPalettes = true;
    // The exception does not come out of this call: the launch catches it, stays incomplete and
    // leaves the watchdog running.
    rig.lifecycle->applicationDidFinishLaunching();
    EXPECT_FALSE(rig.lifecycle->launchComplete());
    EXPECT_TRUE(rig.lifecycle->watchdogPending());
    rig.scheduler.advanceTo(14.9);
    EXPECT_TRUE(rig.hosts.alerts.isEmpty());
    rig.scheduler.advanceTo(15);
    EXPECT_EQ(rig.hosts.alerts, QStringList{QStringLiteral("LAUNCH ERROR")});
    // Critical, unlike the warning for a file that does not open, since here the launch itself has
    // failed.
    EXPECT_EQ(rig.hosts.severities, std::vector<AlertSeverity>{AlertSeverity::Critical});
    // The user still has a drawing to work in.
    EXPECT_EQ(rig.documents.documents().size(), 1u);
}

TEST(AppLifecycle, printingAtLaunchPrintsEveryFileWithoutTheRestOfTheLaunchThenQuits)
{
    LifecycleRig rig("LifecyclePrintAtLaunch");
    rig.lifecycle->setPrintOnLaunch({QStringLiteral("/d/one.json"), QStringLiteral("/d/two.json")});
    // Before the launch has begun, the check answers true for a path on the print list and false
    // for another.
    EXPECT_TRUE(rig.lifecycle->launchLoadCheck(QStringLiteral("/d/two.json")));
    EXPECT_FALSE(rig.lifecycle->launchLoadCheck(QStringLiteral("/d/other.json")));
    rig.lifecycle->applicationDidFinishLaunching();
    // The full list is two prints: no theme, palettes, tools or server. Both jobs are started
    // before either has finished.
    EXPECT_EQ(rig.hosts.calls, (QStringList{QStringLiteral("print /d/one.json"), QStringLiteral("print /d/two.json")}));
    ASSERT_EQ(rig.hosts.pendingPrints.size(), 2u);
    // The first job ends well while the second is still out, so the program must neither quit nor
    // report a failure yet.
    rig.hosts.pendingPrints[0](true);
    EXPECT_FALSE(rig.hosts.calls.contains(QStringLiteral("terminate")));
    EXPECT_FALSE(rig.lifecycle->launchPrintFailed());
    rig.hosts.pendingPrints[1](false);
    // One file that did not print makes the program's exit status a failure.
    EXPECT_TRUE(rig.lifecycle->launchPrintFailed());
    // Skips the two print entries. Quitting stops the server although this launch did not start
    // it.
    EXPECT_EQ(rig.hosts.calls.mid(2), (QStringList{QStringLiteral("stopServer"), QStringLiteral("terminate")}));
    EXPECT_FALSE(rig.lifecycle->watchdogPending());
    EXPECT_FALSE(rig.lifecycle->launchComplete());
    // A print run leaves the defaults untouched: no migration mark, and not even a file for the
    // domain.
    EXPECT_TRUE(rig.defaults->value(u"CheckOnceKey").isNone());
    EXPECT_FALSE(QFile::exists(rig.defaults->filePath()));
    // No window at all: neither the untitled drawing nor a file given to open.
    EXPECT_TRUE(rig.documents.documents().empty());
    EXPECT_TRUE(rig.windows.shown.empty());
}

TEST(AppLifecycle, quittingRunsTheTerminationStepsOnceAndRecordsThePaletteStates)
{
    LifecycleRig rig("LifecycleQuit");
    rig.lifecycle->applicationDidFinishLaunching();
    // Drops the launch steps, so that the list below holds the termination steps alone.
    rig.hosts.calls.clear();
    // Two requests to quit and then the system's own notice make three calls, but each step
    // appears once.
    rig.lifecycle->vlodocTerminate();
    rig.lifecycle->vlodocTerminate();
    rig.lifecycle->applicationWillTerminate();
    EXPECT_EQ(rig.hosts.calls, (QStringList{QStringLiteral("pasteboards"), QStringLiteral("configurations"),
                                            QStringLiteral("userToolsTerminate"), QStringLiteral("stopServer"),
                                            QStringLiteral("terminate")}));
    // A new object for the same domain reads what was stored, not what the rig's own defaults hold
    // in memory.
    EXPECT_TRUE(UserDefaults(rig.defaults->domain()).value(QString::fromLatin1(kPanelStatesKey)).isDictionary());
}

TEST(AppLifecycle, fontChangesInABurstRebuildTheMenuOnceTwentySecondsAfterTheLast)
{
    LifecycleRig rig("LifecycleFonts");
    // Each change starts the 20-second wait again. The changes come at 0, 5 and 19 seconds, so the
    // menu is due at 19 + 20 = 39, and not at 20 or 25 as the first two alone would have it.
    rig.lifecycle->fontSetChanged();
    rig.scheduler.advanceTo(5);
    rig.lifecycle->fontSetChanged();
    rig.scheduler.advanceTo(19);
    rig.lifecycle->fontSetChanged();
    rig.scheduler.advanceTo(38.9);
    EXPECT_FALSE(rig.hosts.calls.contains(QStringLiteral("fontMenu")));
    rig.scheduler.advanceTo(39);
    EXPECT_EQ(rig.hosts.calls.count(QStringLiteral("fontMenu")), 1);
    // Past every earlier due time as well: the waits that were replaced do not fire late.
    rig.scheduler.advanceTo(100);
    EXPECT_EQ(rig.hosts.calls.count(QStringLiteral("fontMenu")), 1);
}

TEST(AppLifecycle, eachClosedDocumentReleasesViewControllerThenDocumentOneEveryTwoSeconds)
{
    LifecycleRig rig("LifecycleHanging");
    std::vector<std::string> released;
    struct Held {
        Held(std::vector<std::string> *log, std::string name) : log(log), name(std::move(name)) {}
        // Without copies each name has a single destructor run, so it enters the log once.
        Held(const Held &) = delete;
        ~Held() { log->push_back(name); }
        std::vector<std::string> *log;
        std::string name;
    };
    const auto held = [&released](std::string name) {
        // The cast to void keeps the shared control block, so the destructor of Held still runs
        // when the last untyped pointer goes.
        return std::static_pointer_cast<void>(std::make_shared<Held>(&released, std::move(name)));
    };
    for (int document = 1; document <= 3; ++document) {
        const std::string n = std::to_string(document);
        // The pointers are temporaries, which leaves the lifecycle as the sole owner. They are
        // passed as document, view, controller but released as view, controller, document.
        rig.lifecycle->hangDeallocatingDocument(held("document" + n), held("view" + n), held("controller" + n));
    }
    // Three objects for each of three documents. The count then falls by three every two seconds:
    // 9 at the start, 6 after 2 seconds, 3 after 4 and 0 after 6.
    EXPECT_EQ(rig.lifecycle->hangingCount(), 9u);
    rig.scheduler.advanceTo(1.9);
    EXPECT_TRUE(released.empty());
    rig.scheduler.advanceTo(2);
    EXPECT_EQ(released, (std::vector<std::string>{"view1", "view2", "view3"}));
    rig.scheduler.advanceTo(4);
    EXPECT_EQ(rig.lifecycle->hangingCount(), 3u);
    // Drawings closed one after another are all gone 6 seconds after the last close, each
    // with its view and controller before it; none waits for the others'.
    rig.scheduler.advanceTo(6);
    EXPECT_EQ(released.size(), 9u);
    // The first six entries are the views and the controllers; the documents have to be the last
    // three.
    EXPECT_EQ(std::vector<std::string>(released.begin() + 6, released.end()),
              (std::vector<std::string>{"document1", "document2", "document3"}));
    EXPECT_EQ(rig.lifecycle->hangingCount(), 0u);
    // With nothing left to release, no timer is left running either.
    EXPECT_EQ(rig.scheduler.pendingCount(), 0u);
}

TEST(AppLifecycle, theMigrationMovesTheOldGradientsAsideAndCopiesTheUserToolsOnce)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Sends the application support folders into the temporary directory. It has to be set before
    // the two paths below are asked for, or the test would work on the user's real folders.
    velloran::test::ScopedEnvironmentVariable home("XDG_DATA_HOME", root.path());
    const QString folder = applicationSupportFolderPath();
    const QString oldFolder = previousVersionApplicationSupportFolderPath();
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/UserTools")));
    ASSERT_TRUE(QDir().mkpath(oldFolder + QStringLiteral("/UserTools/Nested")));
    // This file in the current folder is what sets the copying going; the next test leaves it out
    // and nothing is copied.
    writeLifecycleFile(folder + QStringLiteral("/Gradients.plist"), "named gradients");
    // The same name exists in both folders with different content, to show that the user's present
    // tool wins over the old one.
    writeLifecycleFile(folder + QStringLiteral("/UserTools/Arrow.json"), "mine");
    writeLifecycleFile(oldFolder + QStringLiteral("/UserTools/Arrow.json"), "old");
    writeLifecycleFile(oldFolder + QStringLiteral("/UserTools/Star.json"), "star");
    // A file one folder deeper shows that the copy goes down into subfolders.
    writeLifecycleFile(oldFolder + QStringLiteral("/UserTools/Nested/Deep.json"), "deep");

    LifecycleRig rig("LifecycleMigration");
    EXPECT_TRUE(rig.lifecycle->checkUserSettingsFromOlderVersion());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Gradients.plist")));
    // The old file is moved, not rewritten: same content, with ".old" added to its name.
    QFile backup(folder + QStringLiteral("/Gradients.plist.old"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), QByteArray("named gradients"));
    QFile kept(folder + QStringLiteral("/UserTools/Arrow.json"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/UserTools/Star.json")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/UserTools/Nested/Deep.json")));
    EXPECT_EQ(UserDefaults(rig.defaults->domain()).value(u"CheckOnceKey"), PlistValue::integer(9));

    // Done once: a second gradients file stays where it is.
    writeLifecycleFile(folder + QStringLiteral("/Gradients.plist"), "new gradients");
    // The stored mark alone decides: the answer is false even though a gradients file is there
    // again.
    EXPECT_FALSE(rig.lifecycle->checkUserSettingsFromOlderVersion());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Gradients.plist")));
}

TEST(AppLifecycle, withoutTheOldGradientsNothingIsCopiedButTheMigrationIsMarkedDone)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    velloran::test::ScopedEnvironmentVariable home("XDG_DATA_HOME", root.path());
    const QString oldFolder = previousVersionApplicationSupportFolderPath();
    // The old version's tools are there to be copied; just the gradients file is missing.
    ASSERT_TRUE(QDir().mkpath(oldFolder + QStringLiteral("/UserTools")));
    writeLifecycleFile(oldFolder + QStringLiteral("/UserTools/Star.json"), "star");

    LifecycleRig rig("LifecycleNoMigration");
    // True says that the check was carried out, not that anything was moved or copied.
    EXPECT_TRUE(rig.lifecycle->checkUserSettingsFromOlderVersion());
    EXPECT_FALSE(QFile::exists(applicationSupportFolderPath() + QStringLiteral("/UserTools/Star.json")));
    EXPECT_EQ(rig.defaults->value(u"CheckOnceKey"), PlistValue::integer(9));
}
