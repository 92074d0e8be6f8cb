/*
 * Clears the selection in a tool palette's matrix and sets the margin round the palette's
 * contents; both do nothing while the matrix, or the window or its layout, is missing.
 */
#include "ui/palettes/CLVToolController.h"

#include "ui/palettes/CLVToolMatrix.h"

#include <QLayout>
#include <QWidget>

namespace velloran {

namespace {

constexpr int kToolPanelPadding = 6;

} // namespace

void CLVToolController::forceClearSelection()
{
    if (CLVToolMatrix *matrix = toolMatrix())
        matrix->deselectAllCells();
}

void CLVToolController::padToolPanel()
{
    QWidget *panel = window();
    if (panel && panel->layout())
        panel->layout()->setContentsMargins(kToolPanelPadding, kToolPanelPadding, kToolPanelPadding, kToolPanelPadding);
}

QString CLVToolController::identifierActionToolAtRow(int, int) const
{
    return {};
}

} // namespace velloran
