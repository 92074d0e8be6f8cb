// The application responder's palette, drawer and mode commands: showing, hiding and focusing
// each palette; moving the layers and details drawers between the window's edges; the toolbar,
// attribute bar and rulers; the application-wide modes (group editing, opaque copy, combining
// text, selection tools, drag selection, the distribute-along order and orientation); the zoom
// commands, which go to the zoom palette; the help pages, the three manuals and the release
// notes.
//
// Palettes are found in the palette registry by class name, or for palettes with two forms by
// the form the delegate keeps; a palette that is not built yet is not registered and its
// command does nothing. Commands that change a check mark re-prepare that menu; commands that
// change a lasting setting record it at once in the application or palette states. The drawer
// preferences are recorded only by the left layers command.
//
// Main thread only.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace velloran {

class ActionTable;
struct AboutInfo;
class AppWindowUtilities;
class CLVAppDelegate;
class ManualCopies;
class MenuDrawingWindow;
class SelectionToolsRole;

struct PaletteMenuContext {
    // The application's delegate, which keeps the settings; it outlives the responder.
    CLVAppDelegate *delegate = nullptr;
    // The main drawing window; none without one.
    std::function<MenuDrawingWindow *()> mainDrawingWindow;
    // The palette controllers of the chosen forms; one of the responder's own when none is given.
    AppWindowUtilities *windowUtilities = nullptr;
    // The selection-tools palette; none until it is built.
    std::function<SelectionToolsRole *()> selectionTools;
    // The menus whose check marks these commands change (the validation side prepares them).
    std::function<void()> prepareFormatMenus;
    std::function<void()> prepareSelectMenu;
    std::function<void()> prepareDistributeAlongMenu;
    std::function<void()> prepareOpaqueCopyMenu;
    // The tool palette redraws its arrow tool for the drag-select mode.
    std::function<void()> loadArrowToolImage;
    // Prepares the font panel before it first shows.
    std::function<void()> setupFontPanel;
    // What the about window shows: the running program's facts with its launch count. Empty:
    // the facts without a launch count (runningAboutInfo()).
    std::function<AboutInfo()> aboutInfo;
    // The manuals' copies; one for the run when none is given.
    std::shared_ptr<ManualCopies> manuals;
};

// Whether a command can do anything now: paletteCommandAvailable (ui/panels/layout/PaletteCommands.h).
// What a disabled menu item's tool tip says when its command may open a palette or another window
// (Settings...) that is not part of this version; a palette's own is paletteNotInThisVersionReason
// (ui/panels/layout/PaletteRegistry.h).
[[nodiscard]] QString windowNotInThisVersionReason();

// Registers every command above on the application responder (handlers keep the context).
void registerPaletteMenuActions(ActionTable &appResponder, PaletteMenuContext context);

// The group-edit mode in effect: the main window drawing's, else the application's.
[[nodiscard]] std::int32_t determineGroupEdit(const CLVAppDelegate &delegate, const MenuDrawingWindow *window);
// With a drawing in front, that drawing changes its mode (undoably); otherwise the application's
// mode changes, is recorded by name in the palette states ("GroupEdit") and the Format menu is
// prepared again.
void assignGroupEdit(const PaletteMenuContext &context, std::int32_t mode);

} // namespace velloran
