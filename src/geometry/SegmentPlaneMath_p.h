// Private to the segment code: the vector arithmetic its inner loops use. Directions, angles
// and line crossings come from foundation/Angles.h and foundation/PlaneGeometry.h.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

[[nodiscard]] inline double segDot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
[[nodiscard]] inline double segCross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
[[nodiscard]] inline Point segMidpoint(Point a, Point b) { return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; }

} // namespace velloran
