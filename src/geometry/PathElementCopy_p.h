// Private to the whole-path operations: reading and writing elements one at a time, as
// editing, welding, copying, the clean-ups and the segment lists walk and rebuild paths.
#pragma once

#include "geometry/PathElementAppend.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

namespace velloran {

// The on-path point of a drawing element: the last of its points. A close-path has none, nor
// has an index outside the path: the zero point.
[[nodiscard]] inline Point pathElementOwnPoint(const BezierPath &path, Index index)
{
    const auto points = path.elementPoints(index);
    return points.empty() ? kZeroPoint : points.back();
}

// Element `index` of `source` appended to `path`.
inline void pathCopyElement(BezierPath &path, const BezierPath &source, Index index)
{
    Point points[3];
    const PathElement kind = source.elementAt(index, points);
    pathAppendElement(path, kind, points);
}

// A path with the stroke settings and winding rule of `path` and no elements.
[[nodiscard]] inline BezierPath pathEmptyCopy(const BezierPath &path)
{
    BezierPath copy = path;
    copy.removeAllPoints();
    return copy;
}

} // namespace velloran
