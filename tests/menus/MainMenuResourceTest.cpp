// The program's menu resource as the program reads it: every top-level menu in its place, each
// tag once and under the top-level menu its digits name, the tags the code looks up present
// where the code looks, no key combination given twice, and the items the menu keys treat
// specially recognisable.
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/palettelist/PaletteLayoutCommands.h"
#include "ui/window/CLVDocumentWindow.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace velloran {
namespace {

// Every item of the menu at any depth, with the tag of the top-level menu it sits in.
void collectResourceItems(const QMenu &menu, int topLevelTag, std::vector<std::pair<QAction *, int>> &items)
{
    for (QAction *item : menu.actions()) {
        items.emplace_back(item, topLevelTag);
        if (const QMenu *submenu = item->menu())
            collectResourceItems(*submenu, topLevelTag, items);
    }
}

struct ResourceMenu {
    ResourceMenu()
    {
        menu = MainMenu::fromBundle(&error);
        if (!menu)
            return;
        for (QMenu *top : menu->topLevelMenus())
            collectResourceItems(*top, menuItemTag(top->menuAction()), items);
    }
    QString error;
    std::unique_ptr<MainMenu> menu;
    std::vector<std::pair<QAction *, int>> items;
};

// The top-level menu a tag belongs to: the Library menu's fixed items and markers (9905000 to
// 9909999) are its own; otherwise the hundred-thousands digit of the tag's last six digits.
int resourceTopLevelTagOf(int tag)
{
    if (tag >= 9905000 && tag <= 9909999)
        return 10100000;
    return (tag % 1000000) / 100000 * 100000;
}

TEST(MainMenuResource, loadsTheTenTopLevelMenusInOrderWithTheApplicationMenuUntitled)
{
    ResourceMenu resource;
    ASSERT_TRUE(resource.menu) << resource.error.toStdString();
    const std::vector<QMenu *> &menus = resource.menu->topLevelMenus();
    ASSERT_EQ(menus.size(), 10u);
    // The Library menu comes after Tools.
    const int tags[] = {100000, 200000, 300000, 400000, 500000, 600000, 10100000, 700000, 800000, 900000};
    for (std::size_t index = 0; index < menus.size(); ++index)
        EXPECT_EQ(menuItemTag(menus[index]->menuAction()), tags[index]);
    // The menu keys name the untitled application item after the application.
    EXPECT_TRUE(menus.front()->title().isEmpty());
    EXPECT_GT(resource.items.size(), 400u);
}

TEST(MainMenuResource, everyTagAppearsOnceUnderTheTopLevelMenuItsDigitsName)
{
    ResourceMenu resource;
    ASSERT_TRUE(resource.menu);
    std::map<int, int> counts;
    for (const auto &[item, topLevelTag] : resource.items) {
        const int tag = menuItemTag(item);
        if (tag == 0)
            continue;
        ++counts[tag];
        EXPECT_EQ(resourceTopLevelTagOf(tag), topLevelTag) << "tag " << tag << " " << item->text().toStdString();
    }
    for (const auto &[tag, count] : counts)
        EXPECT_EQ(count, 1) << "tag " << tag;
}

TEST(MainMenuResource, theTagsTheCodeLooksUpAreWhereItLooks)
{
    ResourceMenu resource;
    ASSERT_TRUE(resource.menu);
    // (top-level menu, item directly inside it): the drawing window's menu fix and the recent
    // palette layouts look one level down.
    const std::pair<int, int> direct[] = {
        {kLayersDrawerMenuTags[0], kLayersDrawerMenuTags[1]}, {kDetailsDrawerMenuTags[0], kDetailsDrawerMenuTags[1]},
        {kRulersMenuTags[0], kRulersMenuTags[1]},             {kToolbarMenuTags[0], kToolbarMenuTags[1]},
        {kAttributesMenuTags[0], kAttributesMenuTags[1]},     {kRecentLayoutsMainMenuTag, kRecentLayoutsMenuItemTag},
    };
    for (const auto &[top, tag] : direct) {
        const QMenu *menu = resource.menu->topLevelMenuWithTag(top);
        ASSERT_TRUE(menu) << top;
        EXPECT_TRUE(menuItemWithTag(menu, tag)) << tag;
    }
    EXPECT_TRUE(resource.menu->topLevelMenuWithTag(kRecentLayoutsMainMenuTag)
                    ->actions()
                    .contains(resource.menu->itemWithTag(kRecentLayoutsMenuItemTag)));
    ASSERT_TRUE(submenuWithTag(resource.menu->topLevelMenuWithTag(kRecentLayoutsMainMenuTag), kRecentLayoutsMenuItemTag));
    // The palettes' own items (the check mark of an open palette) and the submenus the menu
    // watch and the preparations fill.
    const int anywhere[] = {9213000, 9214000, 9502000, 9502001, 9602000, 9604000, 9608000, 9616000, 9622000,
                            9401000, 425000,  514000,  515000,  9516000, 9516004, 9516005, 9524000, 9524002,
                            621006,  801000,  9720000, 618000,  420000,  9726000, 9521000, 9714000, 321000};
    for (const int tag : anywhere)
        EXPECT_TRUE(resource.menu->itemWithTag(tag)) << tag;
}

// The item at the end of a path of tags, each step in the submenu of the one before; none when a
// step is missing.
QAction *resourceItemAtTagPath(const MainMenu &menu, std::initializer_list<int> path)
{
    const QMenu *current = menu.topLevelMenuWithTag(*path.begin());
    QAction *item = current ? current->menuAction() : nullptr;
    for (auto tag = path.begin() + 1; tag != path.end(); ++tag) {
        current = item ? item->menu() : nullptr;
        item = current ? menuItemWithTag(current, *tag) : nullptr;
    }
    return item;
}

TEST(MainMenuResource, itemsFoundThroughTheirSubmenusSitOnThoseExactPaths)
{
    ResourceMenu resource;
    ASSERT_TRUE(resource.menu);
    // The arrange palette's tool names, the preparations' check marks, the paste-special titles
    // the library palette copies, the text table separator and the combine commands' titles.
    const std::initializer_list<int> paths[] = {
        {500000, 506000, 506002},          {500000, 506000, 506011, 506013}, {600000, 611000, 611002},
        {600000, 613000, 613001},          {600000, 621000, 621001},         {600000, 621000, 621006},
        {500000, 506000, 9521000, 9521018}, {500000, 514000, 9514001},        {500000, 9516000, 9516004},
        {500000, 9524000, 9524002},        {700000, 9726000, 9726006},       {700000, 9714000, 714006},
        {300000, 311000, 311004},          {300000, 310000, 310010},         {300000, 321000},
        {400000, 403000, 403002, 403027},  {400000, 403000, 423002, 423036}, {400000, 424002, 424031},
        {400000, 425000, 425005},          {400000, 420000, 9420009},        {800000, 801000},
        {10100000, 9905000, 9905002},      {10100000, 9905000, 9905003},     {10100000, 9905000, 9905009},
        {10100000, 9905000, 9905015},      {10100000, 9905000, 9905016},     {10100000, 9906000},
        {10100000, 9907000},               {10100000, 9908000},              {10100000, 9909000},
    };
    for (const std::initializer_list<int> &path : paths)
        EXPECT_TRUE(resourceItemAtTagPath(*resource.menu, path)) << "tag " << *(path.end() - 1);
}

TEST(MainMenuResource, noKeyCombinationIsGivenTwice)
{
    ResourceMenu resource;
    ASSERT_TRUE(resource.menu);
    // Two items with one shortcut would make Qt fire neither.
    std::map<std::pair<QString, std::uint32_t>, QString> seen;
    for (const auto &[item, topLevelTag] : resource.items) {
        const MenuKeyEquivalent key = menuItemKeyEquivalent(item);
        if (key.isEmpty())
            continue;
        const auto [found, inserted] = seen.emplace(std::pair(key.key, key.mask), item->text());
        EXPECT_TRUE(inserted) << item->text().toStdString() << " and " << found->second.toStdString();
        EXPECT_FALSE(item->shortcut().isEmpty()) << item->text().toStdString();
    }
}

TEST(MainMenuResource, actionsAreSelectorNamesAndItemsWithoutOneStayDisabled)
{
    ResourceMenu resource;
    ASSERT_TRUE(resource.menu);
    for (const auto &[item, topLevelTag] : resource.items) {
        if (item->isSeparator() || item->menu())
            continue;
        const QString action = menuItemAction(item);
        if (action.isEmpty()) {
            EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
        } else {
            EXPECT_TRUE(action.endsWith(u':')) << action.toStdString();
        }
    }
}

// The application disables the items tagged 216000 and 314000 whatever they carry: Special
// Characters..., which the canvas offers while text is edited, sits on a tag of its own.
TEST(MainMenuResource, specialCharactersSitsOnATagTheApplicationLetsTheCanvasValidate)
{
    ResourceMenu resource;
    ASSERT_TRUE(resource.menu);
    int found = 0;
    for (const auto &[item, topLevelTag] : resource.items) {
        if (menuItemAction(item) != u"orderFrontCharacterPalette:")
            continue;
        ++found;
        EXPECT_NE(menuItemTag(item), 314000);
        EXPECT_NE(menuItemTag(item), 216000);
        EXPECT_EQ(topLevelTag, 300000);
    }
    EXPECT_EQ(found, 1);
}

TEST(MainMenuResource, theWindowMenusOwnItemsAreTaggedSoOnlyTheWindowListGoesUnrecorded)
{
    ResourceMenu resource;
    ASSERT_TRUE(resource.menu);
    const QMenu *window = resource.menu->topLevelMenuWithTag(800000);
    ASSERT_TRUE(window);
    for (QAction *item : window->actions()) {
        if (!item->isSeparator()) {
            EXPECT_NE(menuItemTag(item), 0) << item->text().toStdString();
        }
    }
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// A "&" in a title is shown as it stands, never taken for a mnemonic, and the title reads back
// as the resource gives it (the menu keys compare titles).
TEST(MainMenuResource, titlesHoldingAnAmpersandShowItWithoutAMnemonic)
{
    ResourceMenu resource;
    ASSERT_TRUE(resource.menu) << resource.error.toStdString();
    QAction *style = resource.menu->itemWithTag(9602000);
    ASSERT_TRUE(style);
    EXPECT_EQ(menuItemTitle(style), QStringLiteral("Color & Style"));
    // What the menu draws: Qt's text with its mnemonics taken out.
    EXPECT_EQ(style->iconText(), QStringLiteral("Color & Style"));
    int withAmpersand = 0;
    for (const auto &[item, top] : resource.items) {
        if (!menuItemTitle(item).contains(u'&'))
            continue;
        ++withAmpersand;
        EXPECT_EQ(item->iconText(), menuItemTitle(item)) << menuItemTitle(item).toStdString();
    }
    EXPECT_GE(withAmpersand, 3);

    setMenuItemTitleIfDifferent(style, QStringLiteral("Style & Colour"));
    EXPECT_EQ(style->iconText(), QStringLiteral("Style & Colour"));
    EXPECT_EQ(menuItemTitle(style), QStringLiteral("Style & Colour"));
}

} // namespace
} // namespace velloran
