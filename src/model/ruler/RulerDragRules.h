// Whether a drag that began in a ruler slides the scale's origin or pulls out a guide line,
// decided from the first movements. Points are in the ruler's own coordinates as the decision
// reads them: on the horizontal ruler y grows upward from its bottom edge, so the canvas lies
// below y = 0; on the vertical ruler the canvas lies beyond x = its thickness.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

enum class RulerAxis { Horizontal, Vertical };

// The thickness is the ruler's extent across its axis.
[[nodiscard]] bool rulerScaleDrag(RulerAxis axis, double thickness, Point start, Point current);
[[nodiscard]] bool rulerGuideDrag(RulerAxis axis, double thickness, Point start, Point current);

} // namespace velloran
