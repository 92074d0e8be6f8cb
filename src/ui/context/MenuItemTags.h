// Menu items are found by their decimal tags, never by title. A tag is kept on the item's action,
// so the same lookups serve a window's menu bar, a menu and a test's small stand-in menu.
#pragma once

class QAction;
class QMenu;
class QWidget;

namespace velloran {

// The tag an item carries (0 without one).
void setMenuItemTag(QAction *item, int tag);
[[nodiscard]] int menuItemTag(const QAction *item);
// The first item of a menu or menu bar with the tag; none without one.
[[nodiscard]] QAction *menuItemWithTag(const QWidget *menu, int tag);
// The submenu of the menu's item with the tag; none when the item is missing or has no submenu.
[[nodiscard]] QMenu *submenuWithTag(const QWidget *menu, int tag);

} // namespace velloran
