// What a text link being dragged out asks of the canvas: its events (drags, the release, a key
// that ends the drag), the graphics under a point, the canvas's extent and the visible part, and
// the handle size. The canvas implements it for one drag; tests script it.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphic;

struct TextLinkTrackingEvent {
    enum class Kind { Drag, MouseUp, KeyDown };
    Kind kind = Kind::Drag;
    // The canvas point (edges scrolled as the view does while dragging).
    Point point;
    // The first character of a key-down; 27 is Escape.
    char32_t character = 0;
};

class TextLinkCreationHost {
public:
    // Waits for the next drag, release or key-down; none when the drag can go on no longer.
    [[nodiscard]] virtual std::optional<TextLinkTrackingEvent> nextLinkTrackingEvent() = 0;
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
