/*
 * Carries out window commands by walking the palette registry, the drawing windows and Qt's
 * top-level widgets at the time of the call. Little is kept between calls: the heads-up window,
 * made on first use, and a tab-bar flag stored on the window itself. refreshAllWindows builds on
 * loadToolImages, while the warning and the tab-bar and full-screen commands act on whatever
 * mainWindow returns.
 */
#include "ui/windows/AppWindowUtilities.h"

#include "application/CLVAppDelegate.h"
#include "foundation/LiveObjects.h"
#include "foundation/LocalizedStrings.h"
#include "ui/WidgetTheme.h"
#include "ui/context/PaletteFormFields.h"
#include "ui/ControlTouches.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/panels/toolbar/ToolbarImages.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/windows/CLVHudMessage.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include <set>

namespace velloran {

namespace {

// Name of a dynamic property on the window, so the flag goes away with the window and needs no
// table here.
constexpr char kWindowTabBarProperty[] = "velloranTabBarShown";

// Every tool palette whose window has been made.
std::vector<CLVToolController *> loadedToolPalettes()
{
    std::vector<CLVToolController *> palettes;
    for (const PaletteRegistration &palette : registeredPalettes()) {
        if (!palette.isToolPalette)
            continue;
        // A controller of another type gives null here and is passed over, as is one whose window
        // has not loaded.
        auto *tools = palette.sharedController().as<CLVToolController>();
        if (tools && tools->windowHasLoaded())
            palettes.push_back(tools);
    }
    return palettes;
}

// The visible palettes and drawing windows, frontmost first.
std::vector<QWidget *> wellHoldingWindows()
{
    std::vector<QWidget *> windows = paletteArray();
    const std::vector<QWidget *> drawings = drawingsOrderArray();
    windows.insert(windows.end(), drawings.begin(), drawings.end());
    // Sorted after joining, so palettes and drawings are interleaved by their real stacking order
    // rather than listed one group after the other.
    sortWindowsByFrontOrder(windows);
    return windows;
}

// The well has no meta-object of its own, so it is told from other buttons among the live wells.
std::vector<CLVColorWell *> colorWellsOf(const QWidget *window)
{
    std::vector<CLVColorWell *> wells;
    for (QToolButton *button : window->findChildren<QToolButton *>()) {
        if (CLVColorWell *well = LiveObjects<CLVColorWell>::find(button))
            wells.push_back(well);
    }
    return wells;
}

} // namespace

AppWindowUtilities::AppWindowUtilities(CLVAppDelegate &delegate, QuestionPresenter questions)
    : delegate_(delegate), questions_(std::move(questions))
{
}

// Defined here because the unique_ptr needs the complete CLVHudMessage type to delete it, and the
// header only declares that class.
AppWindowUtilities::~AppWindowUtilities() = default;

void AppWindowUtilities::performCloseAll()
{
    // A drawing kept open at the unsaved-changes question stops the rest, as Cancel means.
    for (QWidget *window : drawingsOrderArray()) {
        if (!window->close())
            break;
    }
}

void AppWindowUtilities::loadToolImages()
{
    for (QWidget *window : drawingsOrderArray()) {
        // The items of the window's toolbar, in toolbar order, as the toolbar reloads them; the
        // items inside a pop-down keep theirs until it is built again.
        for (QToolBar *bar : window->findChildren<QToolBar *>()) {
            for (QAction *action : bar->actions()) {
                if (CLVToolbarItem *item = LiveObjects<CLVToolbarItem>::find(action))
                    loadToolbarImage(*item, widgetTheme(bar));
            }
        }
    }
    // The tool palettes, the parameter palettes made so far (the Arrange palette's cells), then
    // the user tool palettes, which have no registration: each is found by its cells.
    std::set<const CLVWindowController *> reloaded;
    for (CLVToolController *palette : loadedToolPalettes()) {
        // The set is shared by all the palette passes and keyed by the base controller pointer, so
        // a palette reached by two routes reloads once.
        if (reloaded.insert(palette).second)
            palette->loadToolImages();
    }
    for (CLVPanel *palette : CLVPanel::allParameterPanels()) {
        // The loaded test comes first, so a palette without a window is neither reloaded nor
        // recorded as done.
        if (palette->windowHasLoaded() && reloaded.insert(palette).second)
            palette->loadThemeImages();
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The matrix declares no meta-object of its own, so the widgets are told apart by type.
        for (QWidget *child : window->findChildren<QWidget *>()) {
            const auto *matrix = dynamic_cast<const CLVToolMatrix *>(child);
            CLVToolController *tools = matrix ? matrix->toolController() : nullptr;
            if (tools && tools->windowHasLoaded() && reloaded.insert(tools).second)
                tools->loadToolImages();
        }
    }
}

void AppWindowUtilities::refreshAllWindows()
{
    // Taken once and used for both the padding and the final layout pass, so both work on the same
    // palettes.
    const std::vector<CLVToolController *> toolPalettes = loadedToolPalettes();
    for (CLVToolController *palette : toolPalettes) {
        if (palette->window()->isVisible())
            palette->padToolPanel();
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // update() only schedules a repaint, so the images reloaded below are in place before the
        // painting happens.
        if (window->isVisible())
            window->update();
    }
    loadToolImages();
    for (CLVToolController *palette : toolPalettes) {
        if (!palette->window()->isVisible())
            continue;
        if (CLVToolMatrix *matrix = palette->toolMatrix()) {
            // Tells the enclosing layout that the matrix's size hint may have changed; update()
            // alone would repaint it at the old size.
            matrix->updateGeometry();
            matrix->update();
        }
    }
}

void AppWindowUtilities::postHudMessage(const QString &message, const std::optional<QString> &title)
{
    if (!hud_)
        hud_ = std::make_unique<CLVHudMessage>();
    // The text is set before the window is shown, because the window is sized and placed around
    // its first message.
    hud_->setHudMessage(message);
    // Without a title the earlier one stays: a message posted with a title and then one without
    // both show under the first title.
    if (title)
        hud_->setHudTitle(*title);
    hud_->showWindow();
}

void AppWindowUtilities::closeHudMessage()
{
    // Only the window closes; the object stays, so hudMessage() still returns it and the next
    // message reuses it.
    if (hud_)
        hud_->close();
}

void AppWindowUtilities::deactivateAllColorWells()
{
    for (QWidget *window : wellHoldingWindows()) {
        for (CLVColorWell *well : colorWellsOf(window))
            well->deactivate();
    }
}

CLVColorWell *AppWindowUtilities::activeColorWell() const
{
    for (QWidget *window : wellHoldingWindows()) {
        for (CLVColorWell *well : colorWellsOf(window)) {
            if (well->isActive())
                return well;
        }
    }
    return nullptr;
}

CLVWindowController *AppWindowUtilities::formPanelController(const char *layoutName) const
{
    // A pointer to a member of the delegate's fields, null when the layout name has no such field.
    const PaletteFormField field = paletteFormField(layoutName);
    if (!field)
        return nullptr;
    const std::int32_t form = delegate_.fields().*field;
    // Checked before the registry is asked, so a form value other than these two never reaches the
    // lookup.
    if (form != kPaletteFormFull && form != kPaletteFormCompact)
        return nullptr;
    const PaletteRegistration *palette = registeredLayoutPalette(QString::fromLatin1(layoutName), form);
    return palette ? &palette->sharedController() : nullptr;
}

void AppWindowUtilities::simpleWarningWithTitle(const QString &title, const QString &message)
{
    AlertQuestion warning;
    warning.style = AlertQuestion::Style::Warning;
    warning.message = title;
    warning.informativeText = message;
    warning.buttons = {clvLocalizedString(QStringLiteral("OK"))};
    // The answer is ignored, as there is only one button to choose.
    askQuestionThrough(questions_, mainWindow(), warning);
}

QWidget *AppWindowUtilities::mainWindow() const
{
    // When the active window is not a QMainWindow, or no window of the application is active, the
    // first drawing window stands in.
    if (auto *active = qobject_cast<QMainWindow *>(QApplication::activeWindow()))
        return active;
    const std::vector<QWidget *> drawings = drawingsOrderArray();
    return drawings.empty() ? nullptr : drawings.front();
}

void AppWindowUtilities::clvToggleTabBarAction()
{
    // A window that was never toggled reads as false, so the first call sets the flag to true.
    if (QWidget *window = mainWindow())
        window->setProperty(kWindowTabBarProperty, !windowTabBarShown(window));
}

bool AppWindowUtilities::windowTabBarShown(const QWidget *window)
{
    return window && window->property(kWindowTabBarProperty).toBool();
}

void AppWindowUtilities::clvToggleFullScreen()
{
    // mainWindow() may give null here; the callee returns at once in that case.
    toggleWindowFullScreen(mainWindow());
}

void toggleWindowFullScreen(QWidget *window)
{
    if (!window)
        return;
    if (window->isFullScreen())
        window->showNormal();
    else
        window->showFullScreen();
}

} // namespace velloran
