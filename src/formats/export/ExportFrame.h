// The bounds an export frames a graphic by: what it draws (its visible bounds), but for texts
// read from a CAD drawing, which frame by their capitals and descenders as CAD programs take a
// drawing's extents, and the groups holding them (through their transforms).
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CLVGraphic;

[[nodiscard]] Rect exportFrameBounds(CLVGraphic &graphic);

} // namespace velloran
