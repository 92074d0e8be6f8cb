// One event of a pick palette's tracking loop: a press, release, drag or move of the mouse, at a
// point of the palette view in its own coordinates (y grows upwards), with the click count of a
// press. The palette's popup window makes them from Qt's mouse events; tests script them.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

enum class PickPaletteEventType { LeftMouseDown, LeftMouseUp, LeftMouseDragged, MouseMoved };

struct PickPaletteEvent {
    PickPaletteEventType type = PickPaletteEventType::MouseMoved;
    Point location;
    int clickCount = 0;
};

} // namespace velloran
