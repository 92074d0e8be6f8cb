#include "api/ApiOffsetPath.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/PathElementAppend.h"
#include "model/graphic/CLVGraphic.h"
#include "model/walls/CLVPathPath.h"

#include <cmath>
#include <vector>

namespace velloran {

namespace {

// How far a flattened curve's point may lie off the line through its neighbours and still be
// dropped as a point on a straight run.
constexpr double kOffsetCollinearTolerance = 1e-9;

// The first subpath as it is.
BezierPath offsetFirstSubpath(const BezierPath &source)
{
    BezierPath first;
    for (Index i = 0; i < source.elementCount(); ++i) {
        const PathElement kind = source.elementAt(i);
        if (kind == PathElement::MoveTo && !first.isEmpty())
            break;
        pathAppendElement(first, kind, source.elementPoints(i));
        if (kind == PathElement::ClosePath)
            break;
    }
    return first;
}

// A polyline without the points that lie on a straight run between its neighbours (a straight
// line drawn as a curve flattens into many), so that a wall along it turns only at its corners.
BezierPath offsetCornersOf(const BezierPath &polyline)
{
    std::vector<Point> points;
    bool closed = false;
    for (Index i = 0; i < polyline.elementCount(); ++i) {
        if (polyline.elementAt(i) == PathElement::ClosePath) {
            closed = true;
            break;
        }
        const std::span<const Point> element = polyline.elementPoints(i);
        if (!element.empty())
            points.push_back(element.back());
    }
    std::vector<Point> corners;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!corners.empty() && i + 1 < points.size()) {
            const Point a = corners.back();
            const Point b = points[i];
            const Point c = points[i + 1];
            const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            const double along = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
            if (std::abs(cross) <= kOffsetCollinearTolerance * distanceBetweenPoints(a, c) && along > 0)
                continue;
        }
        corners.push_back(points[i]);
    }
    BezierPath corner;
    for (const Point &p : corners) {
        if (corner.isEmpty())
            corner.moveTo(p);
        else
            corner.lineTo(p);
    }
    if (closed && !corner.isEmpty())
        corner.closePath();
    return corner;
}

} // namespace

std::optional<BezierPath> apiOffsetBezierPathForGraphic(const CLVGraphic &graphic, bool left, double distance)
{
    const std::optional<BezierPath> source = graphic.bezPath();
    if (!source || source->elementCount() <= 1 || !(distance > 0) || !std::isfinite(distance))
        return std::nullopt;
    // A wall along the path, twice the distance thick, with square-cut ends: its face on the
    // chosen side is the offset. The wall's vertices are the ends of the path's elements, so a
    // curve is given to it flattened. Only the first subpath is offset.
    const std::shared_ptr<CLVPathPath> wall = CLVPathPath::wallWithZone(source->bounds());
    CLVWallSpec spec;
    spec.setWallThickness(2 * distance);
    spec.setStartLeftWallCornerShape(kWallCornerButt);
    spec.setEndLeftWallCornerShape(kWallCornerButt);
    spec.setStartRightWallCornerShape(kWallCornerButt);
    spec.setEndRightWallCornerShape(kWallCornerButt);
    spec.setAutoMate(false);
    wall->setBezPath(source->hasCurves() ? offsetCornersOf(offsetFirstSubpath(source->flattened()))
                                         : offsetFirstSubpath(*source));
    wall->setWallSpec(spec);
    BezierPath offset;
    if (left)
        wall->loadLeftWallPath(offset);
    else
        wall->loadRightWallPath(offset);
    if (offset.elementCount() < 2)
        return std::nullopt;
    return offset;
}

} // namespace velloran
