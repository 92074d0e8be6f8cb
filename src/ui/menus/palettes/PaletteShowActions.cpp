// Showing, hiding and focusing the palettes, the about window, the font panel and the colour panel.
#include "ui/menus/palettes/PaletteMenuActionsParts.h"

#include "ui/menus/palettes/PaletteMenuActions.h"

#include "ui/about/CLVAbout.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/palettes/PaletteWindows.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/FontPanelFollower.h"
#include "ui/panels/SharedColorPanel.h"
#include "ui/panels/SharedFontPanel.h"
#include "ui/panels/layout/PaletteCommands.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/windows/AppWindowUtilities.h"

#include <QFontDialog>

namespace velloran {

QString windowNotInThisVersionReason()
{
    return QStringLiteral("Not available: this window is not part of this version of the program.");
}

namespace {

// The form the delegate keeps; the full one while no form was chosen yet (the align-to-grid
// palette's field starts at 0 until the palette is first used).
CLVWindowController *formPaletteToShow(const PaletteMenuContext &context, const char *layoutName)
{
    if (CLVWindowController *controller = context.windowUtilities->formPanelController(layoutName))
        return controller;
    const PaletteRegistration *full = registeredLayoutPalette(QString::fromLatin1(layoutName), kPanelFormNormal);
    return full ? &full->sharedController() : nullptr;
}

} // namespace

void registerPaletteShowActions(ActionTable &appResponder, const SharedPaletteMenuContext &context)
{
    for (const auto &[action, className] : kPaletteToggles) {
        appResponder.addAction(QString::fromLatin1(action), [className = className](QObject *) {
            if (CLVWindowController *controller = registeredPaletteController(className))
                togglePaletteWindow(*controller);
        });
    }
    for (const auto &[action, layoutName] : kFormPaletteToggles) {
        appResponder.addAction(QString::fromLatin1(action), [context, layoutName = layoutName](QObject *) {
            if (CLVWindowController *controller = formPaletteToShow(*context, layoutName))
                togglePaletteWindow(*controller);
        });
    }
    for (const auto &[action, layoutName] : kFormPaletteFocuses) {
        appResponder.addAction(QString::fromLatin1(action), [context, layoutName = layoutName](QObject *) {
            if (CLVWindowController *controller = context->windowUtilities->formPanelController(layoutName))
                focusPaletteWindow(*controller);
        });
    }
    // The pattern palette ends a sheet it runs before it closes or comes to the front.
    appResponder.addAction(QStringLiteral("showCLVPatternAction:"), [](QObject *) {
        CLVWindowController *controller = registeredPaletteController(kPatternPaletteClass);
        if (!controller)
            return;
        if (paletteWindowVisible(*controller))
            endPaletteSheets(*controller);
        togglePaletteWindow(*controller);
    });
    appResponder.addAction(QStringLiteral("focusCLVPatternAction:"), [](QObject *) {
        CLVWindowController *controller = registeredPaletteController(kPatternPaletteClass);
        if (!controller)
            return;
        if (paletteWindowVisible(*controller))
            endPaletteSheets(*controller);
        focusPaletteWindow(*controller);
    });
    appResponder.addAction(QStringLiteral("showCLVAboutAction:"), [context](QObject *) {
        CLVAbout &about = CLVAbout::sharedPanelController();
        if (about.isVisible()) {
            about.close();
            return;
        }
        about.show();
        about.raise();
        about.loadAboutInfo(context->aboutInfo ? context->aboutInfo() : runningAboutInfo());
    });
    appResponder.addAction(QStringLiteral("toggleFontPanel:"), [context](QObject *) {
        QFontDialog &panel = sharedFontPanel();
        if (panel.isVisible()) {
            panel.close();
            return;
        }
        runMenuHook(context->setupFontPanel);
        showSelectionFontInFontPanel();
        panel.show();
        panel.raise();
        panel.activateWindow();
    });
    appResponder.addAction(QStringLiteral("orderFrontColorPanel:"), [](QObject *) { orderFrontColorPanel(); });
}

} // namespace velloran
