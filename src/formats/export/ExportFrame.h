// The bounds an export frames a graphic by: what it draws (its visible bounds), but for texts
// read from a CAD drawing, which frame by their capitals and descenders as CAD programs take a
// drawing's extents, and for groups, which frame by what their members draw, through the
// transforms that place them (a turned insert by its turned lines, not by its turned box).
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CLVGraphic;

[[nodiscard]] Rect exportFrameBounds(CLVGraphic &graphic);

} // namespace velloran
