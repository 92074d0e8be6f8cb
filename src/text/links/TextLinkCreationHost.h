// What a text link being dragged out asks of the canvas: the graphics under a point, the canvas's
// extent and the visible part, and the handle size. The canvas implements it for one drag; tests
// give their own.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

class TextLinkCreationHost {
public:
    // Front to back, as the canvas hit-tests them.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> graphicsUnderPoint(Point point) = 0;
    // The canvas view's bounds, and the part of them on screen.
    [[nodiscard]] virtual Rect canvasBounds() const = 0;
    [[nodiscard]] virtual Rect documentVisibleRect() const = 0;
    [[nodiscard]] virtual double graphicHalfHandleWidth() const = 0;
    // The layer's index in the document's layer list (lower is further in front).
    [[nodiscard]] virtual Index layerIndexOfGraphic(const CLVGraphic &graphic) const = 0;

protected:
    ~TextLinkCreationHost() = default;
};

} // namespace velloran
