// Private to the whole-path operations: reading the on-path point of an element and writing
// elements back one at a time, shared by editing, welding, recognition and intersection.
#pragma once

#include "platform/BezierPath.h"

namespace velloran {

// The point of the nearest move-to before element `index` (the point a close-path at `index`
// leads back to); the zero point when there is none.
[[nodiscard]] inline Point pathEditSubpathStart(const BezierPath &path, Index index)
{
    for (Index k = std::min(index, path.elementCount()) - 1; k >= 0; --k) {
        if (path.elementAt(k) == PathElement::MoveTo)
            return path.elementPoints(k)[0];
    }
    return kZeroPoint;
}

// The end point of an element: its point for a move-to or line-to, the last point of a curve,
// the subpath start for a close-path; the zero point outside the path.
[[nodiscard]] inline Point pathEditEndPoint(const BezierPath &path, Index index)
{
    if (index < 0 || index >= path.elementCount())
        return kZeroPoint;
    const PathElement kind = path.elementAt(index);
    if (kind == PathElement::ClosePath)
        return pathEditSubpathStart(path, index);
    const std::span<const Point> points = path.elementPoints(index);
    return points[points.size() - 1];
}

// Appends an element as the platform builds it: a close-path brings its move-to back to the
// subpath start, which a following move-to then replaces.
inline void pathEditAppendElement(BezierPath &path, PathElement kind, const Point points[3])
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
inline void pathEditCopyElement(BezierPath &path, const BezierPath &source, Index index)
{
    Point points[3];
    const PathElement kind = source.elementAt(index, points);
    pathEditAppendElement(path, kind, points);
}

// A path with the stroke settings and winding rule of `path` and no elements.
[[nodiscard]] inline BezierPath pathEditEmptyCopy(const BezierPath &path)
{
    BezierPath copy = path;
    copy.removeAllPoints();
    return copy;
}

} // namespace velloran
