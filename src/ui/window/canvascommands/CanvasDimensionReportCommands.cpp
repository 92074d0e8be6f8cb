// A report dimension's context menu lists the report kinds: the one chosen is applied to the
// selected dimensions through the dimension palette, as its own report popup applies it, and is
// undone as one step.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"
#include "ui/context/MenuItemFields.h"
#include "ui/palettes/dimension/CLVDimensionPanel.h"
#include "ui/window/PaletteInspection.h"

#include <QAction>

#include <algorithm>

namespace velloran {

namespace {

void performDimensionReportItem(CLVDocumentView &view, QObject *sender)
{
    const auto *item = qobject_cast<const QAction *>(sender);
    if (!item)
        return;
    // The palette works on the drawing of the canvas whose menu it was, main window or not.
    CLVDimensionPanel &panel = CLVDimensionPanel::sharedPanelController();
    const PaletteInspection inspection(panel, canvasContextOf(view));
    panel.changeDimensionReportWithMenuItem(menuItemTitle(item));
}

bool dimensionReportItemEnabled(CLVDocumentView &view, QAction *)
{
    const auto &selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return graphic && graphic->template role<AutoDimensionRole>(); });
}

constexpr CanvasCommandEntry kDimensionReportCommands[] = {
    {"changeDimensionReportWithMenuItem:", performDimensionReportItem, dimensionReportItemEnabled, nullptr},
};

} // namespace

CanvasCommandSet dimensionReportCommands()
{
    return kDimensionReportCommands;
}

} // namespace velloran
