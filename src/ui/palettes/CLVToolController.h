// The base of the tool palettes: a palette window holding a matrix of tool buttons. The panel
// framework grows it with hold-on-use, tool tips and toolbar calls.
#pragma once

#include "ui/palettes/CLVWindowController.h"

namespace velloran {

class CLVToolMatrix;

class CLVToolController : public CLVWindowController {
public:
    using CLVWindowController::CLVWindowController;

    // The palette's matrix; none until the window is made.
    [[nodiscard]] virtual CLVToolMatrix *toolMatrix() const = 0;
    // Deselects every tool of the palette.
    void forceClearSelection();
    // Leaves a margin round the palette's contents.
    void padToolPanel();

    // The identifier of the tool at a matrix position; empty in the base.
    [[nodiscard]] virtual QString identifierActionToolAtRow(int row, int column) const;
};

} // namespace velloran
