// The main menu in the program, on the offscreen platform: read from the bundle's resource, shown
// by every drawing window's own menu bar, the Window menu's list of drawings, the responder chain
// of the drawing in front, saving a drawing, and the application responder's commands.
#include "AppDocumentWindows.h"
#include "AppMainMenu.h"
#include "AppMenuActions.h"
#include "AppMenuTags.h"
#include "AppResponders.h"

#include "application/AppLifecycle.h"
#include "application/AppSettingNames.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "canvas/CLVDocumentController.h"
#include "model/document/CLVDocument.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/about/AboutUndoWindows.h"
#include "ui/about/CLVAbout.h"
#include "ui/menus/MainMenu.h"
#include "ui/context/MenuKeyEquivalents.h"
#include "ui/menus/keys/CLVMenuRecord.h"
#include "ui/context/MenuItemFields.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Runs the main menu read from the bundle, either alone or inside a rig that joins the document
// controller, the drawing windows and the responder chain. Items are looked up by their numeric
// tag, and commands travel by action name through the chain or straight to an action table. What
// they did is then read back from the documents, the windows, the delegate's fields or the items
// themselves. A command reaches a drawing only after the window host is set and the drawing is
// opened, and an application command only after it has been registered.
std::unique_ptr<AppMainMenu> bundleMainMenu()
{
    QString error;
    std::unique_ptr<AppMainMenu> menu = AppMainMenu::fromBundle(&error);
    // A gtest ASSERT needs a function returning void, so a failed load is only recorded here and
    // the null pointer goes back. Callers check the pointer before they use the menu.
    EXPECT_TRUE(menu) << error.toStdString();
    return menu;
}

// The program's pieces around its drawing windows, each window given the main menu.
struct MenuProgramRig {
    // The members are already built when this body runs, so mainMenu has been loaded, or is null,
    // by the time it is tested.
    MenuProgramRig()
    {
        QFile::remove(UserDefaults(QStringLiteral("AppMainMenu")).filePath());
        // The host has to be in place before a test opens a drawing, since the windows are what
        // puts it on screen.
        documents.setWindowHost(&windows);
        // The hook captures the rig by address, so a rig must stay where it was built. If the menu
        // failed to load, the hook stays unset and windows are made without the shared bar.
        if (mainMenu)
            windowServices.windowMade = [this](QMainWindow &window) { mainMenu->installInto(window); };
    }
    // Members are built from the top down, and later ones take references or pointers to earlier
    // ones: the delegate to the scheduler and defaults, the windows to the documents, lifecycle
    // and services. Keep this order when adding one.
    test::FakeOneShotScheduler scheduler;
    UserDefaults defaults{QStringLiteral("AppMainMenu")};
    CLVAppDelegate delegate{defaults, scheduler};
    AppLifecycle lifecycle{delegate, defaults, scheduler};
    CLVAppDocController documents;
    // Each window made gets the main menu's bar, as the program's do.
    WindowServices windowServices;
    // Takes the address of windowServices, whose windowMade hook is filled in only afterwards by
    // the constructor's body.
    AppDocumentWindows windows{documents, lifecycle, nullptr, &windowServices};
    std::unique_ptr<AppMainMenu> mainMenu = bundleMainMenu();
    ActionTable appResponder;
    // The drawing in front is asked for through a function, not held as a pointer, so the chain
    // can follow windows that open and close after the rig is built.
    AppResponderChain responders{[this] { return windows.frontController(); }, appResponder};
};

// Tells listed drawings from the menu's own items by their tag: a listed drawing has tag 0, so an
// untagged item of the menu itself would be counted too. The menu keeps the items, so collect them
// again after each update of the list.
std::vector<QAction *> windowListItems(const QMenu &windowMenu)
{
    std::vector<QAction *> items;
    for (QAction *item : windowMenu.actions()) {
        if (!item->isSeparator() && menuItemTag(item) == 0)
            items.push_back(item);
    }
    return items;
}

TEST(AppMainMenu, isTitledAfterTheApplicationAndShownByEachWindowsOwnBar)
{
    std::unique_ptr<AppMainMenu> menu = bundleMainMenu();
    ASSERT_TRUE(menu);
    // Compared with the running application's name and not a fixed text, so the check holds
    // whatever the test program is called.
    EXPECT_EQ(menu->menu().topLevelMenuWithTag(100000)->title(), QApplication::applicationName());
    QMainWindow first;
    QMainWindow second;
    menu->installInto(first);
    menu->installInto(second);
    // Two bars with equal action lists mean that the very same QAction objects are shared, because
    // the lists compare pointers.
    ASSERT_NE(first.menuBar(), second.menuBar());
    // One set of items behind every bar: a check mark set once shows in all of them.
    EXPECT_EQ(first.menuBar()->actions(), menu->menuBar()->actions());
    EXPECT_EQ(second.menuBar()->actions(), menu->menuBar()->actions());
    // The application menu to Help, the Library menu among them.
    EXPECT_EQ(first.menuBar()->actions().size(), 10);
    // Destroying the menu destroys its actions, and Qt takes a deleted action out of every widget
    // showing it. The windows keep their bars, now empty.
    menu.reset();
    EXPECT_TRUE(first.menuBar()->actions().isEmpty());
}

