// The nine snapping points of a box-shaped graphic, by index: 0 (and any index above 8) the
// centre, 1 top centre, 2 right centre, 3 bottom centre, 4 left centre, 5 top left, 6 bottom
// left, 7 top right, 8 bottom right (top is the smaller y). Rectangles and images snap to these.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

namespace velloran {

[[nodiscard]] inline Point rectSnappingPointAtIndex(const Rect &r, Index index)
{
    switch (index) {
    case 1:
        return {r.midX(), r.minY()};
    case 2:
        return {r.maxX(), r.midY()};
    case 3:
        return {r.midX(), r.maxY()};
    case 4:
        return {r.minX(), r.midY()};
    case 5:
        return {r.minX(), r.minY()};
    case 6:
        return {r.minX(), r.maxY()};
    case 7:
        return {r.maxX(), r.minY()};
    case 8:
        return {r.maxX(), r.maxY()};
    default:
        return r.center();
    }
}

} // namespace velloran
