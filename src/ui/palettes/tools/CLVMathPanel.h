// The math palette ("Mathematical"): the function-curve shapes, tools 9202-9241 (9201 is none)
// in a 10 by 4 matrix. It serves no toolbar entry points; the toolbar's math menu mirrors its
// matrix. One shared instance, made on first use and kept for the process.
#pragma once

#include "ui/palettes/tools/TableToolPalette.h"

namespace velloran {

class CLVMathPanel : public TableToolPalette {
public:
    static constexpr int kFirstMathTool = 9202;
    static constexpr int kNoMathTool = 9201;

    static CLVMathPanel &sharedCLVMathPanel();
    // The shared palette exists, has made its window and shows it; never makes the palette.
    [[nodiscard]] static bool sharedPanelVisible();

    explicit CLVMathPanel(CLVPanelServices services = {});

    [[nodiscard]] int rowOfMathTool(int tool) const { return rowOfTool(tool); }
    [[nodiscard]] int columnOfMathTool(int tool) const { return columnOfTool(tool); }
    [[nodiscard]] int mathPaletteTool() const { return paletteTool(); }
    void setMathPaletteTool(int tool) { setPaletteTool(tool); }
    [[nodiscard]] CLVToolMatrix *toolButtonsFromMathController() const { return toolMatrix(); }
    void setMenuForMathWindowOpen(bool open) { setMenuForWindowOpen(open); }
};

} // namespace velloran
