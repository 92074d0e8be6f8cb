// The measuring tape's search of a graphic that has no geometry of its own to offer, and of the
// rectangle: its bounding box, edge by edge in a fixed order (top, bottom, left, right, then the
// centre). A corner, an edge's midpoint or the centre is a plain point; near an edge the tape
// attaches across it and reads the edge's length. Command takes the edges before their points.
#include "model/graphic/CLVGraphic.h"

#include "foundation/PlaneGeometry.h"
#include "model/graphic/TapeFoundCodes.h"

#include <cmath>

namespace velloran {

void CLVGraphic::callTapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                               std::uint64_t flags)
{
    if (!found || !(radius > 0) || !isFinitePoint(point))
        return;
    const Rect box = hiddenBounds();
    if (!isFinitePoint(box.origin) || !std::isfinite(box.width()) || !std::isfinite(box.height())
        || !rectContainsPoint(rectInset(box, -radius, -radius), point))
        return;
    const bool command = (flags & kTapeCommandFlag) != 0;
    const double x = box.minX();
    const double y = box.minY();
    const double w = box.width();
    const double h = box.height();
    const auto within = [&](Point place) { return radius > distanceBetweenPoints(point, place); };
    const auto take = [&](Point place, std::int64_t code, double width, double height) {
        *found = code;
        if (!markInfo)
            return;
        markInfo->xPoint = place.x;
        markInfo->yPoint = place.y;
        if (code == kTapeFoundHorizontalEdge)
            markInfo->width = width;
        if (code == kTapeFoundVerticalEdge)
            markInfo->height = height;
    };
    // The top edge, then the bottom: its corners and midpoint before the edge itself, unless
    // Command asks for the edge. A point on an edge keeps its other coordinate.
    for (const double edgeY : {y, y + h}) {
        if (!(radius > std::fabs(edgeY - point.y)))
            continue;
        if (!command) {
            for (const Point place : {Point{x, edgeY}, Point{x + w / 2, edgeY}, Point{x + w, edgeY}}) {
                if (within(place)) {
                    take(place, kTapeFoundPoint, 0, 0);
                    return;
                }
            }
        }
        take({point.x, edgeY}, kTapeFoundHorizontalEdge, w, 0);
        return;
    }
    // The left edge, then the right: the midpoint before the edge.
    for (const double edgeX : {x, x + w}) {
        if (!(radius > std::fabs(edgeX - point.x)))
            continue;
        if (!command && within({edgeX, y + h / 2}))
            take({edgeX, y + h / 2}, kTapeFoundPoint, 0, 0);
        else
            take({edgeX, point.y}, kTapeFoundVerticalEdge, 0, h);
        return;
    }
    if (within({x + w / 2, y + h / 2}))
        take({x + w / 2, y + h / 2}, kTapeFoundPoint, 0, 0);
}

} // namespace velloran
