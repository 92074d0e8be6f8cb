// What the canvas asks of the tool palette: the creation tool chosen, if any, and clearing the
// choice. The tool palettes implement it; the window controller hands it to the canvas.
#pragma once

namespace velloran {

struct CLVGraphicClass;

// Posted by a tool palette, with itself as object, when the chosen tool changes.
inline constexpr char kSelectedToolDidChangeNotification[] = "SelectedToolDidChange";

class CanvasToolPalette {
public:
    virtual ~CanvasToolPalette() = default;

    // The class of the chosen creation tool; null while an action tool (the arrow) is chosen.
    [[nodiscard]] virtual const CLVGraphicClass *currentGraphicClass() const = 0;
    // Back to the arrow.
    virtual void clearAllToolSelections() = 0;
};

} // namespace velloran
