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

#include <vector>

namespace velloran {

struct PathStrokeSettings {
    double lineWidth = 1;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
    double miterLimit = 10;
    // The dashes of the line in user space (an odd count meaning what it does on the platform:
    // the lengths alternate their role on each repetition), from `dashPhase` along the path;
    // empty for a solid line. A pattern of a length, or of lengths, that cannot dash (none above
    // 0, one below 0 or not finite), or that would repeat more than kMaxStrokeDashRepetitions
    // times along the path, strokes solid, as the drawing context does.
    std::vector<double> dash = {};
    double dashPhase = 0;
};

inline constexpr double kMaxStrokeDashRepetitions = 100000;

// Empty for an empty path or a width that is not a positive finite number.
[[nodiscard]] BezierPath strokedOutlineOfPath(const BezierPath &path, const PathStrokeSettings &settings);

} // namespace velloran
