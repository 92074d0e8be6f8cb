// The palettes' side of attributes dropped on a canvas graphic (canvas/clipboard/
// CanvasAttributeDrops.h): for the moment of the drop the owning palette inspects the canvas's
// drawing, whichever window is main, and applies the attribute as it applies its own edits.
// A hatch goes through the hatch palette, a fill colour through the style palette, a dimension's
// settings through the dimension palette as Paste Dimension applies them, a brush through the
// brushes palette (never the brush for new paths: the drop selected its path); a pattern
// is installed on each selected graphic that takes patterns with the palettes' shared undoable
// swap, until the pattern palette takes it over. Installed by WindowProgram
// (src/app/ProgramServices.cpp).
#pragma once

#include "canvas/clipboard/CanvasAttributeDrops.h"

namespace velloran {

class CanvasAttributeDropsQt : public CanvasAttributeDropHost {
public:
    void applyDroppedPattern(CLVDocumentView &view, const std::shared_ptr<const CLVPattern> &pattern) override;
    void applyDroppedHatch(CLVDocumentView &view, const std::shared_ptr<const CLVHatch> &hatch) override;
    void applyDroppedFillColor(CLVDocumentView &view, const Color &color) override;
    void applyDroppedDimension(CLVDocumentView &view, const std::shared_ptr<const CLVDimensionAnnotation> &dimension) override;
    void applyDroppedBrush(CLVDocumentView &view, const std::shared_ptr<const CLVBrush> &brush) override;
};

} // namespace velloran
