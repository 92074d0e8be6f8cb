// The length of a whole path, measured along its curves.
#pragma once

#include "platform/BezierPath.h"

namespace velloran {

// The arc length of every drawn segment plus the closing lines of closed subpaths; jumps
// between subpaths do not count. 0 for a path of fewer than 2 elements; segments with
// coordinates that are not finite add nothing.
[[nodiscard]] double lengthBezier(const BezierPath &path);

} // namespace velloran
