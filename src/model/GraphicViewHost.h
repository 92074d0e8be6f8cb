// What a graphic asks of the canvas view that shows it. The canvas implements this; the model
// only calls it, in document coordinates, and never holds a widget.
#pragma once

#include "model/CLVNode.h"
#include "platform/Geometry.h"

#include <memory>
#include <span>

namespace velloran {

class CLVGraphic;

class GraphicViewHost {
public:
    virtual ~GraphicViewHost() = default;

    // Marks the graphic's drawn area, and that of its connected graphics, for repainting.
    virtual void invalidateGraphic(CLVGraphic &graphic) = 0;
    // Marks a rectangle of the drawing for repainting.
    virtual void setNeedsDisplayInRect(const Rect &rect) = 0;
    // Whether any part of the rectangle lies in the visible part of the drawing.
    [[nodiscard]] virtual bool rectVisible(const Rect &rect) const = 0;
    // The analysis of on-screen graphics (snapping targets, crossovers, flowing text) is stale.
    virtual void queueUpdateOnScreenGraphics() = 0;
    // Nothing selected while a graphic is being created, or exactly one selected graphic that
    // asks for ruler marks.
    [[nodiscard]] virtual bool shouldCheckRuler() const = 0;
    [[nodiscard]] virtual std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const = 0;
    // The text graphics on screen whose text flows around other graphics.
    [[nodiscard]] virtual std::span<const std::shared_ptr<CLVGraphic>> onScreenFlowAroundText() = 0;
    // The knobs selected by node editing; empty when none is.
    [[nodiscard]] virtual std::span<const CLVNode> selectedNodes() const = 0;
};

} // namespace velloran
