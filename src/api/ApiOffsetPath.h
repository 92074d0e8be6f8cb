// The offset of a graphic's outline: the path at a distance beside it, on its left or right as
// it runs (on the canvas, whose y grows downward), with square-cut ends. The offset route
// (ApiGraphicArrangeRoutes.cpp) makes Bezier graphics of these. Main thread only.
#pragma once

#include "platform/BezierPath.h"

#include <optional>

namespace velloran {

class CLVGraphic;

// None when the graphic has no outline, an outline of at most one element, a distance that is
// not above 0, or no offset of at least two elements. The graphic is not changed.
[[nodiscard]] std::optional<BezierPath> apiOffsetBezierPathForGraphic(const CLVGraphic &graphic, bool left, double distance);

} // namespace velloran
