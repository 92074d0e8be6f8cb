// Private to the whole-path operations: writing elements back one at a time, as editing,
// welding and copying rebuild paths.
#pragma once

#include "platform/BezierPath.h"

namespace velloran {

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
