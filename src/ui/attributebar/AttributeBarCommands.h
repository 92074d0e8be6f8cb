// How the attribute views reach what they drive: the window's canvas commands (each sent by its
// action name, with its own undo and name) and the main menu's items, which the views' pop-ups
// copy by tag and perform as choosing them in the main menu would.
//
// Main thread only.
#pragma once

#include <QString>

class QAction;
class QMenu;
class QObject;

namespace velloran {

class WindowCommands;
class WindowContext;
class CLVPopupButton;
class CLVWindowView;

// The context of the view's window; none for a view cut loose from its window.
[[nodiscard]] WindowContext *windowContextOf(const CLVWindowView &view);
// The canvas commands of the view's window; none for a view cut loose from its window.
[[nodiscard]] WindowCommands *canvasCommandsOf(const CLVWindowView &view);
// Sends the command to the view's canvas (up the responder chain when the canvas does not take
// it); a command nobody takes beeps. The sender reaches the command (a menu item, or none).
void sendCanvasAction(const CLVWindowView &view, const QString &action, QObject *sender = nullptr);
// Whether the canvas's menu rule and the command's own check let it run now; false without a
// window, and for an action that no responder takes.
[[nodiscard]] bool canvasActionEnabled(const CLVWindowView &view, const QString &action, int tag = 0);

// The item with the tag of the main menu the view's window shows; none without a main menu or
// such an item.
[[nodiscard]] QAction *mainMenuItem(const CLVWindowView &view, int tag);
// The submenu held by that item; none without one.
[[nodiscard]] QMenu *mainMenuSubmenu(const CLVWindowView &view, int tag);
// That item's title; the translated fallback without one.
[[nodiscard]] QString mainMenuTitleWithTag(const CLVWindowView &view, int tag, const QString &fallbackKey);
// Appends a copy of the item (its title and tag; its action name rides along); a separator for a
// separator. The copy sends nothing itself: the pop-up's choice does.
QAction *addItemCopy(QMenu &menu, const QAction &source);
// The same on the pop-up, for the main-menu item with the tag; none when the main menu lacks it.
QAction *addMainMenuItemCopy(const CLVWindowView &view, CLVPopupButton &popUp, int tag);
// Performs the main-menu item with the tag for the view's window: enabled by the canvas's rules
// and sent with the item as sender. False when there is no such item or nothing took it.
bool performMainMenuItem(const CLVWindowView &view, int tag);
// Enables the copies in the menu (submenus included) by the canvas's rules for the main-menu
// items of their tags; copies without an action are left alone.
void enableCopiesByCanvas(const CLVWindowView &view, QMenu &menu);

} // namespace velloran
