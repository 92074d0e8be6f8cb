// The action tool chosen in the main tool palette, by the palette's numbers. Taken by the tool
// palette beside CanvasToolPalette and found with dynamic_cast; a palette without it counts as
// having the arrow chosen.
#pragma once

namespace velloran {

enum CanvasActionTool : int {
    kArrowActionTool = 0,
    kHandActionTool = 1,
    kRotateActionTool = 2,
    kTapeActionTool = 3,
    kKnifeActionTool = 4,
    kInsertActionTool = 5,
    kNodeEditActionTool = 6,
};

class CanvasActionToolRole {
public:
    [[nodiscard]] virtual int toolPalletTool() const = 0;
    // Selects the action tool in the palette.
    virtual void resetToolSelectionWithTool(int tool) = 0;

protected:
    ~CanvasActionToolRole() = default;
};

} // namespace velloran
