// Showing, hiding and focusing the palettes, the about window, the font panel and the colour panel.
#include "ui/menus/palettes/PaletteMenuActionsParts.h"

#include "ui/menus/palettes/PaletteMenuActions.h"

#include "ui/about/CLVAbout.h"
#include "ui/menus/palettes/PaletteWindows.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/FontPanelFollower.h"
#include "ui/panels/SharedColorPanel.h"
#include "ui/panels/SharedFontPanel.h"
#include "ui/context/ActionResponder.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/windows/AppWindowUtilities.h"

#include <QFontDialog>

#include <algorithm>
#include <span>

namespace velloran {

namespace {

// Palettes of one form, by the action that toggles them and their registered class name.
constexpr std::pair<const char *, const char *> kPaletteToggles[] = {
    {"showArrangeToolsAction:", "CLVArrangePalette"},
    {"showCLVCreationToolsAction:", "CLVToolPanel"},
    {"showCLVGridAction:", "CLVGridPanel"},
    {"showCLVPagesAction:", "CLVPagesPanel"},
    {"showCLVPInfoAction:", "CLVPInfoPanel"},
    {"showCLVHatchAction:", "CLVHatchPanel"},
    {"showCLVBrushesAction:", "CLVBrushesPanel"},
    {"showRulerPanelAction:", "CLVRulerPanel"},
    {"showCLVDimensionAction:", "CLVDimensionPanel"},
    {"showCLVWallSpecAction:", "CLVWallSpecPanel"},
    {"showCLVAnnotationAction:", "CLVAnnotatePanel"},
    {"showCLVPreferencesAction:", "CLVPreferencesPanel"},
    {"showCLVTabletPanelAction:", "CLVTabletPanel"},
    {"showCLVGInspectorPanelAction:", "CLVGInspectorPanel"},
    {"showCLVScalePanelAction:", "CLVScalePanel"},
    {"showCLVFineScaleAction:", "CLVFineScalePalette"},
    {"showCLVTechnicalAction:", "CLVTechPanel"},
    {"showCLVMathematicalAction:", "CLVMathPanel"},
    {"showCLVStellateAction:", "CLVStellatePanel"},
    {"showCLVChartingAction:", "CLVChartPanel"},
    {"showCLVZoomAction:", "CLVZoomPanel"},
    {"showCLVSelectionToolsAction:", "CLVSelectionTools"},
    {"showBlendAction:", "CLVBlendPanel"},
    {"showCLVConnectorsAction:", "CLVConnectorPanel"},
    {"showShadowAction:", "CLVShadowPanel"},
    {"showCLVFontMapPaletteAction:", "CLVFontMapController"},
    {"showCLVTypographyAction:", "CLVTypographyPanelController"},
    {"quickKeysAction:", "CLVQuickKeyController"},
};

// Palettes of two forms, shown in the form the delegate keeps, by their layout names.
constexpr std::pair<const char *, const char *> kFormPaletteToggles[] = {
    {"showCLVTabsAction:", "Tab"},
    {"showCLVTabAction:", "Tab"},
    {"showCLVFreeTransformAction:", "FreeTransform"},
    {"showCLVStyleAction:", "ColorAndStyle"},
    {"showCLVDashesAction:", "Dashes"},
    {"showCLVTransferAction:", "Transfer"},
    {"showCLVArrowAction:", "Arrow"},
    {"showCLVCrossOverAction:", "CrossOver"},
    {"showGradientFillAction:", "GradientFill"},
    {"showCLVParagraphAction:", "Paragraph"},
    {"showCLVAlignToGridAction:", "GridRef"},
};

// These commands bring a palette forward instead of toggling it. Their layout names also stand in
// the toggle table, under other action names.
constexpr std::pair<const char *, const char *> kFormPaletteFocuses[] = {
    {"focusCLVStyleAction:", "ColorAndStyle"},
    {"focusGradientFillAction:", "GradientFill"},
};

// Kept out of the tables because its handlers must end running sheets first;
// paletteCommandAvailable therefore tests its two actions separately.
constexpr char kPatternPaletteClass[] = "CLVPatternPanel";

// The form the delegate keeps; the full one while no form was chosen yet (the align-to-grid
// palette's field starts at 0 until the palette is first used).
CLVWindowController *formPaletteToShow(const PaletteMenuContext &context, const char *layoutName)
{
    // The utilities are dereferenced without a check: registerPaletteMenuActions has set them
    // before any handler can run.
    if (CLVWindowController *controller = context.windowUtilities->formPanelController(layoutName))
        return controller;
    // With no controller for the kept form, the registry is asked for the same layout name in the
    // normal form. If that is not registered either, the null result makes the command do nothing.
    const PaletteRegistration *full = registeredLayoutPalette(QString::fromLatin1(layoutName), kPanelFormNormal);
    return full ? &full->sharedController() : nullptr;
}

// Shared by the handlers and by paletteCommandAvailable, so a command counts as available under
// the same lookup that later runs it. An unregistered class name gives null.
CLVWindowController *registeredPaletteController(const char *className)
{
    const PaletteRegistration *palette = registeredPalette(QString::fromLatin1(className));
    return palette ? &palette->sharedController() : nullptr;
}

} // namespace

// Answers from the registry alone, without a menu context. The selector is looked up among the
// class-name toggles, then the two-form tables, then the pattern actions, and the first match
// decides. A new palette action must be in one of these places, or it falls through to the final
// answer and counts as available.
bool paletteCommandAvailable(const QString &selector)
{
    for (const auto &[action, className] : kPaletteToggles) {
        if (selector == QLatin1String(action))
            return registeredPaletteController(className) != nullptr;
    }
    // The two arrays have different lengths and so different types; spans give them one type that
    // a single loop can walk.
    for (const auto &table : {std::span<const std::pair<const char *, const char *>>(kFormPaletteToggles),
                              std::span<const std::pair<const char *, const char *>>(kFormPaletteFocuses)}) {
        for (const auto &[action, layoutName] : table) {
            if (selector != QLatin1String(action))
                continue;
            // The form the delegate keeps is not known here, so a registration in either form is
            // enough. For example, "showCLVTabsAction:" maps to "Tab" and is available as soon as
            // one registered palette has that layout name.
            const std::vector<PaletteRegistration> &palettes = registeredPalettes();
            return std::any_of(palettes.begin(), palettes.end(), [layoutName = layoutName](const PaletteRegistration &palette) {
                return palette.layoutName == QLatin1String(layoutName);
            });
        }
    }
    if (selector == QLatin1String("showCLVPatternAction:") || selector == QLatin1String("focusCLVPatternAction:"))
        return registeredPaletteController(kPatternPaletteClass) != nullptr;
    // Selectors that match nothing above count as available. That covers commands that need no
    // registered palette, such as "showCLVAboutAction:" and "toggleFontPanel:".
    return true;
}

QString paletteNotInThisVersionReason()
{
    return QStringLiteral("Not available: this palette is not part of this version of the program.");
}

QString windowNotInThisVersionReason()
{
    return QStringLiteral("Not available: this window is not part of this version of the program.");
}

// Adds a handler for each table entry, then the pattern, about, font and colour panel commands,
// which need steps of their own. Palettes are looked up when a command runs, not here, so one
// registered after this call is still found.
void registerPaletteShowActions(ActionTable &appResponder, const SharedPaletteMenuContext &context)
{
    for (const auto &[action, className] : kPaletteToggles) {
        // The init capture copies the pointer out of the structured binding. It points to a string
        // literal, which lives for the whole run, so the handler may keep it without copying the
        // text.
        appResponder.addAction(QString::fromLatin1(action), [className = className](QObject *) {
            if (CLVWindowController *controller = registeredPaletteController(className))
                togglePaletteWindow(*controller);
        });
    }
    for (const auto &[action, layoutName] : kFormPaletteToggles) {
        // The context is captured by value, which keeps it alive with the handler. The form is
        // asked for at each call, so a change of form takes effect at the next command without
        // registering again.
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
        // Sheets are ended while the palette is still visible, so the close inside
        // togglePaletteWindow does not meet a dialog that is still running. A hidden palette goes
        // straight to being shown.
        if (paletteWindowVisible(*controller))
            endPaletteSheets(*controller);
        togglePaletteWindow(*controller);
    });
    appResponder.addAction(QStringLiteral("focusCLVPatternAction:"), [](QObject *) {
        CLVWindowController *controller = registeredPaletteController(kPatternPaletteClass);
        if (!controller)
            return;
        // Ending the sheets first leaves the palette itself to take the front and the activation,
        // instead of a dialog that blocks it.
        if (paletteWindowVisible(*controller))
            endPaletteSheets(*controller);
        focusPaletteWindow(*controller);
    });
    appResponder.addAction(QStringLiteral("showCLVAboutAction:"), [context](QObject *) {
        CLVAbout &about = CLVAbout::sharedPanelController();
        // The command is a toggle: a visible about window is closed, and no facts are gathered for
        // it.
        if (about.isVisible()) {
            about.close();
            return;
        }
        about.show();
        about.raise();
        // The facts are fetched at each opening, so the window does not keep those of an earlier
        // one. An empty provider must not be called, hence the fallback to runningAboutInfo().
        about.loadAboutInfo(context->aboutInfo ? context->aboutInfo() : runningAboutInfo());
    });
    appResponder.addAction(QStringLiteral("toggleFontPanel:"), [context](QObject *) {
        QFontDialog &panel = sharedFontPanel();
        if (panel.isVisible()) {
            panel.close();
            return;
        }
        // Runs at each opening, not just the first, so the hook must tolerate repeated calls. It
        // comes before the selection's font is loaded and before the panel becomes visible.
        runMenuHook(context->setupFontPanel);
        showSelectionFontInFontPanel();
        panel.show();
        panel.raise();
        panel.activateWindow();
    });
    // Unlike the font panel command, this one does not test visibility, so choosing it again does
    // not take the closing path.
    appResponder.addAction(QStringLiteral("orderFrontColorPanel:"), [](QObject *) { orderFrontColorPanel(); });
}

} // namespace velloran
