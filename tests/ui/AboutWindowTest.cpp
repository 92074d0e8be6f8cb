// The about window's fields and the folder walk, its counts refreshed after the tag counter
// saves, and the undo panel that the delegate's command shows and closes.
#include "application/CLVAppDelegate.h"
#include "application/GraphicTagPersistence.h"
#include "model/graphic/GraphicTag.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "support/FakeMainWindows.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/about/AboutUndoWindows.h"
#include "ui/about/BuildInfo.h"
#include "ui/about/CLVAbout.h"
#include "ui/about/CLVUndoPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace velloran;
using velloran::test::FakeOneShotScheduler;
using velloran::test::FakeMainWindows;

// Covers the about window's text fields and the undo panel, using a real delegate, defaults and
// undo manager with a fake scheduler and a fake source of main windows. Saves run only when the
// fake scheduler is advanced, so the graphics count can be read before and after one. The delegate
// is lent its windows host by pointer, and the host is destroyed before the delegate, so a test
// that sets a host takes it back at its end. The about window reached through the delegate is a
// shared instance, so its count is compared with one read at the start.
TEST(AboutWindowTest, TheFolderWalkFindsTheFolderHoldingTheProduct)
{
    // Each row pairs a resources path with the folder above the component that holds the product's
    // name. Case is ignored and a longer name counts, so VELLORAN-build gives /home/ann. Counting
    // resources as the first component, Velloran is the twelfth in the row with b to k and the
    // thirteenth once a is added.
    const struct {
        const char16_t *resources;
        const char16_t *folder;
    } cases[] = {
        {u"/opt/Velloran.app/Contents/Resources", u"/opt"},
        {u"/usr/share/velloran/resources", u"/usr/share"},
        {u"/home/ann/VELLORAN-build/resources", u"/home/ann"},
        {u"/usr/local/share/drawing/resources", u""},
        // The walk stops where the parent path is the root.
        {u"/velloran/resources", u""},
        // At most 12 steps up: the twelfth component still counts, the thirteenth not.
        {u"/x/Velloran/b/c/d/e/f/g/h/i/j/k/resources", u"/x"},
        {u"/x/Velloran/a/b/c/d/e/f/g/h/i/j/k/resources", u""},
        {u"", u""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(applicationFolderForResourcesPath(QString::fromUtf16(c.resources)), QString::fromUtf16(c.folder))
            << QString::fromUtf16(c.resources).toStdString();
    }
}

TEST(AboutWindowTest, FieldsWithoutAValueKeepTheirText)
{
    // The build identifier and the launch count are left unset, and the resources path has no
    // product folder above it, so three fields get no new value from this load.
    AboutInfo info;
    info.version = QStringLiteral("3.2.1");
    info.systemDescription = QStringLiteral("Test Linux 1 - Intel-64");
    info.graphicsCreated = 12;
    info.resourcesPath = QStringLiteral("/nowhere/resources");
    CLVAbout about;
    // A new window shows the running program's facts, which know no launch count.
    const QString untouched = about.numberLaunchesTextField()->text();
    // These texts are read before loadAboutInfo, because reading them afterwards would compare the
    // kept text with itself.
    const QString build = about.buildAboutFieldText()->text();
    const QString folder = about.fullPathFieldText()->text();
    about.loadAboutInfo(info);
    EXPECT_FALSE(untouched.isEmpty());
    EXPECT_EQ(about.versionFieldText()->text(), u"3.2.1");
    EXPECT_EQ(about.macOSInfoTextField()->text(), u"Test Linux 1 - Intel-64");
    EXPECT_EQ(about.numberGraphicsCreatedTextField()->text(), u"12");
    EXPECT_EQ(about.numberLaunchesTextField()->text(), untouched);
    EXPECT_EQ(about.buildAboutFieldText()->text(), build);
    EXPECT_EQ(about.fullPathFieldText()->text(), folder);

    // Filling in the three missing values shows that the fields kept their text for want of a
    // value. The path /srv/Velloran/resources gives /srv.
    info.buildIdentifier = QStringLiteral("0123abcd");
    info.launches = 7;
    info.resourcesPath = QStringLiteral("/srv/Velloran/resources");
    about.loadAboutInfo(info);
    EXPECT_EQ(about.buildAboutFieldText()->text(), u"0123abcd");
    EXPECT_EQ(about.numberLaunchesTextField()->text(), u"7");
    EXPECT_EQ(about.fullPathFieldText()->text(), u"/srv");

    // The running program: its configured version; a build identifier only from a checkout.
    const AboutInfo running = runningAboutInfo([] { return std::uint64_t(4); });
    EXPECT_EQ(running.version, buildVersionString());
    EXPECT_FALSE(running.version.isEmpty());
    EXPECT_EQ(running.buildIdentifier, buildIdentifierString());
    // The launch count comes from the callable passed in, so its 4 has to come back unchanged.
    EXPECT_EQ(running.launches, 4);
    EXPECT_FALSE(running.systemDescription.isEmpty());

    // Without this the window would be hidden already, and the last check would pass even if OK
    // did nothing.
    about.show();
    QTest::mouseClick(about.okButton(), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

TEST(AboutWindowTest, TheGraphicsCountFollowsTheCounterSaves)
{
    UserDefaults defaults(QStringLiteral("AboutWindowCountsTest"));
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    FakeMainWindows mainWindows;
    // The launch count is read from the delegate when the callable runs, so the delegate has to
    // outlive its use.
    AboutUndoWindows windows(mainWindows, [&delegate] { return delegate.fields().nLaunches; });
    delegate.setWindowsHost(&windows);
    windows.showAboutWindow();
    CLVAbout &about = CLVAbout::sharedPanelController();
    ASSERT_TRUE(windows.aboutWindowVisible());
    // The graphics counter belongs to the whole process and earlier tests may have raised it, so
    // the test relies on the difference.
    const QString before = about.numberGraphicsCreatedTextField()->text();
    EXPECT_EQ(before, QString::number(nGraphicsCreated()));

    countGraphicCreated();
    countGraphicCreated();
    // Nothing shows until the counters are saved.
    EXPECT_EQ(about.numberGraphicsCreatedTextField()->text(), before);
    // Moving the fake clock by the full save delay makes the pending save due without a real wait.
    // Two graphics were counted, so the text rises by 2.
    scheduler.advanceTo(scheduler.now() + GraphicTagPersistence::kSaveDelaySeconds);
    EXPECT_EQ(about.numberGraphicsCreatedTextField()->text(), QString::number(before.toLongLong() + 2));
    // The shared window outlives this test and would otherwise stay on screen for the next one.
    about.close();
    delegate.setWindowsHost(nullptr);
}

TEST(UndoPanelTest, TheDelegatesCommandTogglesThePanelListingTheMainDrawingsSteps)
{
    UndoManager undo;
    // Groups are opened and closed by hand here, so the step is complete at endUndoGrouping and
    // does not wait for the event loop.
    undo.setGroupsByEvent(false);
    UserDefaults defaults(QStringLiteral("UndoPanelTest"));
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    FakeMainWindows mainWindows;
    // The last callable hands the panel the undo manager whose step names it lists.
    AboutUndoWindows windows(mainWindows, [] { return std::uint64_t(0); }, [&undo] { return &undo; });
    delegate.setWindowsHost(&windows);

    delegate.clvUndoManager();
    ASSERT_TRUE(windows.undoPanelVisible());
    ASSERT_TRUE(windows.undoPanel());
    QListWidget *list = windows.undoPanel()->undoList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), u"Nothing to Undo");
    EXPECT_EQ(list->item(1)->text(), u"Nothing to Redo");

    // The step's inverse registers its own inverse, as model edits do, so that it can be redone.
    undo.beginUndoGrouping();
    undo.registerUndo(nullptr, [&undo] { undo.registerUndo(nullptr, [] {}); });
    undo.setActionName(QStringLiteral("Move"));
    undo.endUndoGrouping();
    // An explicit refresh makes the undo name readable at once; the redo name further down is left
    // to the panel's own updating.
    windows.undoPanel()->refreshUndoList();
    EXPECT_EQ(list->item(0)->text(), u"Undo Move");
    undo.undo();
    // The panel reads the names again while it shows.
    (void)QTest::qWaitFor([list] { return list->item(1)->text() == u"Redo Move"; }, 5000);
    // The result of the wait is dropped, because this check reports the text actually shown if
    // five seconds pass without the redo name.
    EXPECT_EQ(list->item(1)->text(), u"Redo Move");
    EXPECT_EQ(list->item(0)->text(), u"Nothing to Undo");

    delegate.clvUndoManager();
    EXPECT_FALSE(windows.undoPanelVisible());
    delegate.setWindowsHost(nullptr);
}

TEST(UndoPanelTest, FollowsTheMainWindowWhileItLivesAndShowsNothingWithoutOne)
{
    FakeMainWindows mainWindows;
    {
        // The inner scope ends the panel's life before the listener count is read again.
        CLVUndoPanel panel(mainWindows);
        EXPECT_EQ(mainWindows.listenerCount(), 1u);
        mainWindows.setMain(nullptr);
        ASSERT_EQ(panel.undoList()->count(), 2);
        EXPECT_EQ(panel.undoList()->item(0)->text(), u"Nothing to Undo");
    }
    // A main window that changes after the panel went reaches nothing.
    EXPECT_EQ(mainWindows.listenerCount(), 0u);
    // A listener still registered here would be called on a destroyed panel.
    mainWindows.setMain(nullptr);
}
