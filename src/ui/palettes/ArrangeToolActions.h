// The arrange tools a library carries (canvas/clipboard/ArrangeToolDrops.h), run as the main
// menu's arrange commands they stand for (ArrangeToolMenuNames.h gives each tag its item): a tool
// is enabled where its menu item would be, for the dropped-on canvas's own commands, and it runs
// as that canvas's command, so its undo step is the command's own: the menu and the commands of
// the canvas's window (WindowContext). Installed by WindowProgram (src/app/ProgramServices.cpp).
#pragma once

#include "canvas/clipboard/ArrangeToolDrops.h"

class QAction;

namespace velloran {

class ArrangeToolActions final : public CanvasArrangeTools {
public:
    [[nodiscard]] bool arrangeToolEnableWithTag(int tag, CanvasContext &canvas) override;
    // With the graphics selected for the moment of the check; the selection is put back.
    [[nodiscard]] bool arrangeToolEnableWithTag(int tag, CanvasContext &canvas, const GraphicList &graphics) override;
    void dropArrangeToolActionWithTag(int tag, CanvasContext &canvas, Point point) override;
};

} // namespace velloran
