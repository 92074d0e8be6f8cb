// The offset of a graphic's outline: the face, on its left or right as it runs (on the canvas,
// whose y grows downward), of a polyline wall along the graphic's first subpath that is twice the
// distance thick, with butt ends (model/walls/CLVPathPath.h): the left offset runs from the
// path's start out to the face, along it with the wall's joins at every vertex and back in to the
// path's end; the right offset runs the same way from the end back to the start. A path with
// curves is flattened first. The offset route (ApiGraphicArrangeRoutes.cpp) makes Bezier graphics
// of these. Main thread only.
#pragma once

#include "platform/BezierPath.h"

#include <optional>

namespace velloran {

class CLVGraphic;

// None when the graphic has no outline, an outline of at most one element, a distance that is
// not above 0 or not finite, or no offset of at least two elements. The graphic is not changed.
[[nodiscard]] std::optional<BezierPath> apiOffsetBezierPathForGraphic(const CLVGraphic &graphic, bool left, double distance);

} // namespace velloran
