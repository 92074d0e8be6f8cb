// File > Open Recent on the offscreen platform: a drawing saved and one opened are listed newest
// first, an entry opens its drawing, a file gone from the disk is taken off with a message, and
// Clear Menu empties the list.
#include "AppDocumentWindows.h"
#include "AppMainMenu.h"
#include "AppRecentDocumentsMenu.h"
#include "AppResponders.h"

#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "application/RecentDocuments.h"
#include "model/document/CLVDocument.h"
#include "platform/DesktopRecentFiles.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/responder/ResponderChain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Sets up a recent-documents list of its own with the menu, document controller and save responder
// that feed it. A path reaches the list from a save, an open or a direct note, and the menu turns
// the list into entries when it is about to show. The tests then act on those entries and compare
// the menu, the list and the desktop's recent-files store, which must agree. Call shown() before
// entry(), as it brings the entries up to date. Members are built in declaration order, so each
// one stands after those its initializer uses.
struct RecentMenuRig {
    RecentMenuRig()
    {
        QFile::remove(UserDefaults(QStringLiteral("RecentDocumentsMenu")).filePath());
        documents.setWindowHost(&windows);
        documents.setRecentDocuments(&recent);
        // Saves reach the list through this handler; opened drawings reach it through the document
        // controller instead.
        saving.setSavedHandler([this](const QString &path) { recent.noteDocument(path); });
        if (mainMenu)
            menu.install(mainMenu->menu(), appResponder);
        responders.install(ResponderChain::shared());
    }
    // The shared chain outlives the rig, so a provider left in place would point at a destroyed
    // object.
    ~RecentMenuRig() { ResponderChain::shared().setProvider(nullptr); }
    // The entries as the menu shows them when it opens, Clear Menu last.
    [[nodiscard]] QStringList shown() const
    {
        QStringList titles;
        QMenu *submenu = menu.menu();
        if (!submenu)
            return titles;
        // Emitting the signal by hand runs what is connected to it without popping the menu up.
        Q_EMIT submenu->aboutToShow();
        for (QAction *item : submenu->actions()) {
            // Separators are left out here but still count in entry(), so the two indexes match
            // only above the first separator.
            if (!item->isSeparator())
                titles.append(menuItemTitle(item) + (item->isEnabled() ? QString() : QStringLiteral(" (off)")));
        }
        return titles;
    }
    // An index out of range gives null, so callers check the result before using it.
    [[nodiscard]] QAction *entry(int index) const { return menu.menu()->actions().value(index); }

    QTemporaryDir folder;
    test::FakeOneShotScheduler scheduler;
    UserDefaults defaults{QStringLiteral("RecentDocumentsMenu")};
    CLVAppDelegate delegate{defaults, scheduler};
    AppLifecycle lifecycle{delegate, defaults, scheduler};
    // The desktop's store is kept in the temporary folder, so a run leaves the user's own recent
    // files alone.
    DesktopRecentFiles desktop{folder.filePath(QStringLiteral("share/recently-used.xbel")),
                               {QStringLiteral("Velloran"), QStringLiteral("'velloran %u'")}};
    RecentDocuments recent{delegate, &desktop};
    CLVAppDocController documents;
    AppDocumentWindows windows{documents, lifecycle};
    std::unique_ptr<AppMainMenu> mainMenu = AppMainMenu::fromBundle(nullptr);
    ActionTable appResponder;
    // No front controller is offered, so commands have only the application responder to answer
    // them.
    AppResponderChain responders{[] { return nullptr; }, appResponder};
    // An error while saving fails the running test at once, with its message.
    DrawingDocumentResponder saving{[](QWidget *, const QString &message) { ADD_FAILURE() << message.toStdString(); }};
    QStringList alerts;
    AppRecentDocumentsMenu menu{recent, documents,
                                [this](const QString &message, const QString &) { alerts.append(message); }};
};

