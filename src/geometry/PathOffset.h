// The path parallel to a path at a distance on its left or right side (as it runs, on the canvas
// whose y grows downward): its first subpath flattened, each segment moved out along its normal,
// neighbouring segments joined where their lines meet (bevelled where that point lies further
// than four distances from the corner). A closed subpath gives a closed parallel.
#pragma once

#include "platform/BezierPath.h"

#include <optional>

namespace velloran {

// None for a distance that is not positive and finite, or a path of fewer than two distinct points.
[[nodiscard]] std::optional<BezierPath> parallelPathOfPath(const BezierPath &path, double distance, bool left);

} // namespace velloran
