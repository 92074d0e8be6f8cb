// The measuring tape's search of a graphic that has no geometry of its own to offer: its
// bounding box. A corner or the centre is a plain point; near an edge the tape attaches across
// it and reads the edge's length. Paths and the shapes answer with their own outlines instead.
#include "model/graphic/CLVGraphic.h"

#include "foundation/PlaneGeometry.h"
#include "model/graphic/TapeFoundCodes.h"

#include <array>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

struct BoundsTapeHit {
    Point point;
    std::int64_t code = kTapeFoundPoint;
    // The edge's length for a hit across an edge.
    double edgeLength = 0;
};

// The nearest of the box's corners and its centre strictly within the radius.
std::optional<BoundsTapeHit> boundsTapeBoxPoint(const Rect &box, Point center, Point point, double radius)
{
    const std::array<Point, 5> candidates = {Point{box.minX(), box.minY()}, Point{box.maxX(), box.minY()},
                                             Point{box.maxX(), box.maxY()}, Point{box.minX(), box.maxY()}, center};
    std::optional<BoundsTapeHit> hit;
    double best = radius;
    for (Point candidate : candidates) {
        const double distance = distanceBetweenPoints(point, candidate);
        if (distance < best) {
            best = distance;
            hit = BoundsTapeHit{candidate, kTapeFoundPoint, 0};
        }
    }
    return hit;
}

// The point across the nearest edge strictly within the radius, for a pointer beside the edge's
// extent.
std::optional<BoundsTapeHit> boundsTapeEdge(const Rect &box, Point point, double radius)
{
    std::optional<BoundsTapeHit> hit;
    double best = radius;
    const bool besideHorizontal = point.x >= box.minX() && point.x <= box.maxX();
    const bool besideVertical = point.y >= box.minY() && point.y <= box.maxY();
    for (double y : {box.minY(), box.maxY()}) {
        const double distance = std::fabs(point.y - y);
        if (besideHorizontal && distance < best) {
            best = distance;
            hit = BoundsTapeHit{{point.x, y}, kTapeFoundHorizontalEdge, box.width()};
        }
    }
    for (double x : {box.minX(), box.maxX()}) {
        const double distance = std::fabs(point.x - x);
        if (besideVertical && distance < best) {
            best = distance;
            hit = BoundsTapeHit{{x, point.y}, kTapeFoundVerticalEdge, box.height()};
        }
    }
    return hit;
}

} // namespace

void CLVGraphic::callTapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                               std::uint64_t flags)
{
    if (!found || !(radius > 0) || !isFinitePoint(point))
        return;
    const Rect box = hiddenBounds();
    if (!isFinitePoint(box.origin) || !std::isfinite(box.width()) || !std::isfinite(box.height())
        || !rectContainsPoint(rectInset(box, -radius, -radius), point))
        return;
    const Point center = nativeCenterGraphic();
    std::optional<BoundsTapeHit> hit;
    if ((flags & kTapeCommandFlag) != 0) {
        hit = boundsTapeEdge(box, point, radius);
        if (!hit)
            hit = boundsTapeBoxPoint(box, center, point, radius);
    } else {
        hit = boundsTapeBoxPoint(box, center, point, radius);
        if (!hit)
            hit = boundsTapeEdge(box, point, radius);
    }
    if (!hit)
        return;
    *found = hit->code;
    if (!markInfo)
        return;
    markInfo->xPoint = hit->point.x;
    markInfo->yPoint = hit->point.y;
    if (hit->code != kTapeFoundPoint) {
        markInfo->width = hit->edgeLength;
        markInfo->height = 0;
    }
}

} // namespace velloran
