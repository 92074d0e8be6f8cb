// Stroking a straight line dash by dash: each dash is a stroke of its own, so that a straight
// line's dashes (and a hatch line's) begin where the pattern says, whatever the drawing target
// does with dashed pens. Straight lines and hatch lines use it.
#pragma once

#include "platform/Geometry.h"

#include <functional>

namespace velloran {

class BezierPath;
class CLVDashPattern;

// Where a walk's strokes go: the current drawing context, or a recorder in tests.
using PathStroke = std::function<void(const BezierPath &)>;
// Strokes into the current drawing context; nothing without one.
[[nodiscard]] PathStroke strokeInCurrentContext();

// Dashes shorter than this make the line solid.
inline constexpr double kDashedLineMinimumLength = 0.002;
// A line that would take more dashes than this is stroked once with the pattern on the pen,
// which looks the same and keeps a huge phase or very short dashes from taking minutes.
inline constexpr double kDashedLineMaximumDashes = 100000;

// Strokes the line from start to end (distances measured along the angle's direction) with the
// pattern, beginning the walk before the start by the total plus the path's current dash phase.
// The path carries the stroke settings; its points are replaced and its dash cleared. A pattern
// of fewer than two lengths, or with a length below kDashedLineMinimumLength, strokes the line
// once as the path's own dash says.
void strokeDashedLine(const CLVDashPattern &pattern, BezierPath &path, Point start, Point end, double angle,
                      const PathStroke &stroke);
void strokeDashedLine(const CLVDashPattern &pattern, BezierPath &path, Point start, Point end, double angle);

} // namespace velloran
