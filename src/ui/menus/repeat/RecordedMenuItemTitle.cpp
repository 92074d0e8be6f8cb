/*
 * Passes the title straight to setMenuItemTitleIfDifferent; the parent item has no effect here.
 */
#include "ui/menus/repeat/RecordedMenuItemTitle.h"

#include "ui/menus/MenuItemFields.h"

namespace velloran {

void setRecordedMenuItemTitle(QAction *item, const QString &title, QAction *parentItem)
{
    (void)parentItem;
    setMenuItemTitleIfDifferent(item, title);
}

} // namespace velloran
