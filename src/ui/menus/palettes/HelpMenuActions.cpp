// The zoom commands, which the zoom palette carries out, and the help pages, manuals and release
// notes.
#include "ui/menus/palettes/PaletteMenuActionsParts.h"

#include "ui/context/ActionResponder.h"
#include "ui/help/CLVHelpBrowser.h"
#include "ui/menus/palettes/ManualCopies.h"
#include "ui/menus/palettes/ReleaseNotesPage.h"
#include "ui/zoom/CLVZoomPanel.h"

namespace velloran {

namespace {

using ZoomCommand = void (CLVZoomPanel::*)();

// Pairs each action with the palette method that carries it out. The names do not always match:
// zoomGraphicAction: runs zoomSelAction and zoomDrawingAction: runs zoomDocAction.
constexpr std::pair<const char *, ZoomCommand> kZoomCommands[] = {
    {"zoomInAction:", &CLVZoomPanel::zoomInAction},
    {"zoomOutAction:", &CLVZoomPanel::zoomOutAction},
    {"zoomDragAction:", &CLVZoomPanel::zoomDragAction},
    {"zoomInteractiveAction:", &CLVZoomPanel::zoomInteractiveAction},
    {"zoomGraphicAction:", &CLVZoomPanel::zoomSelAction},
    {"zoomDrawingAction:", &CLVZoomPanel::zoomDocAction},
};

// The help window: prepared and shown the first time, brought to the front while it shows.
void openVLOHelpPages()
{
    CLVHelpBrowser &browser = CLVHelpBrowser::sharedPanelController();
    // A window already showing is only brought forward; nothing is reloaded.
    if (browser.isVisible()) {
        browser.raise();
        browser.activateWindow();
        return;
    }
    browser.show();
    browser.raise();
    // Browsing starts only while no help folder is set, so a window that was closed and is shown
    // again does not start over once it has one.
    if (browser.helpFolderPath().isEmpty())
        browser.beginHelpBrowsing();
}

} // namespace

void registerHelpMenuActions(ActionTable &appResponder, const SharedPaletteMenuContext &context)
{
    // The member pointer is copied into the handler, and the shared palette is asked for when the
    // command runs, not at registration.
    for (const auto &[action, command] : kZoomCommands) {
        appResponder.addAction(QString::fromLatin1(action),
                               [command = command](QObject *) { (CLVZoomPanel::sharedZoomPanel().*command)(); });
    }
    appResponder.addAction(QStringLiteral("openVLOHelpPages:"), [](QObject *) { openVLOHelpPages(); });
    // Read once here, so the context must hold its manuals before registration. The three handlers
    // share this one object and keep it alive, which lets its refreshed flags last from one
    // command to the next.
    const std::shared_ptr<ManualCopies> manuals = context->manuals;
    appResponder.addAction(QStringLiteral("openManualAction:"), [manuals](QObject *) { manuals->openManualAction(); });
    appResponder.addAction(QStringLiteral("openColorPickerManualAction:"),
                           [manuals](QObject *) { manuals->openColorPickerManualAction(); });
    appResponder.addAction(QStringLiteral("openManualFRAction:"), [manuals](QObject *) { manuals->openManualFRAction(); });
    appResponder.addAction(QStringLiteral("checkForUpdatesAction:"), [](QObject *) { checkForUpdatesAction(); });
}

} // namespace velloran
