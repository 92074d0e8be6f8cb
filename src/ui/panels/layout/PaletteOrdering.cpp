/*
 * Reads the front-to-back order of windows from WindowFrontOrder and changes it by raising
 * windows. The queries collect visible windows and sort them by their position in that list.
 * Cycling rotates the overlapping palettes and passes them to the stacking function, which raises
 * each one and notes it in the list. When the application becomes active again, the palettes are
 * raised in the listed order while the list is frozen.
 */
#include "ui/panels/layout/PaletteOrdering.h"

#include "application/WindowFrontOrder.h"
#include "ui/frame/AlertWindows.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/SharedFontPanel.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include <QApplication>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace velloran {

namespace {

std::int64_t widgetFrontPosition(const QWidget *widget)
{
    // Null until Qt has made the widget's native window; such a widget gets -1 instead of being
    // looked up.
    const QWindow *handle = widget->windowHandle();
    return handle ? WindowFrontOrder::shared().position(handle) : -1;
}

// The registered palettes whose window exists and shows.
std::vector<QWidget *> visibleRegisteredPalettes()
{
    std::vector<QWidget *> windows;
    for (const PaletteRegistration &palette : registeredPalettes()) {
        // The controller is asked whether its window has loaded before window() is called, so a
        // palette that was not opened yet is passed over.
        CLVWindowController &controller = palette.sharedController();
        if (!controller.windowHasLoaded())
            continue;
        QWidget *window = controller.window();
        // Registrations that lead to the same window add it once, so it takes only one place in
        // the stack and in the cycle.
        if (window && window->isVisible() && std::find(windows.begin(), windows.end(), window) == windows.end())
            windows.push_back(window);
    }
    return windows;
}

void cyclePaletteWindows(bool frontToBack, const std::function<void()> &beep)
{
    std::vector<QWidget *> windows = overlappingOrderedPaletteArray();
    if (windows.empty()) {
        beepThrough(beep);
        return;
    }
    // With A B C from the front, this gives B C A; the other branch rotates through reverse
    // iterators and gives C A B. The step of 1 is valid because an empty list has already
    // returned.
    if (frontToBack)
        std::rotate(windows.begin(), windows.begin() + 1, windows.end());
    else
        std::rotate(windows.rbegin(), windows.rbegin() + 1, windows.rend());
    orderPanelsWithWindowArray(windows);
}

} // namespace

void sortWindowsByFrontOrder(std::vector<QWidget *> &windows)
{
    // Stable, so windows with equal positions, such as several at -1, stay in the order they were
    // collected in.
    std::stable_sort(windows.begin(), windows.end(), [](const QWidget *a, const QWidget *b) {
        return widgetFrontPosition(a) < widgetFrontPosition(b);
    });
}

std::vector<QWidget *> paletteArray()
{
    std::vector<QWidget *> windows = visibleRegisteredPalettes();
    sortWindowsByFrontOrder(windows);
    return windows;
}

std::vector<QWidget *> panelOrderArray()
{
    std::vector<QWidget *> windows = visibleRegisteredPalettes();
    // The font panel keeps its place among the palettes across a restart.
    if (QWidget *font = existingFontPanel(); font && font->isVisible())
        windows.push_back(font);
    sortWindowsByFrontOrder(windows);
    return windows;
}

std::vector<QWidget *> drawingsOrderArray()
{
    std::vector<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Drawing windows are the application's only main windows; palettes are tool windows.
        if (widget->isVisible() && qobject_cast<QMainWindow *>(widget))
            windows.push_back(widget);
    }
    sortWindowsByFrontOrder(windows);
    return windows;
}

std::vector<QWidget *> overlappingOrderedPaletteArray()
{
    const std::vector<QWidget *> palettes = paletteArray();
    std::vector<QWidget *> overlapping;
    for (QWidget *window : palettes) {
        const QRect frame = window->frameGeometry();
        // Each frame is tested against all the others, so in a chain where A meets B and B meets C
        // all three are kept. Frames that are merely side by side do not meet: one covering x 0 to
        // 99 and one starting at 100 share no pixel.
        const bool meetsAnother = std::any_of(palettes.begin(), palettes.end(), [&](const QWidget *other) {
            return other != window && frame.intersects(other->frameGeometry());
        });
        if (meetsAnother)
            overlapping.push_back(window);
    }
    return overlapping;
}

void orderPanelsWithWindowArray(const std::vector<QWidget *> &windows)
{
    // Qt can only raise a window to the very front, so the stack is built from its back.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        (*window)->raise();
        // Noted in the order of raising, so the first window of the array is the last one noted,
        // as it is the last one raised.
        WindowFrontOrder::shared().noteFront((*window)->windowHandle());
    }
    // An alert that is up stays in front of them.
    if (!windows.empty())
        raiseModalWindowAbovePalettes();
}

void cyclePalettesAction(const std::function<void()> &beep) { cyclePaletteWindows(true, beep); }

void reverseCyclePalettesAction(const std::function<void()> &beep) { cyclePaletteWindows(false, beep); }

void installPaletteRestackOnActivation()
{
    static bool installed = false;
    // A call made before the application object exists leaves the flag unset, so a later call can
    // still install the handler.
    if (installed || !qGuiApp)
        return;
    installed = true;
    WindowFrontOrder &order = WindowFrontOrder::shared();
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &order, [](Qt::ApplicationState state) {
        WindowFrontOrder &frontOrder = WindowFrontOrder::shared();
        if (state != Qt::ApplicationActive) {
            frontOrder.setInactive(true);
            return;
        }
        // Still frozen while the palettes are restacked, so the list keeps the order of the
        // moment the application was left.
        frontOrder.setInactive(true);
        // Raised directly and not through orderPanelsWithWindowArray(), which would note each
        // window in the list whose order is being restored.
        const std::vector<QWidget *> palettes = panelOrderArray();
        for (auto window = palettes.rbegin(); window != palettes.rend(); ++window)
            (*window)->raise();
        frontOrder.setInactive(false);
    });
}

} // namespace velloran
