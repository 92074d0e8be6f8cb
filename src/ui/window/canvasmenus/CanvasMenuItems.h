// Items of the canvas's own menus (the context menus and their submenus): each sends its action
// as the main menu does, the canvas's command table first, then the responder chain, and is
// enabled by whoever implements it, so an item nobody implements stays disabled.
#pragma once

#include <QString>

class QAction;
class QMenu;

namespace velloran {

class CanvasCommands;
class CLVDocumentView;
class MainMenuItems;

// An item sending the action, its title the localised key; enabled by the implementer's
// validation.
QAction *addCanvasMenuItem(QMenu &menu, CanvasCommands &commands, const QString &titleKey, const QString &action);
// The same for a submenu the canvas enables itself: enabled as given, and only when someone
// implements the action.
QAction *addCanvasManualItem(QMenu &menu, CanvasCommands &commands, const QString &titleKey, const QString &action, bool enabled);
[[nodiscard]] bool canvasActionImplemented(CanvasCommands &commands, const QString &action);
[[nodiscard]] bool validateCanvasMenuItem(CanvasCommands &commands, QAction *item);
void sendCanvasMenuAction(CanvasCommands &commands, const QString &action, QAction *item);
// The main menu of the canvas's window (WindowServices::mainMenu); none without a window or a
// menu.
[[nodiscard]] MainMenuItems *mainMenuOfCanvas(const CLVDocumentView &view);
// The title of the main menu's item with the tag, else the localised key.
[[nodiscard]] QString mainMenuTitleWithTag(const CLVDocumentView &view, int tag, const QString &fallbackKey);

} // namespace velloran
