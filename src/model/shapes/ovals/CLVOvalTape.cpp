// What an oval offers the measuring tape. Its box points come before its outline, so that a tape
// near the middle of an edge attaches there rather than to a nearby point of the curve; with
// Command the curve comes first.
#include "model/shapes/ovals/CLVOval.h"

#include "foundation/PlaneGeometry.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/path/snapping/PathTapeSearch.h"

#include <array>

namespace velloran {

namespace {

// The other code of a point on a curve with its direction, which also ends the search.
constexpr std::int64_t kOvalTapeFoundOnCurveAlt = 99331;

} // namespace

void CLVOval::tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                        std::uint64_t flags)
{
    if (!found)
        return;
    const Rect box = hiddenBounds();
    if (!rectContainsPoint(rectInset(box, -radius, -radius), point))
        return;
    const std::int64_t before = *found;
    Point foundPoint = point;
    if ((flags & kTapeCommandFlag) != 0)
        bezPathTapePoint(&foundPoint, markInfo, radius, found, flags);
    if (*found != kTapeFoundCurve && *found != kOvalTapeFoundOnCurveAlt) {
        const std::array<Point, 5> boxPoints = {Point{box.minX() + box.width() / 2, box.minY()},
                                                Point{box.maxX(), box.minY() + box.height() / 2},
                                                Point{box.minX() + box.width() / 2, box.maxY()},
                                                Point{box.minX(), box.minY() + box.height() / 2}, box.center()};
        bool near = false;
        for (Point candidate : boxPoints) {
            if (distanceBetweenPoints(point, candidate) < radius) {
                foundPoint = candidate;
                *found = kTapeFoundPoint;
                near = true;
                break;
            }
        }
        if (!near && *found != kTapeFoundPoint)
            bezPathTapePoint(&foundPoint, markInfo, radius, found, flags);
    }
    if (*found != before && markInfo) {
        markInfo->xPoint = foundPoint.x;
        markInfo->yPoint = foundPoint.y;
    }
}

void CLVOval::bezPathTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                               std::uint64_t)
{
    if (!point || !rectContainsPoint(rectInset(hiddenBounds(), -radius, -radius), *point))
        return;
    outlineTapePoint(path(), point, markInfo, radius, found);
}

} // namespace velloran