TEST(AppMainMenu, theWindowMenuListsTheDrawingsOnceEachAndBringsTheChosenOneForward)
{
    std::unique_ptr<AppMainMenu> menu = bundleMainMenu();
    ASSERT_TRUE(menu);
    // Plain widgets are enough here: the list needs a title to show and a window to bring forward.
    QWidget plan;
    plan.setWindowTitle(QStringLiteral("Plan"));
    QWidget section;
    section.setWindowTitle(QStringLiteral("Section"));
    std::vector<QWidget *> drawings{&plan, &section};
    // The vector is captured by reference, so clearing it below changes what the next update sees
    // without setting the function again.
    menu->setDrawingWindows([&drawings] { return drawings; });
    QMenu *windowMenu = menu->menu().topLevelMenuWithTag(kWindowMainMenuTag);
    ASSERT_TRUE(windowMenu);
    // Counted before the first update, as the base for the counts with and without the list.
    const qsizetype ownItems = windowMenu->actions().size();

    // Updated twice in a row, so that a list appended to and not replaced would show up as four
    // drawings.
    menu->updateWindowList();
    menu->updateWindowList();
    std::vector<QAction *> listed = windowListItems(*windowMenu);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->text(), QStringLiteral("Plan"));
    EXPECT_EQ(listed[1]->text(), QStringLiteral("Section"));
    // The list's own separator and the two drawings, no more.
    EXPECT_EQ(windowMenu->actions().size(), ownItems + 3);

    // Minimized first, so that choosing the item has an effect to observe.
    section.showMinimized();
    listed[1]->trigger();
    EXPECT_FALSE(section.isMinimized());

    drawings.clear();
    menu->updateWindowList();
    EXPECT_TRUE(windowListItems(*windowMenu).empty());
    // The separator leaves with the last drawing: the count goes from ownItems + 3 back to
    // ownItems.
    EXPECT_EQ(windowMenu->actions().size(), ownItems);
}

TEST(AppMainMenu, everyDrawingWindowGetsTheMenuBarAndTheChainFollowsTheDrawingInFront)
{
    MenuProgramRig rig;
    ASSERT_TRUE(rig.mainMenu);
    // Without a drawing in front the chain is the application responder alone.
    EXPECT_EQ(rig.responders.responders(), std::vector<ActionResponder *>{&rig.appResponder});

    const std::shared_ptr<CLVDocument> drawing = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(drawing);
    CLVDocumentController *front = rig.windows.frontController();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->window()->menuBar()->actions(), rig.mainMenu->menuBar()->actions());

    // The canvas's own commands first, then the window, the drawing and the application.
    const std::vector<ActionResponder *> chain = rig.responders.responders();
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain.front(), documentWindowOf(*front)->canvasCommands());
    EXPECT_EQ(chain.back(), &rig.appResponder);
    ResponderChain responderChain;
    rig.responders.install(responderChain);
    // The chain answers with the first responder that knows the action. A command found at
    // chain[1] or chain[2] is therefore also one that the responders before it do not claim.
    EXPECT_EQ(responderChain.targetForAction(QStringLiteral("abstractFill:")), chain[0]);
    EXPECT_EQ(responderChain.targetForAction(QStringLiteral("convertToClosed:")), chain[0]);
    EXPECT_EQ(responderChain.targetForAction(QStringLiteral("performClose:")), chain[1]);
    EXPECT_EQ(responderChain.targetForAction(QStringLiteral("findSheet:")), chain[1]);
    EXPECT_EQ(responderChain.targetForAction(QStringLiteral("undo:")), chain[2]);
    // Tools > Abstract Fill waits for a graphic to fill around: the untitled drawing has none.
    QAction *abstractFill = rig.mainMenu->menu().itemWithTag(621009);
    ASSERT_TRUE(abstractFill);
    EXPECT_FALSE(responderChain.validateMenuItem(abstractFill));

    // Undo is enabled exactly while the drawing has something to undo.
    QAction *undo = rig.mainMenu->menu().itemWithTag(301000);
    ASSERT_TRUE(undo);
    EXPECT_FALSE(responderChain.validateMenuItem(undo));
    bool undone = false;
    // The inverse registers itself again, so that the undone step can be redone.
    std::function<void()> flip = [&] {
        // The registered function refers to undone, drawing and flip itself by reference, so it
        // may run only while these locals live. One undo turns undone from false to true and
        // leaves the inverse for redo.
        undone = !undone;
        drawing->undoManager().registerUndo(nullptr, flip);
    };
    // The explicit group makes the registration and its name one undoable step.
    drawing->undoManager().beginUndoGrouping();
    drawing->undoManager().registerUndo(nullptr, flip);
    drawing->undoManager().setActionName(QStringLiteral("Nudge"));
    drawing->undoManager().endUndoGrouping();
    // Validating also rewrites the item's title, so each title below is read only after the item
    // has been validated again.
    EXPECT_TRUE(responderChain.validateMenuItem(undo));
    EXPECT_EQ(menuItemTitle(undo), QStringLiteral("Undo Nudge")) << "the item names the step it undoes";
    EXPECT_TRUE(responderChain.sendAction(QStringLiteral("undo:"), undo));
    EXPECT_TRUE(undone);
    QAction *redo = rig.mainMenu->menu().itemWithTag(302000);
    ASSERT_TRUE(redo);
    // The inverse was registered during the undo, so it counts as a step to redo and the undo side
    // is empty.
    EXPECT_FALSE(responderChain.validateMenuItem(undo));
    EXPECT_EQ(menuItemTitle(undo), QStringLiteral("Undo")) << "nothing left to undo";
    EXPECT_TRUE(responderChain.validateMenuItem(redo));
    EXPECT_EQ(menuItemTitle(redo), QStringLiteral("Redo Nudge"));

    // Close goes to the window in front, which hands its drawing back.
    EXPECT_TRUE(responderChain.sendAction(QStringLiteral("performClose:"), nullptr));
    // Lets work posted by the close run before the windows and documents are looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.windows.frontController(), nullptr);
    EXPECT_TRUE(rig.documents.documents().empty());
    EXPECT_EQ(rig.responders.responders(), std::vector<ActionResponder *>{&rig.appResponder});
    // The same chain object is used without installing it again, and with the drawing gone nothing
    // in it can undo.
    EXPECT_FALSE(responderChain.validateMenuItem(undo));
}

