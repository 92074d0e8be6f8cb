/*
 * Checks the top-level menus in order by their own actions' tags, without looking inside them.
 */
#include "ui/context/MainMenuItems.h"

#include "ui/context/MenuItemTags.h"

#include <QMenu>

namespace velloran {

QMenu *MainMenuItems::topLevelMenuWithTag(int tag) const
{
    for (QMenu *menu : topLevelMenus()) {
        if (menuItemTag(menu->menuAction()) == tag)
            return menu;
    }
    return nullptr;
}

} // namespace velloran
