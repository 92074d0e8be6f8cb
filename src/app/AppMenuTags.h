// Menu items found by their decimal tags, never by title: the hundred-thousands digit of a tag's
// last six digits names its top-level menu (2 File, 3 Edit, 4 Text, 8 Window). Until the menu bar
// is built, a menu that lacks a tagged item is left alone, and every operation here does nothing.
//
// Also the menu state kept in step with the application's settings: the check marks of the
// text-table separator, the full-screen item of the Window menu and its title.
#pragma once

#include "ui/context/MenuItemTags.h"

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace velloran {

inline constexpr int kFileMainMenuTag = 200000;
inline constexpr int kEditMainMenuTag = 300000;
inline constexpr int kWindowMainMenuTag = 800000;
// In the Edit menu: the text-table separator submenu and its comma, tab and space items.
inline constexpr int kTextTableSeparatorMenuTag = 310000;
inline constexpr int kTextTableSeparatorCommaTag = 310010;
inline constexpr int kTextTableSeparatorTabTag = 310009;
inline constexpr int kTextTableSeparatorSpaceTag = 310008;
// In the Window menu.
inline constexpr int kFullScreenMenuItemTag = 808000;


// Checks the comma, tab and space items of the separator submenu by the bits 1, 2 and 4.
void updateTextTableSeparatorMenu(const QMenuBar *mainMenu, int separator);

// The Window menu's part: the File menu's first item titled "Share" goes (the desktop shares no
// drawings from there), the Window menu shows its full-screen state each time it opens, and it
// gets the item 808000 "Enter Full Screen" (F11) at index 1 when it has none. The
// item asks toggleFullScreen. Answers the Window menu, none without one.
QMenu *setupSystemPanelCheckMarkChecking(const QMenuBar *mainMenu, QObject *context,
                                         std::function<void()> toggleFullScreen);
// As the Window menu opens: the full-screen item reads "Exit Full Screen" while the main window
// is in full screen, else "Enter Full Screen"; the title is set only when it changes.
void updateWindowMenuFullScreenItem(const QMenu *windowMenu, bool mainWindowFullScreen);

} // namespace velloran
