// The default graphic of a path kind: a new graphic of the class whose path the builder writes
// into the frame (140 by 75 at the same origin when the width is 0), inset by half the line
// width when the line is drawn.
#pragma once

#include "model/path/CLVBezier.h"

#include <functional>

namespace velloran {

[[nodiscard]] std::shared_ptr<CLVGraphic> variantDefaultGraphic(
    const CLVGraphicClass &graphicClass, const Rect &bounds,
    const std::function<void(BezierPath &path, double x, double y, double w, double h)> &builder);

} // namespace velloran
