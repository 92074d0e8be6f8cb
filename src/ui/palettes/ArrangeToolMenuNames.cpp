/*
 * Finds the main menu item that matches an arrange tool and reads the tool's name from it, so
 * names follow the menu's own text. A tool's tag gives a table position, the position gives a
 * submenu path and an item tag, and the path is walked down from a top-level menu. A missing menu,
 * submenu or item at any stage yields no name instead of an error.
 */
#include "ui/palettes/ArrangeToolMenuNames.h"

#include "ui/context/MainMenuItems.h"
#include "ui/context/MenuItemTags.h"
#include "ui/palettes/ArrangeToolActions.h"

#include <QAction>
#include <QMenu>

#include <array>
#include <span>

namespace velloran {

namespace {

// The submenus each family of tools lives in: Arrange › Align (and its Distribute), Graphic ›
// Flip, Graphic › Send.
enum class ArrangeMenuPath { Align, Distribute, Flip, Send };

struct ArrangeToolItem {
    ArrangeMenuPath path;
    int itemTag;
};

// Parallel to the tool table in ArrangeToolActions.cpp: row 0 belongs to tool 1000, row 21 to tool
// 1021. Reordering one table alone would give tools each other's names.
constexpr std::array<ArrangeToolItem, 22> kArrangeToolItems{{
    {ArrangeMenuPath::Align, 506002},      {ArrangeMenuPath::Align, 506005},      {ArrangeMenuPath::Align, 506001},
    {ArrangeMenuPath::Align, 506003},      {ArrangeMenuPath::Align, 506006},      {ArrangeMenuPath::Align, 506004},
    {ArrangeMenuPath::Distribute, 506013}, {ArrangeMenuPath::Distribute, 506014}, {ArrangeMenuPath::Distribute, 506012},
    {ArrangeMenuPath::Distribute, 506016}, {ArrangeMenuPath::Distribute, 506015}, {ArrangeMenuPath::Distribute, 506017},
    {ArrangeMenuPath::Flip, 611002},       {ArrangeMenuPath::Flip, 611003},       {ArrangeMenuPath::Flip, 611006},
    {ArrangeMenuPath::Flip, 611004},       {ArrangeMenuPath::Flip, 611005},       {ArrangeMenuPath::Flip, 611009},
    {ArrangeMenuPath::Send, 613001},       {ArrangeMenuPath::Send, 613002},       {ArrangeMenuPath::Send, 613003},
    {ArrangeMenuPath::Send, 613004},
}};

// The steps below the top-level menu, outermost first; Distribute is nested inside Align's submenu
// and so takes two. The arrays are static because the returned span only points at them.
std::span<const int> submenuTags(ArrangeMenuPath path)
{
    static constexpr int align[] = {506000};
    static constexpr int distribute[] = {506000, 506011};
    static constexpr int flip[] = {611000};
    static constexpr int send[] = {613000};
    switch (path) {
    case ArrangeMenuPath::Align:
        return align;
    case ArrangeMenuPath::Distribute:
        return distribute;
    case ArrangeMenuPath::Flip:
        return flip;
    case ArrangeMenuPath::Send:
        return send;
    }
    return {};
}

int topLevelTag(ArrangeMenuPath path)
{
    return path == ArrangeMenuPath::Align || path == ArrangeMenuPath::Distribute ? 500000 : 600000;
}

} // namespace

QAction *arrangeToolItemInMenu(const MainMenuItems &menu, int tag)
{
    const int position = tag - kFirstArrangeToolTag;
    // The negative test has to precede the unsigned conversion below.
    if (position < 0 || position >= int(kArrangeToolItems.size()))
        return nullptr;
    const ArrangeToolItem &tool = kArrangeToolItems[std::size_t(position)];
    const QWidget *submenu = menu.topLevelMenuWithTag(topLevelTag(tool.path));
    // Tool 1006, for example, goes from menu 500000 through 506000 and 506011 to item 506013. The
    // null test guards each further step, and the return line covers a failure at the last one.
    for (const int step : submenuTags(tool.path)) {
        if (!submenu)
            return nullptr;
        submenu = submenuWithTag(submenu, step);
    }
    return submenu ? menuItemWithTag(submenu, tool.itemTag) : nullptr;
}

std::optional<QString> arrangeToolNameInMenu(const MainMenuItems &menu, int tag)
{
    const QAction *item = arrangeToolItemInMenu(menu, tag);
    if (!item)
        return std::nullopt;
    // Handed over as the action holds it, including any mnemonic ampersand; an empty text is still
    // a name, unlike a missing item.
    return item->text();
}

std::optional<QString> MainMenuArrangeToolNames::arrangeToolNameWithTag(int tag) const
{
    // The menu is asked for at each call rather than kept, and both the callable and its result
    // may be empty.
    const MainMenuItems *menu = menu_ ? menu_() : nullptr;
    return menu ? arrangeToolNameInMenu(*menu, tag) : std::nullopt;
}

} // namespace velloran
