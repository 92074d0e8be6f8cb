// Private to the path room: appending one element to a path as the platform builds it (a close
// brings its move-to back to the subpath start, which a following move-to replaces), for the
// operations that rebuild a path element by element.
#pragma once

#include "platform/BezierPath.h"

#include <span>

namespace velloran {

inline void pathRoomAppendElement(BezierPath &path, PathElement kind, std::span<const Point> points)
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
