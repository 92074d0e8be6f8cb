// Small path fixtures shared by the path, shape and knife tests: a polyline from its points and a
// path graphic of any kind holding a given outline.
#pragma once

#include "platform/BezierPath.h"

#include <initializer_list>
#include <memory>

namespace velloran::test {

inline BezierPath polylinePath(std::initializer_list<Point> points, bool closed = false)
{
    BezierPath path;
    for (const Point p : points) {
        if (path.isEmpty())
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    if (closed)
        path.closePath();
    return path;
}

// A new graphic of the path kind with the outline and its bounds made afresh.
template <typename Kind>
std::shared_ptr<Kind> pathGraphicWith(const BezierPath &path)
{
    auto graphic = std::make_shared<Kind>();
    graphic->setBezPath(path);
    graphic->invalidateBounds();
    return graphic;
}

} // namespace velloran::test
