// Appending one element to a path as the platform builds it: a close-path brings its move-to
// back to the subpath start, which a following move-to then replaces. For every operation that
// rebuilds a path element by element.
#pragma once

#include "platform/BezierPath.h"

#include <span>

namespace velloran {

// points holds the element's points in the order elementAt and elementPoints answer them.
inline void pathAppendElement(BezierPath &path, PathElement kind, std::span<const Point> points)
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

} // namespace velloran
