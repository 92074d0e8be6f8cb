// What a palette asks of the program around it, handed to the palette when it is made: the
// shared palettes get the program's (WindowServices::palettes, which the palette list makes
// them with), a palette a test makes gets the test's. Every member but the drawing windows
// defaults to the real behaviour, so a palette made without them behaves as in the program.
// Main thread only.
#pragma once

#include "foundation/PlatformUtilities.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/ControlTouches.h"

#include <Qt>
#include <QPoint>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QDrag;
class QObject;

namespace velloran {

class ApplicationTextStyle;
class FontMapWindowHost;
class InspectedDashIndexes;
class LibraryToolPalettes;
class MainMenuItems;
class MainWindows;
class UserToolPaletteHost;
struct ToolButtonMetrics;

// How a drag begun in a palette ended: the drop's action and where the pointer was, in global
// coordinates.
struct PaletteDragOutcome {
    Qt::DropAction action = Qt::IgnoreAction;
    QPoint globalEnd;
};

// Now, for a tool palette's check of two toolbar clicks in a row.
using ToolPaletteClock = std::function<std::chrono::steady_clock::time_point()>;

// A file a palette's file dialog last chose: its folder and its name, each empty when none.
struct RememberedFile {
    QString folder;
    QString name;
};

struct CLVPanelServices {
    // Asks the palette's questions and shows its warnings, on the palette's window. Empty: the
    // message box.
    QuestionPresenter questions;
    // Runs a drag that a part of the palette begins (the property icon, a control set's label,
    // the pattern editor) until it ends. Empty: the QDrag's own session, as a copy.
    std::function<PaletteDragOutcome(QDrag &drag)> drags;
    // Tells the user that the palette refused what was asked of it. Empty: the desktop's beep.
    std::function<void()> beep;
    // The clock of a tool palette's check for a double click on its toolbar item. Empty: the
    // steady clock.
    ToolPaletteClock toolbarClicks;
    // Shows a page of the user's guide: the palette's help button, and (through
    // WindowServices::palettes) the help buttons of the drawing windows' sheets and drawers.
    // Filled by the window program (its help browser). Empty: the bundle's page goes to the
    // desktop's browser.
    HelpPageHandler helpPages;
    // Which drawing window is the main one, for the tool palettes that act on it. Filled by the
    // window program (the tracker of its drawing windows). None: no drawing window is main, and
    // a tool palette acts on none.
    MainWindows *mainWindows = nullptr;
    // The font map window's set, preferences and menu item, which it works with whether or not a
    // drawing is open. Filled by the window program (its host over the delegate), for as long as
    // the program lives. Expired: the window keeps a set of its own for the run, which the next
    // launch forgets.
    std::weak_ptr<FontMapWindowHost> fontMapWindow;
    // Sends an action up the program's responder chain with the sender (the colour and font
    // panels' choices, which the front drawing's text being edited takes); false when no
    // responder took it. Filled by the window program (its responder chain). Empty: nothing
    // takes a panel's choice but the colour well it serves.
    std::function<bool(const QString &action, QObject *sender)> sendUpTheChain;
    // The program's main menu, whose items follow the palettes that show and hide (their check
    // marks), asked each time (the program makes its menu after its services). Filled by the
    // window program. Empty, or none: no menu item follows a palette.
    std::function<MainMenuItems *()> mainMenu;
    // The style new text takes where the drawing keeps none, which the typography palette shows
    // and changes with no drawing window. Filled by the window program (the one its canvases
    // get). Null: the palette shows the factory style and records no change to it.
    ApplicationTextStyle *applicationTextStyle = nullptr;
    // Whether an open library window takes the attributes dragged off the palette's library drag
    // icon, asked each time the icon shows or is pressed. Filled by the window program (its open
    // library palettes). Empty: no library takes them, so the icon drags nothing and its tool tip
    // says a library window is needed.
    std::function<bool()> libraryAcceptsPropertyDrag;
    // The palettes of the user's own tools, which the tool palettes share their tool choice with
    // and whose windows change what a tool button drags. Filled by the window program (its user
    // tool sets, ui/palettes/usertools/UserToolPaletteSets.h). None: no palette of the user's own
    // tools is listed or shown, and the tool palettes choose among their own tools only.
    UserToolPaletteHost *userToolPalettes = nullptr;
    // The open library palettes, which the tool palettes share their tool choice with. Filled by
    // the window program (ui/library/LibraryToolPaletteList.h). None: no library palette is
    // listed, opened or given the tool choice.
    LibraryToolPalettes *libraryToolPalettes = nullptr;
    // The sizes and colours of a tool palette's buttons, which the user-interface theme decides.
    // Filled by the window program (the current theme's "Tool Button" size and colours 0 and 1).
    // Empty: every tool palette keeps the factory sizes and the plain blue held look
    // (ToolButtonMetrics' own values, ui/panels/tools/ToolButtonMetrics.h).
    std::function<ToolButtonMetrics()> toolButtonMetrics;
    // The brushes file the brushes palette's export and import dialogs start with. Filled by the
    // window program (the application's remembered folders: the menu keys' folder and the last
    // brushes file, kept across launches). Empty: the dialogs start in the home folder.
    std::function<RememberedFile()> lastBrushesFile;
    // Keeps the brushes file the user chose in one of those dialogs. Filled by the window program
    // (into the same remembered folders). Empty: nothing is kept for the next dialog.
    std::function<void(const QString &path)> rememberBrushesFile;
    // Which dash pair of each pattern the dashes and hatch palettes inspect, one memory for both
    // (ui/palettes/dashes/InspectedDashIndexes.h). Filled by the window program (one for the run,
    // which the palettes keep while they live). None: each palette keeps its own.
    std::shared_ptr<InspectedDashIndexes> inspectedDashes;
    // The user-interface theme the palette's window and its views draw with (ui/WidgetTheme.h).
    // Filled by the window program (the delegate's current theme). Left the factory theme
    // otherwise: the plain blue accent and the named-colour table. Tests hand in their fake theme.
    UserInterfaceTheme theme;
};

// Sends the action through the services' chain; false without one or when nothing took it.
[[nodiscard]] inline bool sendUpTheChainThrough(const CLVPanelServices &services, const QString &action,
                                                QObject *sender)
{
    return services.sendUpTheChain && services.sendUpTheChain(action, sender);
}

} // namespace velloran
