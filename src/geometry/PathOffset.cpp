/*
 * Builds a parallel outline in stages: flatten the path, collect the distinct points of its first
 * subpath, drop those on straight runs, shift each remaining side along its normal, and join
 * neighbouring sides. The later stages count on the earlier clean-up, since a side of zero length
 * has no normal. Closed and open paths share the loop over inner corners and differ in how the
 * outline starts and ends.
 */
#include "geometry/PathOffset.h"

#include <cmath>
#include <vector>

namespace velloran {

namespace {

// Corners sharper than this let the miter run at most this many distances from the vertex.
constexpr double kPathOffsetMiterLimit = 4;
constexpr double kPathOffsetSamePoint = 1e-9;

struct PathOffsetSegment {
    Point from;
    Point to;
};

// Where the lines through the two segments meet; none when they are parallel.
std::optional<Point> pathOffsetMeet(const PathOffsetSegment &a, const PathOffsetSegment &b)
{
    const double ax = a.to.x - a.from.x;
    const double ay = a.to.y - a.from.y;
    const double bx = b.to.x - b.from.x;
    const double by = b.to.y - b.from.y;
    const double cross = ax * by - ay * bx;
    if (std::fabs(cross) < kPathOffsetSamePoint)
        return std::nullopt;
    // t runs along a and is not limited to 0 to 1, so the meeting point may lie beyond either
    // segment. For a from (0, 0) to (10, 0) and b from (12, 5) to (12, 15), t is 120 / 100 = 1.2
    // and the point is (12, 0).
    const double t = ((b.from.x - a.from.x) * by - (b.from.y - a.from.y) * bx) / cross;
    return Point{a.from.x + t * ax, a.from.y + t * ay};
}

} // namespace

std::optional<BezierPath> parallelPathOfPath(const BezierPath &path, double distance, bool left)
{
    if (!std::isfinite(distance) || distance <= 0)
        return std::nullopt;
    const BezierPath flat = path.flattened();
    std::vector<Point> points;
    bool closed = false;
    Point element[3];
    for (Index i = 0; i < flat.elementCount(); ++i) {
        const PathElement kind = flat.elementAt(i, element);
        if (kind == PathElement::MoveTo && !points.empty())
            break;
        if (kind == PathElement::ClosePath) {
            closed = true;
            break;
        }
        const Point p = element[pathElementPointCount(kind) - 1];
        if (points.empty() || std::hypot(p.x - points.back().x, p.y - points.back().y) > kPathOffsetSamePoint)
            points.push_back(p);
    }
    if (closed && points.size() > 2 && std::hypot(points.front().x - points.back().x, points.front().y - points.back().y) <= kPathOffsetSamePoint)
        points.pop_back();
    // Points on the straight line between their neighbours (a flattened straight curve gives
    // many) would only split the parallel into collinear pieces.
    std::vector<Point> corners;
    corners.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The first and last points are kept without a test. For the others along must be positive
        // to drop them, so a turn straight back stays a corner: (0, 0), (10, 0), (5, 0) gives -50.
        if (!corners.empty() && i + 1 < points.size()) {
            const Point a = corners.back();
            const Point b = points[i];
            const Point c = points[i + 1];
            const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            const double along = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
            if (std::abs(cross) <= kPathOffsetSamePoint * std::hypot(c.x - a.x, c.y - a.y) && along > 0)
                continue;
        }
        corners.push_back(points[i]);
    }
    points = std::move(corners);
    if (points.size() < 2)
        return std::nullopt;
    // Two points enclose nothing, so such a path is treated as an open line.
    if (points.size() < 3)
        closed = false;

    std::vector<PathOffsetSegment> segments;
    const std::size_t count = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % points.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // Left of the direction of travel on a canvas whose y grows downward.
        const double sign = left ? 1 : -1;
        // Travelling from (0, 0) to (10, 0) with left set and distance 2, the shift is (0, -2),
        // which is upwards on the canvas.
        const double nx = sign * (b.y - a.y) / length * distance;
        const double ny = -sign * (b.x - a.x) / length * distance;
        segments.push_back({Point{a.x + nx, a.y + ny}, Point{b.x + nx, b.y + ny}});
    }

    // The points where each segment meets the next.
    std::vector<Point> outline;
    const auto joinAt = [&](const PathOffsetSegment &a, const PathOffsetSegment &b, Point vertex) {
        const std::optional<Point> meet = pathOffsetMeet(a, b);
        // A right-angled corner at distance 10 meets about 14.1 from the vertex, within the limit
        // of 40, and gets one point; past the limit, or for parallel sides, both shifted ends are
        // added.
        if (meet && std::hypot(meet->x - vertex.x, meet->y - vertex.y) <= kPathOffsetMiterLimit * distance) {
            outline.push_back(*meet);
        } else {
            outline.push_back(a.to);
            outline.push_back(b.from);
        }
    };
    // The wrap-around corner comes first, so the outline begins there and closePath draws the last
    // side.
    if (closed)
        joinAt(segments.back(), segments.front(), points.front());
    else
        outline.push_back(segments.front().from);
    for (std::size_t i = 0; i + 1 < segments.size(); ++i)
        joinAt(segments[i], segments[i + 1], points[i + 1]);
    if (!closed)
        outline.push_back(segments.back().to);

    BezierPath parallel;
    parallel.moveTo(outline.front());
    for (std::size_t i = 1; i < outline.size(); ++i)
        parallel.lineTo(outline[i]);
    if (closed)
        parallel.closePath();
    return parallel;
}

} // namespace velloran
