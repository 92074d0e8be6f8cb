/*
 * Decides whether a path can serve as an arrow outline, first by its element count and then by the
 * points of each element.
 */
#include "ui/palettes/arrows/ArrowShapeOutlines.h"

#include <cmath>

namespace velloran {

bool arrowShapeOutlineIsUsable(const BezierPath &outline)
{
    const Index count = outline.elementCount();
    // Tested before the loop, so a path over the limit is refused without reading its points.
    if (count < 2 || count > kArrowShapeOutlineMaxElements)
        return false;
    for (Index index = 0; index < count; ++index) {
        for (const Point &point : outline.elementPoints(index)) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                return false;
        }
    }
    return true;
}

} // namespace velloran
