// What a menu item carries beyond Qt's action: the action name it sends through the responder
// chain, its key equivalent in the designed form, its three-way state and the name of its image.
// Every field lives on the item's QAction, which every window's menu bar shares, so a change
// shows in all of them at once. Tags are in MenuItemTags.h.
#pragma once

#include "ui/context/MenuKeyEquivalents.h"

#include <QString>

class QAction;
class QMenu;

namespace velloran {

// The action name (a selector string such as "toggleRuler:"); empty for none.
void setMenuItemAction(QAction *item, const QString &action);
[[nodiscard]] QString menuItemAction(const QAction *item);

// Sets the key equivalent and the item's shortcut from it. The shortcut works from every window
// of the application, palettes included.
void setMenuItemKeyEquivalent(QAction *item, const MenuKeyEquivalent &equivalent);
[[nodiscard]] MenuKeyEquivalent menuItemKeyEquivalent(const QAction *item);

// The check state: off, on (checked) or mixed (a dash; shown checked in Qt's menus).
enum class MenuItemState { Off, On, Mixed };
void setMenuItemState(QAction *item, MenuItemState state);
[[nodiscard]] MenuItemState menuItemState(const QAction *item);

// The symbol name of the item's image as the menu resource or the menu icons give it.
void setMenuItemImageName(QAction *item, const QString &name);
[[nodiscard]] QString menuItemImageName(const QAction *item);

// A title change that leaves the title alone when it is already the same (so nothing listening
// for changes hears one).
void setMenuItemTitleIfDifferent(QAction *item, const QString &title);
// A menu item's title as the user reads it. Qt takes "&" in an item's text for a mnemonic, so the
// text holds each "&" of the title doubled: titles go in through setMenuItemTitle (or
// menuTitleText) and come out through menuItemTitle, never through the text itself.
[[nodiscard]] QString menuItemTitle(const QAction *item);
void setMenuItemTitle(QAction *item, const QString &title);
// The text that shows the title as it stands, with no mnemonic.
[[nodiscard]] QString menuTitleText(const QString &title);

// For the pop-up buttons that show one chosen item of their menu: the index of the first item
// whose text is the title, separators skipped (-1 when none), and the choice of one item, which
// checks it alone among the plain items (submenus and separators are left as they are) and
// answers its index, or -1 when the index names no item or a separator.
[[nodiscard]] int menuItemIndexWithText(const QMenu &menu, const QString &text);
int checkOnlyMenuItemAtIndex(QMenu &menu, int index);

} // namespace velloran