TEST(RecentDocumentsMenu, savedAndOpenedDrawingsAreListedNewestFirstAndOpenFromTheMenu)
{
    RecentMenuRig rig;
    ASSERT_TRUE(rig.mainMenu);
    ASSERT_NE(rig.menu.menu(), nullptr) << "File > Open Recent is in the main menu";
    EXPECT_EQ(rig.shown(), QStringList{QStringLiteral("Clear Menu (off)")});

    // Two drawings saved, the first under a name another folder has too.
    const QString plan = rig.folder.filePath(QStringLiteral("plan.vlojson"));
    QDir(rig.folder.path()).mkpath(QStringLiteral("old"));
    const QString oldPlan = rig.folder.filePath(QStringLiteral("old/plan.vlojson"));
    // The old plan is saved first, so the plan saved second is the newest and must head the list.
    for (const QString &path : {oldPlan, plan}) {
        const std::shared_ptr<CLVDocument> drawing = rig.documents.openUntitledDocumentAndDisplay(false, nullptr);
        ASSERT_TRUE(drawing);
        drawing->setFileURL(path);
        rig.saving.setDocument(drawing.get(), nullptr);
        ASSERT_TRUE(rig.saving.saveDocument());
        // Each drawing is closed after its save, so the count of open documents below sees only
        // the one opened from the menu.
        rig.documents.documentWindowClosed(drawing.get());
    }
    const QString oldFolder = QFileInfo(oldPlan).absolutePath();
    const QString folder = QFileInfo(plan).absolutePath();
    // Home is shortened as the menu does it: with a home of /home/u, /home/u/a becomes ~/a. The
    // slash in the test keeps /home/u2 from matching.
    const auto tilde = [](QString path) {
        return path.startsWith(QDir::homePath() + u'/') ? u'~' + path.mid(QDir::homePath().size()) : path;
    };
    // Both files are called plan.vlojson, so each title adds its folder to tell them apart; a name
    // that occurs once stands alone, as the next test shows.
    EXPECT_EQ(rig.shown(), (QStringList{QStringLiteral("plan.vlojson — ") + tilde(folder),
                                        QStringLiteral("plan.vlojson — ") + tilde(oldFolder), QStringLiteral("Clear Menu")}));
    EXPECT_EQ(rig.desktop.filesOfApplication(), (QStringList{plan, oldPlan}));

    // An entry opens its drawing through the application's command, and moves to the top.
    QAction *older = rig.entry(1);
    ASSERT_TRUE(older);
    EXPECT_EQ(menuItemAction(older), QStringLiteral("openRecentDocument:"));
    // The item is passed as sender because both entries share one action name, and the sender
    // tells which drawing is meant.
    rig.appResponder.performAction(menuItemAction(older), older);
    ASSERT_EQ(rig.documents.documents().size(), 1u);
    EXPECT_EQ(QFileInfo(rig.documents.documents().front()->fileURL()).absoluteFilePath(), oldPlan);
    // The old plan was second before it was opened, so opening moves a path up rather than listing
    // it twice.
    EXPECT_EQ(rig.recent.paths().first(), oldPlan);
    EXPECT_TRUE(rig.alerts.isEmpty());
}

TEST(RecentDocumentsMenu, aFileGoneIsTakenOffWithAMessageAndClearMenuEmptiesTheList)
{
    RecentMenuRig rig;
    ASSERT_TRUE(rig.mainMenu);
    const QString gone = rig.folder.filePath(QStringLiteral("gone.vlojson"));
    const QString kept = rig.folder.filePath(QStringLiteral("kept.vlojson"));
    // Neither file is ever written. The kept one still stays listed to the end, because a missing
    // file is taken off when its entry is chosen, not when the menu shows.
    rig.recent.noteDocument(kept);
    rig.recent.noteDocument(gone);
    EXPECT_EQ(rig.shown(), (QStringList{QStringLiteral("gone.vlojson"), QStringLiteral("kept.vlojson"),
                                        QStringLiteral("Clear Menu")}));
    // The path noted last comes first, so entry 0 is the missing drawing.
    QAction *first = rig.entry(0);
    rig.appResponder.performAction(menuItemAction(first), first);
    ASSERT_EQ(rig.alerts.size(), 1);
    EXPECT_TRUE(rig.alerts[0].contains(QStringLiteral("gone.vlojson"))) << rig.alerts[0].toStdString();
    EXPECT_TRUE(rig.documents.documents().empty());
    EXPECT_EQ(rig.shown(), (QStringList{QStringLiteral("kept.vlojson"), QStringLiteral("Clear Menu")}));
    EXPECT_FALSE(rig.desktop.filesOfApplication().contains(gone));

    // Fetched after the latest shown(), so it belongs to the current entries; the title check
    // guards against picking another item.
    QAction *clear = rig.menu.menu()->actions().constLast();
    ASSERT_EQ(menuItemTitle(clear), QStringLiteral("Clear Menu"));
    clear->trigger();
    EXPECT_TRUE(rig.recent.paths().isEmpty());
    EXPECT_TRUE(rig.desktop.filesOfApplication().isEmpty());
    EXPECT_EQ(rig.shown(), QStringList{QStringLiteral("Clear Menu (off)")});
}

} // namespace
} // namespace velloran
