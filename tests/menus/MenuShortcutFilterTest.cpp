// Key equivalents pressed in a drawing window: the filter validates the item of the key before
// Qt's shortcut fires, and the submenu delegates decide for their own items.
#include "support/MenuPreparationRig.h"

#include "model/group/CLVGroup.h"
#include "ui/menus/shortcuts/MenuShortcutFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::MenuPreparationRig;

struct ShortcutWindowRig {
    ShortcutWindowRig()
        : filter(*rig.mainMenu)
    {
        rig.mainMenu->installInto(window.menuBar());
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        qApp->installEventFilter(&filter);
        rig.watch->watchCloakSubmenu();
        rig.watch->watchOthersSubmenu();
    }
    ~ShortcutWindowRig() { qApp->removeEventFilter(&filter); }

    // Presses the keys and answers the tags of the items that fired.
    std::vector<int> press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        rig.performed.clear();
        QTest::keyClick(&window, key, modifiers);
        return rig.performed;
    }

    MenuPreparationRig rig;
    QMainWindow window;
    MenuShortcutFilter filter;
    bool active = false;
};

TEST(MenuShortcutFilter, AKeyFiresItsItemOnlyWhenTheItemValidatesNow)
{
    ShortcutWindowRig shortcuts;
    ASSERT_TRUE(shortcuts.active);
    MenuPreparationRig &rig = shortcuts.rig;
    QAction *undo = rig.item(8301001);
    ASSERT_TRUE(undo->isEnabled());

    // Enabled when its menu last showed, but no drawing is open now: it does not fire.
    EXPECT_TRUE(shortcuts.press(Qt::Key_Z, Qt::ControlModifier).empty());
    EXPECT_FALSE(undo->isEnabled());

    // Disabled since, but a drawing is open now: it fires.
    rig.openDrawing();
    EXPECT_EQ(shortcuts.press(Qt::Key_Z, Qt::ControlModifier), std::vector<int>{8301001});

    // Repeat follows its enabling.
    EXPECT_TRUE(shortcuts.press(Qt::Key_Y, Qt::ControlModifier).empty());
    rig.host.repeatPossible = true;
    EXPECT_EQ(shortcuts.press(Qt::Key_Y, Qt::ControlModifier), std::vector<int>{321000});
    // A key no item has passes by.
    EXPECT_TRUE(shortcuts.press(Qt::Key_B, Qt::ControlModifier).empty());
}

TEST(MenuShortcutFilter, SubmenuDelegatesDecideTheirItemsKeys)
{
    ShortcutWindowRig shortcuts;
    ASSERT_TRUE(shortcuts.active);
    MenuPreparationRig &rig = shortcuts.rig;
    rig.openDrawing();

    // Interactive modes: Command-Option-K needs a selection that can go interactive.
    EXPECT_TRUE(shortcuts.press(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier).empty());
    rig.canvas.selection = {std::make_shared<CLVGroup>()};
    rig.canvas.canGoInteractive = true;
    rig.canvas.canGoFreeTransform = true;
    EXPECT_EQ(shortcuts.press(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier), std::vector<int>{515001});
    // Command-K is the second item with the key: the first decides, and its modifiers differ.
    EXPECT_TRUE(shortcuts.press(Qt::Key_K, Qt::ControlModifier).empty());

    // Command-Shift-4 is the shortcut of 515005, but 515004 (Command-4) comes first with the key
    // and Shift is not compared: 515004 fires in its place.
    EXPECT_EQ(shortcuts.press(Qt::Key_4, Qt::ControlModifier | Qt::ShiftModifier), std::vector<int>{515004});

    // Cloaking and outline items never fire from their keys.
    EXPECT_TRUE(shortcuts.press(Qt::Key_J, Qt::ControlModifier | Qt::MetaModifier).empty());
    EXPECT_TRUE(shortcuts.press(Qt::Key_O, Qt::ControlModifier | Qt::AltModifier).empty());

    // Spelling: the canvas validates the text command.
    EXPECT_TRUE(shortcuts.press(Qt::Key_Semicolon, Qt::ControlModifier).empty());
    rig.canvas.textValidator = [](QAction *item) { return menuItemTag(item) == 9420001; };
    EXPECT_EQ(shortcuts.press(Qt::Key_Semicolon, Qt::ControlModifier), std::vector<int>{9420001});
}

} // namespace
} // namespace velloran
