// What pasting a drawing's settings asks of its window beyond DocumentWindowParts: the ruler's
// style, the rulers and the attribute bar brought in line with the pages spec, the grid tied to
// the ruler's labels again, and the page setup and pages palettes shown the new settings.
//
// Implemented by the drawing window (src/ui/window/CLVDocumentWindow), found on the controller's
// window parts; a window without it takes the settings without those refreshes, and without a
// ruler no ruler style is copied or pasted.
#pragma once

namespace velloran {

class CanvasContext;
class CLVGridPair;
class CLVRulerStyle;

class DrawingSettingsWindow {
public:
    virtual ~DrawingSettingsWindow() = default;
    // None without a ruler.
    [[nodiscard]] virtual const CLVRulerStyle *windowRulerStyle() const = 0;
    // Installs the style on the ruler (the drawing keeps it to save); redraws nothing.
    virtual void setWindowRulerStyle(const CLVRulerStyle &style) = 0;
    virtual void setRulerOn() = 0;
    virtual void setAttributesBarOn() = 0;
    virtual void linkGrid() = 0;
    // Each palette resynchronises only while it shows.
    virtual void syncPageSetupPalette() = 0;
    virtual void syncPagesPalette() = 0;
};

// The canvas's window in that role, and its drawing's grid pair; none without them
// (DrawingSettingsAppliers.cpp).
[[nodiscard]] DrawingSettingsWindow *drawingSettingsWindow(const CanvasContext &context);
[[nodiscard]] CLVGridPair *drawingGridPair(const CanvasContext &context);

} // namespace velloran
