// The cursors the model names. The model builds no GUI object: it names the kind, through the
// view host, and the interface (src/ui/CursorLoader.h) makes the cursor from the kind's image.
#pragma once

#include <cstdint>

namespace velloran {

enum class CursorKind : std::uint8_t {
    // The creation cursor of graphics dragged out as a rectangle.
    Bounds,
    // The paint bucket of the abstract-fill selection tool.
    PaintBucket,
    // Shapes dragged out from their centre.
    CenterCreate,
    // Lines drawn out from their centre.
    LineCenterCreate,
    // Paths placed point by point.
    Tab,
    // Connectors, whose ends attach where they are placed.
    Connector,
    // The radial shapes, drawn out from their centre with a count of sides.
    NSides,
};

} // namespace velloran
