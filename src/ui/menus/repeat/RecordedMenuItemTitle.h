// Retitling a menu item that the user's key equivalents may name. The menu keys keep their
// records by title, so a program retitle must reach them as well as the item; until the menu
// keys take the records over, this sets the title alone, and only when it differs.
#pragma once

#include <QString>

class QAction;

namespace velloran {

// parentItem is the item whose submenu holds the item (none for a top-level item).
void setRecordedMenuItemTitle(QAction *item, const QString &title, QAction *parentItem);

} // namespace velloran
