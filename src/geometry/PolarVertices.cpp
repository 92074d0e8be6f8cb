/*
 * Describes a path in polar coordinates about a centre and finds or adds vertices where rays from
 * that centre cross it. Each ray is a two-point path handed to a PathLineSearch, which reports the
 * crossed segment and holds the crossing point and its fraction. Those values must be read before
 * the same search is used again. Inserting vertices rebuilds the path with the crossed element
 * split, while the radius functions only measure the distance to the crossing.
 */
#include "geometry/PolarVertices.h"

#include "geometry/CLVBezSegment.h"
#include "geometry/PathElementCopy_p.h"
#include "geometry/PolarVerticesLineSearch.h"
#include "platform/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

std::vector<CLVPolar> polarVerticesCollect(const BezierPath &path, Point center, bool withControls)
{
    std::vector<CLVPolar> polars;
    polars.reserve(static_cast<std::size_t>(path.elementCount()));
    for (Index i = 0; i < path.elementCount(); ++i) {
        const std::span<const Point> points = path.elementPoints(i);
        // Elements without points give no entry, so the result can be shorter than the path and
        // its indexes need not match the element indexes.
        if (points.empty())
            continue;
        if (withControls) {
            for (const Point p : points)
                polars.push_back(CLVPolar::polarWithPoint(p, center));
        } else {
            // The last point of an element is where it ends; the ones before it are controls.
            polars.push_back(CLVPolar::polarWithPoint(points.back(), center));
        }
    }
    return polars;
}

// How far the rays reach: twice the larger side of the bounds, past any point of the path from
// a centre inside them.
double polarVerticesRayLength(const BezierPath &path)
{
    const Rect bounds = path.bounds();
    // For bounds of 30 by 40 the ray is 80 long, while the diagonal, the longest distance inside
    // them, is 50.
    return 2.0 * std::max(bounds.width(), bounds.height());
}

BezierPath polarVerticesRay(Point from, double angle, double length)
{
    BezierPath ray;
    ray.moveTo(from);
    // The angle is in radians, as std::cos and std::sin expect.
    ray.lineTo({from.x + length * std::cos(angle), from.y + length * std::sin(angle)});
    return ray;
}

// Appends element `index` split at the crossing: a curve as its lead and tail pieces, anything
// else as a line to the crossing and on to the element's end (a closing line closes again).
void polarVerticesAppendSplit(BezierPath &result, const BezierPath &path, Index index, Point crossing, double u)
{
    const PathElement kind = path.elementAt(index);
    const std::span<const Point> points = path.elementPoints(index);
    // Segment index - 1 leads to element `index`, so `index` must be at least 1;
    // addVertexWithIntersect passes the crossed segment plus one.
    CLVBezSegment segment(path, index - 1);
    // A curve element whose segment is not curved goes on to the line branch below and is written
    // as two lines.
    if ((kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo) && segment.segValid()
        && segment.curved()) {
        for (const CLVBezSegmentPtr &piece : segment.divideAtFraction(u)) {
            if (kind == PathElement::CurveTo)
                result.curveTo(piece->end(), piece->control1(), piece->control2());
            else
                result.quadraticCurveTo(piece->end(), piece->control1());
        }
        return;
    }
    result.lineTo(crossing);
    // For a closing side from (0,4) to (0,0) crossed at (0,1), the line ends at (0,1) and the new
    // close-path draws the rest.
    if (kind == PathElement::ClosePath)
        result.closePath();
    else
        result.lineTo(points.empty() ? segment.end() : points.back());
}

} // namespace

std::vector<CLVPolar> polarCoordinateVerticesWithCenter(const BezierPath &path, Point center)
{
    return polarVerticesCollect(path, center, false);
}

std::vector<CLVPolar> polarCoordinateVerticesAndControlsWithCenter(const BezierPath &path, Point center)
{
    return polarVerticesCollect(path, center, true);
}

Point pointAtAngle(const BezierPath &path, double angle, Point point)
{
    if (path.isEmpty())
        return point;
    PathLineSearch search;
    search.setIntersectLine(polarVerticesRay(point, angle, polarVerticesRayLength(path)));
    // A ray that meets nothing answers the starting point itself, the same as an empty path does.
    return search.segmentIntersectWithPath(path) == kNotFound ? point : search.intersection();
}

BezierPath addVertexWithIntersect(const BezierPath &path, PathLineSearch &search)
{
    const Index count = path.elementCount();
    const Index crossed = search.segmentIntersectWithPath(path);
    if (crossed == kNotFound || count <= 1)
        return path;
    BezierPath result = pathEmptyCopy(path);
    for (Index i = 0; i < count; ++i) {
        // Segment `crossed` ends at element crossed + 1, so that element is split and the others
        // are copied as they are. One call adds a vertex at one crossing only.
        if (i == crossed + 1)
            polarVerticesAppendSplit(result, path, i, search.intersection(), search.uCut());
        else
            pathCopyElement(result, path, i);
    }
    return result;
}

BezierPath insertVerticesAtAngles(const BezierPath &path, std::span<const CLVPolar> polars, Point center)
{
    if (path.isEmpty())
        return path;
    const double length = polarVerticesRayLength(path);
    PathLineSearch search;
    BezierPath result = path;
    for (const CLVPolar &polar : polars) {
        search.clearIntersect();
        search.setIntersectLine(polarVerticesRay(center, polar.angleRdn(), length));
        // Each ray searches the result of the one before, so segment indexes always belong to the
        // path being split. The ray length can stay fixed because new vertices lie on the outline.
        result = addVertexWithIntersect(result, search);
    }
    return result;
}

void computeRAtAngles(const BezierPath &path, std::span<CLVPolar> polars, Point center)
{
    for (CLVPolar &polar : polars) {
        const Point p = pointAtAngle(path, polar.angleRdn(), center);
        // The angle stays as it was and only the radius changes. A ray without a crossing gets
        // radius 0, since pointAtAngle then answers the centre.
        polar.setRPolar(std::hypot(p.x - center.x, p.y - center.y));
    }
}

BezierPath normalizeAndCenter(const BezierPath &path)
{
    if (path.isEmpty())
        return path;
    const Rect bounds = path.bounds();
    const double side = std::max(bounds.width(), bounds.height());
    // A path with almost no extent keeps its size, which avoids dividing by zero, but is still
    // centred.
    const double scale = side <= kNormalizeMinSide ? 1.0 : 1.0 / side;
    AffineTransform transform = AffineTransform::scaling(scale, scale);
    // The shift is in the path's own units, so it has to act on the points before the scale.
    // Bounds of 40 by 20 centred at (30,30) become -0.5 to 0.5 across and -0.25 to 0.25 in height,
    // with the proportions kept.
    transform.translate(-bounds.midX(), -bounds.midY());
    return path.transformed(transform);
}

} // namespace velloran
