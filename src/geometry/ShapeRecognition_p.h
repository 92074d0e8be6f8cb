// Private to shape recognition: the small tests the recognisers share.
#pragma once

#include "geometry/PathQueries.h"
#include "platform/BezierPath.h"

#include <cmath>

namespace velloran {

inline bool shapeNear(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }
inline bool shapeNearPoint(Point a, Point b, double tolerance) { return pointDistance(a, b) < tolerance; }

// Element k of the path is of the kind.
inline bool shapeKind(const BezierPath &path, Index k, PathElement kind) { return path.elementAt(k) == kind; }

inline bool shapeAllKind(const BezierPath &path, Index first, Index last, PathElement kind)
{
    for (Index k = first; k <= last; ++k) {
        if (!shapeKind(path, k, kind))
            return false;
    }
    return true;
}

// After the last side, only the way back to the start may follow: close-paths, and lines or
// move-tos to within the tolerance of it. (Anything else would be an extra spike or subpath
// that the recognised shape would silently drop.)
inline bool shapeOnlyClosingTail(const BezierPath &path, Index first, double tolerance)
{
    const Point start = pointAtBezierIndex(path, 0);
    for (Index k = first; k < path.elementCount(); ++k) {
        const PathElement kind = path.elementAt(k);
        if (kind == PathElement::ClosePath)
            continue;
        if ((kind != PathElement::LineTo && kind != PathElement::MoveTo)
            || !shapeNearPoint(pointAtBezierIndex(path, k), start, tolerance))
            return false;
    }
    return true;
}

} // namespace velloran