TEST(AppMainMenu, theCloseKeyOfTheMenuClosesTheDrawingInFront)
{
    MenuProgramRig rig;
    ASSERT_TRUE(rig.mainMenu);
    ResponderChain chain;
    rig.responders.install(chain);
    // Ties the menu's items to the chain, so that a key press travels the same way as a command
    // sent by hand.
    rig.mainMenu->menu().setResponderChain(&chain);
    rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    QMainWindow *window = rig.windows.frontController()->window();
    window->activateWindow();
    // Qt matches a window's shortcuts only while that window is active, so the key must wait for
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.windows.frontController(), nullptr);
    EXPECT_TRUE(rig.documents.documents().empty());
}

TEST(AppMainMenu, savingAsGivesTheDrawingExtensionAndSavingAgainAsksNothing)
{
    MenuProgramRig rig;
    // Opened without being displayed: saving works from the document alone, which is why the
    // window passed below is null.
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openUntitledDocumentAndDisplay(false, nullptr);
    ASSERT_TRUE(drawing);
    QTemporaryDir folder;
    int asked = 0;
    QStringList errors;
    DrawingDocumentResponder saving{[&errors](QWidget *, const QString &message) { errors.append(message); }};
    saving.setDocument(drawing.get(), nullptr);
    saving.setSavePathChooser([&](QWidget *, const QString &) {
        ++asked;
        // The chosen name has no extension, so the saved path is expected to begin with "plan."
        // and go on with the one added by the save.
        return folder.filePath(QStringLiteral("plan"));
    });

    ASSERT_TRUE(saving.saveDocument());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(drawing->fileURL().startsWith(folder.filePath(QStringLiteral("plan.")))) << drawing->fileURL().toStdString();
    EXPECT_TRUE(QFile::exists(drawing->fileURL()));
    const QString saved = drawing->fileURL();
    ASSERT_TRUE(saving.saveDocument());
    // The second save reuses the path kept in the document, so the chooser's count stays at 1.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(drawing->fileURL(), saved);
    EXPECT_TRUE(errors.isEmpty());

    // A save that cannot be written says so and leaves the drawing's file as it was.
    saving.setSavePathChooser([&folder](QWidget *, const QString &) {
        // The parent folders do not exist, so the write fails after a path was properly chosen.
        return folder.filePath(QStringLiteral("missing/folder/plan.vlojson"));
    });
    EXPECT_FALSE(saving.saveDocumentAs());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(drawing->fileURL(), saved);
    // Cancelling writes nothing and shows nothing.
    saving.setSavePathChooser([](QWidget *, const QString &) { return QString(); });
    // An empty path stands for a cancelled chooser. The result is false as for a failed write, but
    // the error count stays at 1.
    EXPECT_FALSE(saving.saveDocumentAs());
    EXPECT_EQ(errors.size(), 1);
}

