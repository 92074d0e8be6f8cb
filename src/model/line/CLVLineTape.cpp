// What a line offers the measuring tape: its ends and the points on it, with the line's vector
// as the direction, and while it is edited the line itself as a vector (length and angle).
#include "model/line/CLVLine.h"

#include "geometry/PathQueries.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/path/snapping/PathTapeSearch.h"

namespace velloran {

void CLVLine::tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                        std::uint64_t flags)
{
    if (!found || !rectContainsPoint(rectInset(hiddenBounds(), -radius, -radius), point))
        return;
    Point start, end;
    if (!loadLinePoints(&start, &end))
        return;
    Point foundPoint = point;
    const std::int64_t before = *found;
    straightTapePoint(start, end, &foundPoint, markInfo, radius, found, flags);
    if (*found != before && markInfo) {
        markInfo->xPoint = foundPoint.x;
        markInfo->yPoint = foundPoint.y;
    }
}

std::int64_t CLVLine::prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo)
{
    const BezierPath &line = path();
    if (line.elementCount() < 2)
        return CLVPath::prepareEditingCursorTapePoint(point, markInfo);
    if (markInfo) {
        *markInfo = {};
        const Point vector = pointAtBezierIndex(line, 1) - pointAtBezierIndex(line, 0);
        markInfo->width = vector.x;
        markInfo->height = vector.y;
    }
    return kTapeFoundStraightSegment;
}

} // namespace velloran
