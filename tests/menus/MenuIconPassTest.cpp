// The menu icons: the pass at any depth, once per run, items whose image cannot be made, and
// where the images come from.
#include "ui/context/MenuIconImages.h"
#include "ui/context/MenuItemFields.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/icons/MenuIconPass.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The walls item three submenus below the Tools menu; two items beside it whose symbols no icon
// stands for in the tests' source.
constexpr char kIconMenuJson[] = R"({"menus": [
  {"title": "Tools", "tag": 600000, "items": [
    {"title": "Graphics", "tag": 601000, "items": [
      {"title": "Architecture", "tag": 601100, "items": [
        {"title": "Walls", "tag": 601110, "items": [
          {"title": "Walls Palette", "tag": 9619000, "action": "showWalls:"},
          {"title": "Cross Over", "tag": 9620000, "action": "showCrossOver:"},
          {"title": "Group", "tag": 509002, "action": "group:"}
        ]}
      ]}
    ]},
    {"title": "Zoom In", "tag": 9709001, "action": "zoomIn:"},
    {"title": "Plain", "tag": 601200, "action": "plain:"}
  ]}
]})";

QIcon iconPassSwatch(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

struct IconPassRig {
    IconPassRig()
    {
        QString error;
        menu = MainMenu::fromJson(QByteArray(kIconMenuJson), &error);
        EXPECT_TRUE(menu) << error.toStdString();
    }
    // A source that knows every symbol but "rectangle.3.group" and counts what it is asked.
    MenuIconPass::IconSource countingSource()
    {
        return [this](const QString &symbol) {
            asked.append(symbol);
            return symbol == QLatin1String("rectangle.3.group") ? QIcon() : iconPassSwatch(Qt::red);
        };
    }
    std::unique_ptr<MainMenu> menu;
    QStringList asked;
};

TEST(MenuIconPass, anItemThreeSubmenusDeepGetsItsImageAndItsParentsKeepTheirs)
{
    IconPassRig rig;
    QAction *architecture = rig.menu->itemWithTag(601100);
    const QIcon parentIcon = iconPassSwatch(Qt::blue);
    architecture->setIcon(parentIcon);
    MenuIconPass pass;
    pass.addMenuIcons(*rig.menu);

    QAction *walls = rig.menu->itemWithTag(9619000);
    EXPECT_FALSE(walls->icon().isNull());
    EXPECT_EQ(menuItemImageName(walls), QStringLiteral("WallsMenuIcon"));
    EXPECT_EQ(menuItemImageName(rig.menu->itemWithTag(9620000)), QStringLiteral("CrossOverMenuIcon"));
    EXPECT_EQ(architecture->icon().cacheKey(), parentIcon.cacheKey());
    EXPECT_TRUE(rig.menu->itemWithTag(601110)->icon().isNull());
    EXPECT_TRUE(rig.menu->itemWithTag(601200)->icon().isNull());
    // No theme icon and no icon of ours: the group item keeps none.
    EXPECT_TRUE(rig.menu->itemWithTag(509002)->icon().isNull());
    EXPECT_TRUE(menuItemImageName(rig.menu->itemWithTag(509002)).isEmpty());
}

TEST(MenuIconPass, theSecondPassChangesNothingAndAnImageThatCannotBeMadeIsSkipped)
{
    IconPassRig rig;
    QAction *group = rig.menu->itemWithTag(509002);
    const QIcon kept = iconPassSwatch(Qt::green);
    group->setIcon(kept);
    MenuIconPass pass(rig.countingSource());
    pass.addMenuIcons(*rig.menu);
    EXPECT_TRUE(pass.menuIconsAdded());
    // Submenus first, then the items of the menu itself, in order.
    EXPECT_EQ(rig.asked, (QStringList{QStringLiteral("WallsMenuIcon"), QStringLiteral("CrossOverMenuIcon"),
                                      QStringLiteral("rectangle.3.group"), QStringLiteral("plus.magnifyingglass")}));
    EXPECT_EQ(group->icon().cacheKey(), kept.cacheKey());

    QAction *walls = rig.menu->itemWithTag(9619000);
    const QIcon changed = iconPassSwatch(Qt::yellow);
    walls->setIcon(changed);
    pass.addMenuIcons(*rig.menu);
    EXPECT_EQ(rig.asked.size(), 4);
    EXPECT_EQ(walls->icon().cacheKey(), changed.cacheKey());
}

TEST(MenuIconImages, standardSymbolsUseTheThemeNamesAndTheRestOurOwnIcons)
{
    EXPECT_EQ(freedesktopIconNameForSymbol(QStringLiteral("plus.magnifyingglass")), QStringLiteral("zoom-in"));
    EXPECT_EQ(freedesktopIconNameForSymbol(QStringLiteral("bold")), QStringLiteral("format-text-bold"));
    EXPECT_TRUE(freedesktopIconNameForSymbol(QStringLiteral("WallsMenuIcon")).isEmpty());
    for (const char *ours : {"WallsMenuIcon", "CrossOverMenuIcon", "CLVRepeatMenuIcon"}) {
        SCOPED_TRACE(ours);
        const QIcon icon = menuIconForSymbol(QString::fromLatin1(ours));
        ASSERT_FALSE(icon.isNull());
        EXPECT_FALSE(icon.pixmap(16, 16).toImage().isNull());
    }
    EXPECT_TRUE(menuIconForSymbol(QStringLiteral("no.such.symbol")).isNull());
    EXPECT_TRUE(menuIconForSymbol(QStringLiteral("../icons/WallsMenuIcon")).isNull());
    EXPECT_TRUE(menuIconForSymbol(QString()).isNull());

    EXPECT_EQ(menuIconSymbolForTag(9620000), QStringLiteral("CrossOverMenuIcon"));
    EXPECT_EQ(menuIconSymbolForTag(403000), QStringLiteral("bold.italic.underline"));
    EXPECT_TRUE(menuIconSymbolForTag(424242).isEmpty());
    // Each Tools palette item keeps its picture under its own tag; Align to Grid has none.
    EXPECT_EQ(menuIconSymbolForTag(9606000), QStringLiteral("guidepoint.vertical.numbers"));
    EXPECT_TRUE(menuIconSymbolForTag(9618000).isEmpty());
    EXPECT_EQ(menuIconTable().size(), 55u);
}

} // namespace
} // namespace velloran