TEST(AppMenuActions, commandsWhoseHostIsMissingAreLeftOutAndNewOpensADrawing)
{
    ActionTable bare;
    // With every host null, only commands that need none of them are registered.
    registerAppMenuActions(bare, {});
    EXPECT_FALSE(bare.respondsToAction(QStringLiteral("newDocument:")));
    EXPECT_FALSE(bare.respondsToAction(QStringLiteral("performCloseAll:")));
    EXPECT_TRUE(bare.respondsToAction(QStringLiteral("onlineResourcesAction:")));

    MenuProgramRig rig;
    AppMenuActionHosts hosts;
    hosts.documents = &rig.documents;
    hosts.delegate = &rig.delegate;
    registerAppMenuActions(rig.appResponder, hosts);
    rig.appResponder.performAction(QStringLiteral("newDocument:"), nullptr);
    EXPECT_EQ(rig.documents.documents().size(), 1u);
    EXPECT_TRUE(rig.windows.frontController());
}

TEST(AppMenuActions, theSeparatorItemsToggleTheirCharacterKeepOneAndShowItChecked)
{
    MenuProgramRig rig;
    ASSERT_TRUE(rig.mainMenu);
    AppMenuActionHosts hosts;
    hosts.delegate = &rig.delegate;
    hosts.mainMenuBar = rig.mainMenu->menuBar();
    registerAppMenuActions(rig.appResponder, hosts);
    // Sets a known start, so the steps run from Tab to Tab and Comma, then to Comma alone, where a
    // further toggle of Comma is refused.
    rig.delegate.setAndUpdateTextTableSeparator(kTextTableSeparatorTab);
    QAction *comma = rig.mainMenu->menu().itemWithTag(kTextTableSeparatorCommaTag);
    QAction *tab = rig.mainMenu->menu().itemWithTag(kTextTableSeparatorTabTag);
    ASSERT_TRUE(comma && tab);

    rig.appResponder.performAction(menuItemAction(comma), comma);
    EXPECT_EQ(rig.delegate.fields().textTableSeparator, kTextTableSeparatorTab | kTextTableSeparatorComma);
    EXPECT_TRUE(comma->isChecked());
    EXPECT_TRUE(tab->isChecked());
    rig.appResponder.performAction(menuItemAction(tab), tab);
    EXPECT_EQ(rig.delegate.fields().textTableSeparator, kTextTableSeparatorComma);
    EXPECT_FALSE(tab->isChecked());
    // The last character stays.
    rig.appResponder.performAction(menuItemAction(comma), comma);
    EXPECT_EQ(rig.delegate.fields().textTableSeparator, kTextTableSeparatorComma);
    EXPECT_TRUE(comma->isChecked());
}

TEST(AppMenuActions, theLaunchStepAddsFullScreenToTheRealWindowMenuAndDropsShare)
{
    std::unique_ptr<AppMainMenu> menu = bundleMainMenu();
    ASSERT_TRUE(menu);
    // Share must be there beforehand, or its absence after the set-up would prove nothing.
    ASSERT_TRUE(menu->menu().itemWithTag(216000));
    QObject context;
    QMenu *windowMenu = setupSystemPanelCheckMarkChecking(menu->menuBar(), &context, [] {});
    ASSERT_EQ(windowMenu, menu->menu().topLevelMenuWithTag(kWindowMainMenuTag));
    EXPECT_EQ(menuItemTag(windowMenu->actions().at(1)), kFullScreenMenuItemTag);
    EXPECT_EQ(menu->menu().itemWithTag(216000), nullptr);

    // Full screen reads and presses as F11, and keeps its designed key for the user's menu keys,
    // which may give it another.
    QAction *fullScreen = windowMenu->actions().at(1);
    EXPECT_EQ(fullScreen->shortcut().toString(QKeySequence::NativeText), QStringLiteral("F11"));
    const MenuKeyEquivalent designed{QStringLiteral("f"), kMenuKeyCommandMask | kMenuKeyControlMask};
    // The shortcut that fires and the designed key are kept apart: the item presses as F11 while
    // its key equivalent is still f with Command and Control.
    EXPECT_EQ(menuItemKeyEquivalent(fullScreen), designed);
    CLVMenuRecord users;
    // The names are the path to the item, the menu's title first and then the item's own.
    users.setMenuNames({QStringLiteral("Window"), QStringLiteral("Enter Full Screen")});
    users.setCommandChar(QStringLiteral("j"));
    users.setCommandKeyMask(kMenuRecordCommandMask | kMenuRecordAlternateMask);
    users.applyToMenuItem(fullScreen);
    // The user's key replaces F11: the record's command mask becomes Ctrl, its alternate mask Alt,
    // and "j" the J key.
    EXPECT_EQ(fullScreen->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J));
}

} // namespace
} // namespace velloran
