// The outline of a path's stroke as a path of its own: what the line would cover, ready to be
// filled. It stands in for the platform's stroke-copy call, on Qt's path stroker.
//
// The miter limit is the design's: the miter length (from the inner to the outer tip of a join)
// divided by the line width; beyond it the join is bevelled. Qt's SVG miter join takes its limit
// in the same measure (its plain miter join would clip the tip at a distance from the join point
// instead); the stroking tests settle this with a sharp corner on both sides of a limit.
//
// The outline overlaps itself where the stroke does (joins, loops): fill it with the non-zero
// rule, which the answered path carries.
#pragma once

#include "platform/BezierPath.h"

namespace velloran {

struct PathStrokeSettings {
    double lineWidth = 1;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
    double miterLimit = 10;
};

// Empty for an empty path or a width that is not a positive finite number.
[[nodiscard]] BezierPath strokedOutlineOfPath(const BezierPath &path, const PathStrokeSettings &settings);

} // namespace velloran
