// The measuring tape drawn while the user measures by dragging with the tape tool, and the
// window's tape view that shows it. The grids and measuring subsystem implements both; the canvas
// makes one tape per drag through the factory that subsystem installs, and destroying the tape
// takes it off the tape view.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace velloran {

class CanvasMeasuringTape {
public:
    virtual ~CanvasMeasuringTape() = default;

    // Builds the tape's picture; the start is the document tape's cursor point, loaded with that
    // tape's cursor window and view.
    virtual void buildMeasuringTapeImage() = 0;
    virtual void setStartTape(Point point) = 0;
    virtual void loadStartWithCursor() = 0;
    virtual void setEndTape(Point point) = 0;
    [[nodiscard]] virtual Point startTape() const = 0;
    // The area the tape covers in the view.
    [[nodiscard]] virtual Rect graphicViewBounds() const = 0;
    // The tape view follows the pointer (in view coordinates) with the flags.
    virtual void setTapeViewMousePoint(Point point, std::uint64_t modifierFlags) = 0;
    virtual void hideStatsCursorWindow() = 0;
    virtual void updateStatsCursorWindowWithModifierFlags(std::uint64_t modifierFlags) = 0;
};

// Makes the tape for a drag and shows it on the tape view; none without a tape view.
using CanvasMeasuringTapeFactory = std::function<std::unique_ptr<CanvasMeasuringTape>()>;

} // namespace velloran
