#include "ui/menus/palettes/PaletteWindows.h"

#include "ui/panels/CLVPanel.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/tools/CLVToolController.h"

#include <QDialog>
#include <QWidget>

namespace velloran {

namespace {

void showPaletteWindow(CLVWindowController &controller)
{
    // A tool palette shows itself: the zoom palette fills its fields for the main drawing, the
    // others check their View-menu items.
    if (auto *tools = controller.as<CLVToolController>()) {
        tools->showWindow();
        return;
    }
    QWidget *window = controller.window();
    if (!window)
        return;
    if (!window->isVisible())
        controller.positionPanel();
    // An attribute palette shown by the user opens unrolled when it was fully rolled up.
    if (auto *panel = controller.as<CLVPanel>()) {
        panel->showWindow(true);
        return;
    }
    window->show();
    window->raise();
}

} // namespace

bool paletteWindowVisible(CLVWindowController &controller)
{
    return controller.windowHasLoaded() && controller.window() && controller.window()->isVisible();
}

void togglePaletteWindow(CLVWindowController &controller)
{
    if (paletteWindowVisible(controller))
        controller.window()->close();
    else
        showPaletteWindow(controller);
}

void focusPaletteWindow(CLVWindowController &controller)
{
    if (!paletteWindowVisible(controller)) {
        showPaletteWindow(controller);
        return;
    }
    controller.window()->raise();
    controller.window()->activateWindow();
}

void endPaletteSheets(CLVWindowController &controller)
{
    if (!controller.windowHasLoaded() || !controller.window())
        return;
    for (QDialog *sheet : controller.window()->findChildren<QDialog *>()) {
        if (sheet->isVisible())
            sheet->reject();
    }
}

} // namespace velloran
