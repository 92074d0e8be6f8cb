// The tab markers of text areas, as the canvas draws them for the text being edited: the
// area's own strip and markers, turned with the area's text.
#pragma once

#include "canvas/drawing/CanvasTabMarkers.h"

namespace velloran {

class TextAreaTabMarkers final : public CanvasTabMarkers {
public:
    // A text area whose tabs-on-screen switch is on; no other graphic shows markers.
    [[nodiscard]] bool tabsOnScreen(const CLVGraphic &graphic) const override;
    void drawTabs(CLVGraphic &graphic) override;
};

} // namespace velloran
