// Private to the whole-path operations: reading and writing elements one at a time, as
// editing, welding, copying, the clean-ups and the segment lists walk and rebuild paths.
#pragma once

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

// Appends an element as the platform builds it: a close-path brings its move-to back to the
// subpath start, which a following move-to then replaces.
inline void pathAppendElement(BezierPath &path, PathElement kind, const Point points[3])
{
    switch (kind) {
    case PathElement::MoveTo:
        path.moveTo(points[0]);
        break;
    case PathElement::LineTo:
        path.lineTo(points[0]);
        break;
    case PathElement::CurveTo:
        path.curveTo(points[2], points[0], points[1]);
        break;
    case PathElement::QuadraticCurveTo:
        path.quadraticCurveTo(points[1], points[0]);
        break;
    case PathElement::ClosePath:
        path.closePath();
        break;
    }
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
