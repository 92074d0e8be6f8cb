// What outside callers that hold only the document (the automation interface) ask the canvas when
// they run its structural commands on graphics they name: put the graphics into the selection,
// run the same group, ungroup, combine or flip command the menus run, and read the selection
// back. The canvas's model roles (CanvasModelRoles, src/canvas/roles) implement it; a caller
// asks the document controller's canvasStructure() for it. A drawing without a canvas has none,
// and its structural commands cannot run.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

class CanvasStructureRole {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // Ends in-place text editing, then clears the selection and selects the graphics, registering
    // no undo for the selection.
    virtual void structureSelectOnly(const GraphicList &graphics) = 0;
    // The selection in the canvas's order.
    [[nodiscard]] virtual GraphicList structureOrderedSelection() const = 0;
    // The menu commands on the selection; each registers its undo inside the caller's group.
    virtual void structureGroup() = 0;
    virtual void structureUngroup() = 0;
    // Whether the two selected shapes can be combined (union, intersection) or cut (difference).
    [[nodiscard]] virtual bool structureCanCombine(bool difference) const = 0;
    virtual void structureCombine(bool keepInsideA, bool keepInsideB) = 0;
    // Flips the selection (1 horizontal, 2 vertical, 5 mirror); a graphic that cannot flip in
    // place is replaced by a flipped one, which keeps the original's UUID.
    virtual void structureFlip(int flipSpec) = 0;

protected:
    ~CanvasStructureRole() = default;
};

} // namespace velloran
