// The program's menu machinery put together as main() does: the application responder validates
// by the tag rules, the launch clean-up runs on the menu watch's clock and captures the factory
// menu keys, and the menu keys window is the application's own command.
#include "AppDocumentWindows.h"
#include "AppMainMenu.h"
#include "AppMenus.h"
#include "AppResponders.h"

#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "foundation/CLVError.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/widgets/SharedPaletteFakes.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/keys/CLVMenuKeys.h"
#include "ui/menus/keys/CLVMenuKeysPanel.h"
#include "ui/palettes/quickkeys/CLVQuickKeyController.h"
#include "ui/palettes/usertools/UserToolPaletteSets.h"
#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/palettes/tools/CLVSelectionTools.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>

#include <gtest/gtest.h>

namespace velloran {
namespace {

struct AppMenusRig {
    // With storedMenuKeys, the user's menu keys are kept in the rig's defaults.
    explicit AppMenusRig(bool storedMenuKeys = false)
    {
        QFile::remove(UserDefaults(QStringLiteral("AppMenus")).filePath());
        documents.setWindowHost(&windows);
        QString error;
        mainMenu = AppMainMenu::fromBundle(&error);
        if (!mainMenu)
            return;
        windowServices.windowMade = [this](QMainWindow &window) { mainMenu->installInto(window); };
        menus = std::make_unique<AppMenus>(mainMenu->menu(), appResponder,
                                           AppMenus::Hosts{delegate, documents, scheduler, nullptr, nullptr,
                                                           storedMenuKeys ? &defaults : nullptr});
    }

    test::FakeOneShotScheduler scheduler;
    UserDefaults defaults{QStringLiteral("AppMenus")};
    CLVAppDelegate delegate{defaults, scheduler};
    AppLifecycle lifecycle{delegate, defaults, scheduler};
    CLVAppDocController documents;
    // Each window made gets the main menu's bar, as the program's do.
    WindowServices windowServices;
    AppDocumentWindows windows{documents, lifecycle, nullptr, &windowServices};
    std::unique_ptr<AppMainMenu> mainMenu;
    ActionTable appResponder;
    std::unique_ptr<AppMenus> menus;
};

TEST(AppMenus, theApplicationResponderValidatesByTheTagRulesOnceADrawingIsOpen)
{
    AppMenusRig rig;
    ASSERT_TRUE(rig.menus);
    // Layers… (8501000) is the application's command, and needs a drawing.
    QAction *layers = rig.mainMenu->menu().itemWithTag(8501000);
    ASSERT_TRUE(layers);
    ASSERT_TRUE(rig.appResponder.respondsToAction(QStringLiteral("openLayers:")));
    EXPECT_FALSE(rig.appResponder.validateMenuItem(layers));
    CLVError error;
    ASSERT_TRUE(rig.documents.openUntitledDocumentAndDisplay(true, &error));
    EXPECT_TRUE(rig.appResponder.validateMenuItem(layers));
}

TEST(AppMenus, theLaunchCleanUpEndsTheHoldOffAndCapturesTheFactoryMenuKeys)
{
    AppMenusRig rig;
    ASSERT_TRUE(rig.menus);
    ASSERT_FALSE(rig.menus->menuKeys().master());
    rig.menus->launch();
    EXPECT_TRUE(rig.delegate.fields().launchHoldOff);
    rig.scheduler.advanceTo(rig.scheduler.now() + 1.2);
    EXPECT_FALSE(rig.delegate.fields().launchHoldOff);
    EXPECT_TRUE(rig.menus->menuKeys().master());
}

MenuRecordPtr recordAtPath(const MenuRecordList &records, const QStringList &path)
{
    for (const MenuRecordPtr &record : records) {
        if (record->menuNames() == path)
            return record;
        if (MenuRecordPtr found = recordAtPath(record->childrenMenuRecords(), path))
            return found;
    }
    return nullptr;
}

// The user's own key for File > Save, stored by an earlier run, holds as soon as the launch is
// done, before the launch clean-up's timer: a key's meaning does not hang on that timer.
TEST(AppMenus, theUsersMenuKeysHoldFromTheLaunchBeforeTheCleanUp)
{
    constexpr int kSaveTag = 8204000;
    PlistDictionary stored;
    {
        AppMenusRig earlier;
        ASSERT_TRUE(earlier.menus);
        earlier.menus->launch();
        earlier.scheduler.advanceTo(earlier.scheduler.now() + 1.2);
        MenuKeySets &keys = earlier.menus->menuKeys();
        ASSERT_TRUE(keys.merged());
        const MenuRecordPtr save = recordAtPath(keys.merged()->menuRecords(), {QStringLiteral("File"), QStringLiteral("Save")});
        ASSERT_TRUE(save);
        const MenuRecordPtr edited = save->flatCopy();
        edited->setCommandChar(QStringLiteral("j"));
        keys.applyMenuChangesWithMenuRecord(*edited);
        ASSERT_TRUE(keys.user());
        stored = keys.user()->propertyListRepresentation();
    }
    AppMenusRig rig(true);
    ASSERT_TRUE(rig.menus);
    rig.defaults.setValue(QString::fromLatin1(kMenuKeysDefaultsKey), stored);
    QAction *save = rig.mainMenu->menu().itemWithTag(kSaveTag);
    ASSERT_TRUE(save);
    ASSERT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    rig.menus->launch();
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J)) << "before the clean-up";
    rig.scheduler.advanceTo(rig.scheduler.now() + 1.2);
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J)) << "after the clean-up";
    EXPECT_TRUE(rig.menus->menuKeys().master());
    // The launch gives Save As the shifted key and takes Duplicate's: laying the keys again at
    // the clean-up keeps that, so the two never share one key (which would fire neither).
    QAction *saveAs = rig.mainMenu->menu().itemWithTag(8205000);
    QAction *duplicate = rig.mainMenu->menu().itemWithTag(8206000);
    ASSERT_TRUE(saveAs && duplicate);
    EXPECT_EQ(saveAs->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_NE(duplicate->shortcut(), saveAs->shortcut());
}

