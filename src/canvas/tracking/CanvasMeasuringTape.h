// The measuring tape drawn while the user measures by dragging with the tape tool. The window's
// tape view (CanvasTapeView::makeMeasuringTape) makes one tape per drag and draws it; destroying
// the tape takes it off the tape view.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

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

} // namespace velloran
