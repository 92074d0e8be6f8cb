/*
 * Stores an integer tag as a dynamic property on the action, and searches a widget's direct
 * actions in order, without descending into submenus.
 */
#include "ui/context/MenuItemTags.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace velloran {

namespace {

constexpr char kMenuItemTagProperty[] = "velloranMenuTag";

} // namespace

void setMenuItemTag(QAction *item, int tag)
{
    if (item)
        item->setProperty(kMenuItemTagProperty, tag);
}

int menuItemTag(const QAction *item)
{
    // A missing property converts to 0, so a search for tag 0 finds the first untagged item,
    // separators included.
    return item ? item->property(kMenuItemTagProperty).toInt() : 0;
}

QAction *menuItemWithTag(const QWidget *menu, int tag)
{
    if (!menu)
        return nullptr;
    for (QAction *item : menu->actions()) {
        if (menuItemTag(item) == tag)
            return item;
    }
    return nullptr;
}

QMenu *submenuWithTag(const QWidget *menu, int tag)
{
    const QAction *item = menuItemWithTag(menu, tag);
    return item ? item->menu() : nullptr;
}

} // namespace velloran
