// What the drawing windows ask of the application around them: the main menu's bar, the canvas's
// context menu, and the menus and pick palettes of the toolbar's items.
//
// Built as a value by the composition root (src/app/ProgramServices.cpp) and handed to the
// windows when they are made (makeDrawingWindow, which copies it into the window). Every member
// has a null default that answers "nothing there", and the comment beside it says who fills it
// and what the user lacks without it. Tests fill their own from tests/support/FakeWindowServices.h.
// Main thread only.
#pragma once

#include "ui/ControlTouches.h"
#include "ui/PaletteServices.h"

#include <functional>
#include <memory>
#include <vector>

class QMainWindow;
class QString;

namespace velloran {

class CanvasCommands;
class CanvasMenuPresenter;
class DupArrayApplication;
class MainMenuItems;
class PickPaletteRunner;
class PlistDictionary;
class SharedToolbarPalette;
class TextFormAppSettings;
class ToolbarColorListSettingHost;
class ToolbarHoldClock;
class ToolbarMenuPresenter;
class TouchBarApplicationHost;
class TouchBarStylePalette;

// Makes the presenter of a canvas's context menu, for the commands of the window's canvas.
using CanvasMenuPresenterFactory = std::function<std::unique_ptr<CanvasMenuPresenter>(CanvasCommands &commands)>;

struct WindowServices {
    // --- read by the program's list of drawing windows (app/AppDocumentWindows) ----------------
    // Takes each new drawing window before it shows: the main menu installs its menu bar there.
    // Filled by the window program while it has its main menu. Empty: the window has no menu bar.
    std::function<void(QMainWindow &window)> windowMade;

    // --- read by the drawing window (ui/window) ------------------------------------------------
    // The program's main menu, whose items the window's canvas marks, titles and names its undo
    // steps after, asked each time (the program makes its menu after its services). Filled by
    // the window program. Empty, or none: the canvas marks no item and takes its own titles.
    std::function<MainMenuItems *()> mainMenu;
    // The presenter of the canvas's context menu, made for each window's canvas. Filled by the
    // window program (PopupCanvasMenuPresenter). Empty: a right click shows no menu.
    CanvasMenuPresenterFactory canvasMenuPresenters;

    // --- read by the window's toolbar items (ui/toolbar, through the window's toolbar host) ----
    // Shows a pop-down item's menu and answers the entry chosen. Filled by the window program
    // (its modal presenter). None: the menu's own modal loop, as the program's does.
    ToolbarMenuPresenter *toolbarMenus = nullptr;
    // Runs a pick item's palette (colour, gradient, pattern) until the user has picked. Filled by
    // the window program (its popup runner). None: the popup in a nested event loop, as the
    // program's does.
    PickPaletteRunner *pickPalettes = nullptr;
    // The clock of click-or-hold on pop-down and pick buttons. Filled by the window program (the
    // event loop's timers, as when none); tests hand a clock they advance by hand.
    ToolbarHoldClock *toolbarHoldClock = nullptr;
    // The gradients the gradient pick offers, in order. Filled by the window program (the list
    // of the shipped resource, as when empty); tests hand their own.
    std::function<const std::vector<PlistDictionary> &()> toolbarGradients;
    // The name of the colour list the colour, gradient, pattern and texture picks read. Filled by
    // the window program (the delegate's setting, kept between runs). None: a setting that lives
    // for the run only, so the user's choice is forgotten at the next launch.
    ToolbarColorListSettingHost *toolbarColorList = nullptr;
    // What the items aimed at a target by name send their actions to, asked before the palettes'
    // own (ui/panels/toolbar/SharedToolbarPalettes.h): the application's ("CLVAppDelegate").
    // Filled by the window program (its target, up the responder chain); tests hand stand-ins.
    // Empty, or none for a name: the palette's registered target, else a stand-in that records
    // what it is sent, whose items are disabled (and the application's commands do nothing).
    std::function<SharedToolbarPalette *(const QString &name)> toolbarTargets;

    // --- read by the window's layers drawer ----------------------------------------------------
    // Asks whether to delete layers that hold graphics. Filled by the window program (the
    // message box, as when empty); tests answer as they choose.
    QuestionPresenter layerQuestions;

    // --- read by the shared palettes, which the palette list makes with them -------------------
    // (ui/menus/palettelist/PaletteRegistrations.h). The window program hands its tracker of the
    // drawing windows and leaves the rest empty: the palettes ask through the message box, drag
    // in the QDrag's own session, beep with the desktop's beep and time toolbar clicks by the
    // steady clock; tests make palettes with their own.
    CLVPanelServices palettes;
    // --- read by the drawing window's views, bars, drawers and toolbar (ui/WidgetTheme.h) -------
    // The user-interface theme they draw with and take their icons from. Filled by the window
    // program (the delegate's current theme). Left the factory theme otherwise: the named-colour
    // table, the plain blue accent, the bundled icons and accent-framed pick palettes. Tests hand
    // in their fake theme.
    UserInterfaceTheme theme;

    // --- read by the paragraph and tabs palettes, through the window of the drawing they show ---
    // Whether new text flows around graphics and shows its tab markers, kept in the application
    // states. Filled by the window program (the delegate's). None: the palettes keep both for the
    // run only, and the next launch forgets them.
    TextFormAppSettings *textFormSettings = nullptr;

    // --- read by the window's duplicate-array sheet (ui/window/CLVDupArray) ---------------------
    // Edit > Repeat of its duplicates and the folder its settings files start in. Filled by the
    // window program (app/AppDuplicateArray). None: no Repeat, and the files start in Documents.
    DupArrayApplication *dupArrayApplication = nullptr;

    // --- read by the drawing window's touch bar (ui/touchbar) ----------------------------------
    // The shared style palette's touch-bar actions. Null in every program: no Linux desktop shows
    // a touch bar to reach it, so touch-bar style controls reach no style palette.
    TouchBarStylePalette *touchBarStylePalette = nullptr;
    // The application's images, full-screen state, clipboard and cursor settings for the touch
    // bar. Filled by the window program (AppTouchBarApplication): the bar's cursor toggles store
    // the cursor settings as the cursor sheet does. Null: touch-bar controls reach no application
    // command.
    TouchBarApplicationHost *touchBarApplication = nullptr;
};

} // namespace velloran
