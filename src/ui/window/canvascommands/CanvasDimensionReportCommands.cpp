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

#include <QAction>

#include <algorithm>

namespace velloran {

namespace {

void performDimensionReportItem(CLVDocumentView &, QObject *sender)
{
    const auto *item = qobject_cast<const QAction *>(sender);
    if (!item)
        return;
    CLVDimensionPanel::sharedPanelController().changeDimensionReportWithMenuItem(menuItemTitle(item));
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
