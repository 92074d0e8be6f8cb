// Attributes dropped on a graphic of the canvas: a pattern, a hatch, a colour (the fill), the
// settings of a dimension (onto a graphic that measures with one) or a brush (onto a path). The
// drop selects the graphic alone; the attribute is then applied by its own palette, pointed at
// the canvas's drawing, so that the undo step and the checks are the palette's. The palettes
// live above the canvas: CanvasAttributeDropsQt (src/ui/window/) implements this, and the window
// program hands it to its canvases (CanvasServices::attributeDrops). Without it such drops are
// refused.
#pragma once

#include <memory>

namespace velloran {

class CLVBrush;
class CLVDimensionAnnotation;
class CLVDocumentView;
class CLVHatch;
class CLVPattern;
struct Color;

class CanvasAttributeDropHost {
public:
    virtual ~CanvasAttributeDropHost() = default;

    // Each applies to the view's selection, as one undo step: "Drop Pattern", "Drop Hatch", the
    // style palette's own step for the fill colour, "Drop Dimension" (the dimension's settings
    // as Paste Dimension gives them, the graphic keeping its own text and range) and "Drop Brush"
    // (the brush as the brushes palette applies its own).
    virtual void applyDroppedPattern(CLVDocumentView &view, const std::shared_ptr<const CLVPattern> &pattern) = 0;
    virtual void applyDroppedHatch(CLVDocumentView &view, const std::shared_ptr<const CLVHatch> &hatch) = 0;
    virtual void applyDroppedFillColor(CLVDocumentView &view, const Color &color) = 0;
    virtual void applyDroppedDimension(CLVDocumentView &view, const std::shared_ptr<const CLVDimensionAnnotation> &dimension) = 0;
    virtual void applyDroppedBrush(CLVDocumentView &view, const std::shared_ptr<const CLVBrush> &brush) = 0;
};

} // namespace velloran
