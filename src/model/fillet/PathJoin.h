// Unjoining a path at its pen jumps and closes into separate graphics, and marking its pen
// jumps with dashed join lines. Both answer new graphics made from the path (its style,
// arrows, dashes and other attributes) and leave the path as it was.
#pragma once

#include "model/graphic/CLVGraphic.h"

namespace velloran {

class CLVBezier;

// Two points closer than this are the same point for joining and unjoining.
inline constexpr double kPathJoinSamePoint = 0.002;

// More than one subpath: some element from index 2 to n - 3 of the drawn path is a move.
[[nodiscard]] bool pathCanUnjoin(CLVBezier &bezier);
// The drawn path cut at moves away from the current point, at closes and where it comes back
// to its piece's start; each piece of two elements or more becomes the graphic that fits it
// (a line, a square or rectangle, a circle or oval, a polyline path, or a curve). Classes not
// registered yet give no graphic for their pieces.
[[nodiscard]] CLVGraphic::GraphicList unjoinGraphicPath(CLVBezier &bezier);
// One dashed line per pen jump (a move away from the current point), in path order, drawn in
// the given colour three quarters as wide as the default line; empty below two elements or
// while lines are not registered.
[[nodiscard]] CLVGraphic::GraphicList joinLinesOfPath(CLVBezier &bezier, const std::optional<Color> &lineColor);

} // namespace velloran
