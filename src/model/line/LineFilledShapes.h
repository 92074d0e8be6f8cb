// The pieces a straight stroke paints, as filled shapes: used by the line and by every kind that
// converts a straight stroke of its own.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "platform/BezierPath.h"

#include <optional>
#include <utility>
#include <vector>

namespace velloran {

class CLVDashPattern;
struct Color;

// A walk that would make more pieces than this makes none: the line stays as it is.
inline constexpr double kLineMaximumFilledPieces = 4999;

// The filled shape of one straight piece from a to b of the width, filled with the colour and
// without outline, appended to the list; nothing when the shape cannot be made.
void addFilledShapeForLineSegment(LineCap cap, const std::optional<Color> &fillColor, CLVGraphic::GraphicList &shapes,
                                  Point a, Point b, double width);
// The dashes of the pattern along a line of the length, as distances from its start, clipped to
// the line. An undashed pattern, or one with no lengths or a length below the drawing's minimum,
// gives the whole line, as the line is drawn; a walk of too many pieces gives none.
[[nodiscard]] std::vector<std::pair<double, double>> lineDashPieces(const CLVDashPattern &pattern, double length);

} // namespace velloran
