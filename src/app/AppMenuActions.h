// The application responder's own menu commands: the ones that already had their code and wanted
// only an action name. New, open and quit; New from Clipboard and the undo panel; the maker's web
// pages; the palette layouts and palette cycling; the window utilities; the text-table separator.
// (The about window, help, manuals, release notes and font panel are palette commands:
// src/ui/menus/palettes/.) Every command whose host is not given is left out, so its
// item stays disabled.
//
// The other menu commands of the application responder register themselves through their own
// functions, called beside this one at start-up.
#pragma once

#include "application/AppLaunchHosts.h"

#include <functional>

class QMenuBar;
class QString;

namespace velloran {

class ActionTable;
class AppLifecycle;
class AppWindowUtilities;
class CLVAppDelegate;
class CLVAppDocController;
class PaletteLayoutCommands;

struct AppMenuActionHosts {
    CLVAppDelegate *delegate = nullptr;
    CLVAppDocController *documents = nullptr;
    AppLifecycle *lifecycle = nullptr;
    AppWindowUtilities *windowUtilities = nullptr;
    PaletteLayoutCommands *paletteLayouts = nullptr;
    // The menu bar holding the main menu, whose separator check marks follow the setting.
    QMenuBar *mainMenuBar = nullptr;
    // Shows a failed command's alert (message, informative text).
    std::function<void(AlertSeverity, const QString &, const QString &)> showAlert;
    // Asks about each drawing with unsaved changes before Quit; false stops the quit. Without
    // it, Quit asks nothing.
    std::function<bool()> reviewUnsavedDrawings;
};

void registerAppMenuActions(ActionTable &appResponder, const AppMenuActionHosts &hosts);

} // namespace velloran
