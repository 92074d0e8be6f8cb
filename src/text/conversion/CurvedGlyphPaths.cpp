/*
 * Rebuilds a path element by element with its straight segments turned into cubic curves of the
 * same shape, while curves and closes are carried over.
 */
#include "text/conversion/CurvedGlyphPaths.h"

namespace velloran {

BezierPath individuaCurvedPathsFromPath(const BezierPath &path)
{
    BezierPath curved;
    // Set before the early return, so an empty path keeps its rule too.
    curved.setWindingRule(path.windingRule());
    const Index count = path.elementCount();
    if (count == 0)
        return curved;
    for (Index index = 0; index < count; ++index) {
        Point points[3];
        switch (path.elementAt(index, points)) {
        case PathElement::MoveTo:
            // A move that ends the path is the trailing move of a close: closePath makes its own.
            if (index + 1 < count)
                curved.moveTo(points[0]);
            break;
        case PathElement::LineTo: {
            const Point a = curved.currentPoint();
            const Point b = points[0];
            // Control points at one and two thirds keep the segment straight: from (0, 0) to (9,
            // 0) they are (3, 0) and (6, 0).
            curved.curveTo(b, {(2 * a.x + b.x) / 3, (2 * a.y + b.y) / 3}, {(a.x + 2 * b.x) / 3, (a.y + 2 * b.y) / 3});
            break;
        }
        case PathElement::CurveTo:
            curved.curveTo(points[2], points[0], points[1]);
            break;
        case PathElement::QuadraticCurveTo:
            curved.quadraticCurveTo(points[1], points[0]);
            break;
        case PathElement::ClosePath:
            curved.closePath();
            break;
        }
    }
    return curved;
}

} // namespace velloran
