/*
 * Fills the application responder's table with the menu commands, each a small lambda that
 * forwards to one of the hosts. Hosts are optional: a null pointer leaves that host's actions out
 * of the table. The lambdas keep raw host pointers, so the hosts must outlive the table's use of
 * them. Commands that can fail report through the hosts' alert callback.
 */
#include "AppMenuActions.h"

#include "AppMenuTags.h"
#include "application/AppLifecycle.h"
#include "application/AppSettingNames.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "application/help/HelpWebPages.h"
#include "foundation/CLVError.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/palettelist/PaletteLayoutCommands.h"
#include "ui/menus/palettelist/WindowShadeCommands.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/windows/AppWindowUtilities.h"


namespace velloran {

namespace {

void reportMenuCommandError(const AppMenuActionHosts &hosts, const CLVError &error)
{
    // A null error shows nothing, so callers may pass one on without testing it. Reason and
    // suggestion go on two lines, and trimming removes the line break left over when either is
    // empty: a reason of "Disk full" with no suggestion becomes just "Disk full".
    if (hosts.showAlert && !error.isNull())
        hosts.showAlert(AlertSeverity::Warning, error.description(), QStringLiteral("%1\n%2").arg(error.failureReason(), error.recoverySuggestion()).trimmed());
}

void registerDocumentCommands(ActionTable &table, const AppMenuActionHosts &hosts)
{
    if (CLVAppDocController *documents = hosts.documents) {
        // The hosts are captured by value, since the action runs long after registration, when the
        // caller's structure may be gone.
        table.addAction(QStringLiteral("newDocument:"), [documents, hosts](QObject *) {
            CLVError error;
            // Here the return value decides whether to report.
            if (!documents->openUntitledDocumentAndDisplay(true, &error))
                reportMenuCommandError(hosts, error);
        });
        // File > New Library: an untitled JSON library in a palette of its own.
        table.addAction(QStringLiteral("newVLLibAction:"), [documents](QObject *) { documents->newVLLibAction(); });
        table.addAction(QStringLiteral("openDocument:"), [documents, hosts](QObject *) {
            CLVError error;
            // The return value is not looked at here: the error alone decides, so an open that
            // leaves it null ends without an alert.
            documents->openDocument(&error);
            reportMenuCommandError(hosts, error);
        });
    }
    if (CLVAppDelegate *delegate = hosts.delegate) {
        table.addAction(QStringLiteral("clvNewFromClipboard:"), [delegate](QObject *) { delegate->clvNewFromClipboard(); });
        table.addAction(QStringLiteral("clvUndoManager:"), [delegate](QObject *) { delegate->clvUndoManager(); });
    }
    if (AppLifecycle *lifecycle = hosts.lifecycle)
        table.addAction(QStringLiteral("terminate:"), [lifecycle, review = hosts.reviewUnsavedDrawings](QObject *) {
            // The review of unsaved drawings comes before termination starts, and a false answer
            // abandons the quit. It is skipped when no review was supplied, or when termination is
            // already under way, so that the user is not asked again.
            if (review && !lifecycle->terminating() && !review())
                return;
            lifecycle->vlodocTerminate();
        });
}

void registerWindowCommands(ActionTable &table, const AppMenuActionHosts &hosts)
{
    if (AppWindowUtilities *utilities = hosts.windowUtilities) {
        table.addAction(QStringLiteral("performCloseAll:"), [utilities](QObject *) { utilities->performCloseAll(); });
        table.addAction(QStringLiteral("clvToggleTabBarAction:"), [utilities](QObject *) { utilities->clvToggleTabBarAction(); });
        table.addAction(QStringLiteral("clvToggleFullScreen:"), [utilities](QObject *) { utilities->clvToggleFullScreen(); });
    }
}

void registerHelpCommands(ActionTable &table)
{
    table.addAction(QStringLiteral("onlineResourcesAction:"), [](QObject *) { onlineResourcesAction(); });
    table.addAction(QStringLiteral("velloranForMobileAction:"), [](QObject *) { velloranForMobileAction(); });
}

void registerPaletteLayoutCommands(ActionTable &table, const AppMenuActionHosts &hosts)
{
    // Only the layout commands depend on this host; the shade and cycling commands below are
    // registered without it.
    if (PaletteLayoutCommands *layouts = hosts.paletteLayouts) {
        table.addAction(QStringLiteral("savePalettesLayout:"), [layouts](QObject *) { layouts->savePalettesLayout(); });
        table.addAction(QStringLiteral("loadPalettesLayout:"), [layouts](QObject *) { layouts->loadPalettesLayout(); });
        table.addAction(QStringLiteral("hidePalettesAction:"), [layouts](QObject *) { layouts->hidePalettesAction(); });
    }
    // The delegate's pending shade state is handed over at registration, so the delegate must
    // already be set in the hosts by then.
    if (CLVAppDelegate *delegate = hosts.delegate)
        registerWindowShadeActions(table, delegate->pendingWindowShade());
    // Cycling needs no host, so these two are registered in every case.
    table.addAction(QStringLiteral("cyclePalettesAction:"), [](QObject *) { cyclePalettesAction(); });
    table.addAction(QStringLiteral("reverseCyclePalettesAction:"), [](QObject *) { reverseCyclePalettesAction(); });
}

// Each separator item turns its character on or off; the last one left stays on, since a table
// needs a separator.
void registerTextTableSeparatorCommands(ActionTable &table, const AppMenuActionHosts &hosts)
{
    CLVAppDelegate *delegate = hosts.delegate;
    if (!delegate)
        return;
    // Each separator is one bit of the setting, so several can be on together.
    const std::pair<const char *, std::int32_t> commands[] = {
        {"textTableSeparatorCommaAction:", kTextTableSeparatorComma},
        {"textTableSeparatorTabAction:", kTextTableSeparatorTab},
        {"textTableSeparatorSpaceAction:", kTextTableSeparatorSpace},
    };
    for (const auto &[action, bit] : commands) {
        // The bit is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly; the copy also outlives the local array.
        table.addAction(QString::fromLatin1(action), [delegate, bar = hosts.mainMenuBar, bit = bit](QObject *) {
            // The setting is read when the item is chosen, and XOR flips just this item's bit.
            // With comma and tab on, choosing comma leaves tab; choosing tab then would give 0, so
            // the handler returns and both the setting and the menu stay as they were.
            const std::int32_t separator = delegate->fields().textTableSeparator ^ bit;
            if (separator == 0)
                return;
            delegate->setAndUpdateTextTableSeparator(separator);
            // The menu is updated from the same value that was just stored, so its marks agree
            // with the setting.
            updateTextTableSeparatorMenu(bar, separator);
        });
    }
}

} // namespace

// The host pointers are tested during this call, so they must be filled in beforehand: one set
// later adds no actions.
void registerAppMenuActions(ActionTable &appResponder, const AppMenuActionHosts &hosts)
{
    registerDocumentCommands(appResponder, hosts);
    registerWindowCommands(appResponder, hosts);
    registerHelpCommands(appResponder);
    registerPaletteLayoutCommands(appResponder, hosts);
    registerTextTableSeparatorCommands(appResponder, hosts);
}

} // namespace velloran
