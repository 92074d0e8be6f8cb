// The arrange tools are called what the main-menu command they stand for is called: each family
// reached through its own submenu path, nothing for a tag outside the tools or a missing item.
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/palettes/ArrangeToolMenuNames.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(ArrangeToolMenuNames, eachFamilyIsNamedThroughItsSubmenuPath)
{
    QString error;
    std::unique_ptr<MainMenu> menu = MainMenu::fromBundle(&error);
    ASSERT_TRUE(menu) << error.toStdString();
    struct Row {
        int tag;
        std::optional<QString> name;
    };
    const Row rows[] = {
        {1000, QStringLiteral("Align Left Edges")},
        {1006, QStringLiteral("Distribute Left Edges")},
        {1012, QStringLiteral("Flip Horizontal")},
        {1017, QStringLiteral("Reverse Path")},
        {1021, QStringLiteral("Send Backward")},
        {999, std::nullopt},
        {1022, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(arrangeToolNameInMenu(*menu, row.tag), row.name);
    }

    // Without the program's main menu no tool has a name; a missing item on the path gives none.
    EXPECT_EQ(MainMenuArrangeToolNames([] { return nullptr; }).arrangeToolNameWithTag(1000), std::nullopt);
    const MainMenuArrangeToolNames names([&menu] { return menu.get(); });
    EXPECT_EQ(names.arrangeToolNameWithTag(1018), QStringLiteral("Send to Front"));
    QMenu *send = submenuWithTag(menu->topLevelMenuWithTag(600000), 613000);
    ASSERT_TRUE(send);
    send->removeAction(menuItemWithTag(send, 613004));
    EXPECT_EQ(names.arrangeToolNameWithTag(1021), std::nullopt);
}

} // namespace
} // namespace velloran