TEST(AppMenus, theMenuKeysCommandShowsAndHidesItsWindow)
{
    AppMenusRig rig;
    ASSERT_TRUE(rig.menus);
    QAction *menuKeys = rig.mainMenu->menu().itemWithTag(9103000);
    ASSERT_TRUE(menuKeys);
    EXPECT_TRUE(rig.appResponder.validateMenuItem(menuKeys)) << "Velloran > Menu Keys... opens its window";
    ASSERT_FALSE(CLVMenuKeysPanel::sharedPanelVisible());
    rig.appResponder.performAction(QStringLiteral("menuKeysAction:"), nullptr);
    EXPECT_TRUE(CLVMenuKeysPanel::sharedPanelVisible());
    rig.appResponder.performAction(QStringLiteral("menuKeysAction:"), nullptr);
    EXPECT_FALSE(CLVMenuKeysPanel::sharedPanelVisible());
}

TEST(AppMenus, theQuickKeysCommandShowsAndHidesItsWindowWithTheDelegatesKeys)
{
    AppMenusRig rig;
    ASSERT_TRUE(rig.menus);
    QAction *quickKeys = rig.mainMenu->menu().itemWithTag(9104000);
    ASSERT_TRUE(quickKeys);
    EXPECT_TRUE(rig.appResponder.validateMenuItem(quickKeys)) << "Velloran > Quick Keys... opens its window";
    rig.delegate.fields().quickKeys = {CLVUserTool().withQuickKey(u'k')};
    ASSERT_FALSE(CLVQuickKeyController::sharedPanelVisible());
    rig.appResponder.performAction(QStringLiteral("quickKeysAction:"), nullptr);
    ASSERT_TRUE(CLVQuickKeyController::sharedPanelVisible());
    EXPECT_TRUE(CLVQuickKeyController::sharedPanelController().quickKeysView()->keyFor(u'k')->userTool());
    // While it shows, the tool palettes let every tool be dragged out.
    EXPECT_TRUE(UserToolPaletteSets::shared().quickKeysWindowOpen());
    rig.appResponder.performAction(QStringLiteral("quickKeysAction:"), nullptr);
    EXPECT_FALSE(CLVQuickKeyController::sharedPanelVisible());
    EXPECT_FALSE(UserToolPaletteSets::shared().quickKeysWindowOpen());
    // Its frame is kept for the next run, and the next window made opens at that size.
    CLVQuickKeyController::sharedPanelController().resize(500, 300);
    rig.appResponder.performAction(QStringLiteral("quickKeysAction:"), nullptr);
    rig.appResponder.performAction(QStringLiteral("quickKeysAction:"), nullptr);
    const PlistValue frame = rig.delegate.appStateObjectForKey(u"CLVQuickKeyWindow");
    ASSERT_TRUE(frame.isDictionary());
    EXPECT_EQ(frame.toDictionary().value(u"Size"), PlistValue::string(QStringLiteral("{500, 300}")));
    CLVQuickKeyController::releaseSharedPanelController();
    rig.appResponder.performAction(QStringLiteral("quickKeysAction:"), nullptr);
    EXPECT_EQ(CLVQuickKeyController::sharedPanelController().size(), QSize(500, 300));
    rig.appResponder.performAction(QStringLiteral("quickKeysAction:"), nullptr);
}

TEST(AppMenus, theSelectMenuAndTheViewMenuReachTheSelectionToolsPalette)
{
    AppMenusRig rig;
    ASSERT_TRUE(rig.menus);
    // The shared palettes mark their items in the rig's menu, as in the program's.
    test::SharedPaletteFakes::Scope fakes{{.mainMenu = &rig.mainMenu->menu()}};
    CLVSelectionTools &palette = CLVSelectionTools::sharedSelectionToolPanelController();
    const auto checked = [&](int tag) {
        const QAction *item = rig.mainMenu->menu().itemWithTag(tag);
        return item && item->isChecked();
    };
    // Select > Touch, Free Enclose and Back choose the palette's tools and check their items.
    const struct {
        const char *action;
        int tool;
        int checkedTag;
    } rows[] = {
        {"selectTouchAction:", 1, 9726001},
        {"selectFreeEncloseAction:", 4, 9726004},
        {"selectBackAction:", 6, 9726005},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.action);
        rig.appResponder.performAction(QString::fromLatin1(row.action), nullptr);
        EXPECT_EQ(palette.selectionTool(), row.tool);
        EXPECT_TRUE(checked(row.checkedTag));
        EXPECT_FALSE(checked(9726006));
    }

    // View > Selection Tools shows the palette and checks its item; again, hides it.
    ASSERT_FALSE(CLVSelectionTools::sharedPanelVisible());
    rig.appResponder.performAction(QStringLiteral("showCLVSelectionToolsAction:"), nullptr);
    EXPECT_TRUE(CLVSelectionTools::sharedPanelVisible());
    EXPECT_TRUE(checked(9707000));
    rig.appResponder.performAction(QStringLiteral("showCLVSelectionToolsAction:"), nullptr);
    EXPECT_FALSE(CLVSelectionTools::sharedPanelVisible());
    EXPECT_FALSE(checked(9707000));

    palette.clearToolSelection();
    EXPECT_TRUE(checked(9726006));
}

} // namespace
} // namespace velloran
