/*
 * Turns a tree of plain menu items into Qt actions, calling itself for each nested menu. An item
 * is tested as a separator first, then as a submenu, and only then becomes an action.
 */
#include "ui/window/canvasmenus/EditTextMenuItemsMenu.h"

#include "canvas/editing/DashMenuPicture.h"
#include "text/editing/EditTextMenuItem.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

namespace velloran {

void appendEditTextMenuItems(QMenu &menu, const std::vector<EditTextMenuItem> &items)
{
    for (const EditTextMenuItem &item : items) {
        if (item.separator) {
            menu.addSeparator();
        } else if (!item.submenu.empty()) {
            // Only the title of a submenu's parent is used; its enabled state, check mark, picture
            // and action are not read.
            appendEditTextMenuItems(*menu.addMenu(item.title), item.submenu);
        } else {
            QAction *action = menu.addAction(item.title);
            if (item.dashPicture)
                action->setIcon(QIcon(QPixmap::fromImage(dashMenuPicture(*item.dashPicture, menu.palette().color(QPalette::Text)))));
            action->setEnabled(item.enabled);
            // Only a checked item is made checkable, so choosing an unchecked one puts no mark on
            // it.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            if (item.action)
                QObject::connect(action, &QAction::triggered, &menu, item.action);
        }
    }
}

} // namespace velloran
