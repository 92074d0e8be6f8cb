// The tab markers of the text being edited in place: a strip along the top of the text's box
// with a marker for each tab stop. The text area draws them; the layer that joins the text
// system to the canvas installs this on the canvas, which cannot see the text area itself. The
// handles pass asks it about the graphic being edited, and only about that one.
#pragma once

namespace velloran {

class CLVGraphic;

class CanvasTabMarkers {
public:
    virtual ~CanvasTabMarkers() = default;

    // Whether the graphic is a text area that shows its tab markers.
    [[nodiscard]] virtual bool tabsOnScreen(const CLVGraphic &graphic) const = 0;
    // Draws the strip and the markers into the current graphics context.
    virtual void drawTabs(CLVGraphic &graphic) = 0;
};

} // namespace velloran
