// What the canvas's freehand tools ask of the main tool palette beyond its chosen tool: keeping
// the tool after use (as a double click on it does), so that silhouette strokes follow one
// another. The tool palette takes this role beside CanvasToolPalette; the canvas view's freehand
// side (CanvasViewCreationHost) finds it with dynamic_cast. A palette without it drops the tool
// after each stroke.
#pragma once

namespace velloran {

class CanvasToolHoldRole {
public:
    [[nodiscard]] virtual bool holdButtonOnUse() const = 0;
    virtual void setHoldButtonOnUse(bool hold) = 0;
    // Treats the chosen tool as double-clicked.
    virtual void externalDoubleClick() = 0;

protected:
    ~CanvasToolHoldRole() = default;
};

} // namespace velloran
