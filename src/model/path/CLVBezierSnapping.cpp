// The points a path offers the snapping engine, its nearest point to the cursor, the straight
// pieces a tangent can be drawn from, and its distance metrics. The engine walks each list from
// index 0 to its count - 1: no count is ever below 0, and every index below a count answers a
// point of the shape.
#include "model/path/CLVBezier.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathQueries.h"

#include <algorithm>

namespace velloran {

namespace {

// A mid-point of a curve piece nearer an end than this many half handle widths is not offered.
constexpr double kSnapCurveMidHandles = 4;
// Reference points this close to a line's end select it for the tangent check.
constexpr double kTangentReferenceDistance = 0.9;
// Arc-length midpoints are found to within this fraction of the segment's larger side.
constexpr double kSnapLengthToleranceFraction = 1000;

Point snapMidPoint(Point a, Point b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The first point element e carries (a curve's first control point); a close, which carries
// none, answers the start of the subpath it closes.
Point snapFirstPoint(const BezierPath &path, Index e)
{
    const std::span<const Point> points = path.elementPoints(e);
    return points.empty() ? pointAtBezierIndex(path, e) : points.front();
}

// The point of element e: a move's or line's point, a curve's end, the start of the subpath a
// close closes.
Point snapElementPoint(const BezierPath &path, Index e)
{
    if (path.elementAt(e) == PathElement::ClosePath)
        return closePointFromIndex(path, e);
    return pointAtBezierIndex(path, e);
}

// The elements the mid-point lists count: the move our paths append after a close (back to the
// subpath's start) is left out, so a closed outline ends with its line back and the close.
Index snapListElementCount(const BezierPath &path)
{
    const Index n = path.elementCount();
    if (n >= 2 && path.elementAt(n - 1) == PathElement::MoveTo && path.elementAt(n - 2) == PathElement::ClosePath)
        return n - 1;
    return n;
}

} // namespace

Index CLVBezier::vertexOnlyNSnappingPoints() const
{
    return bezPath_.elementCount();
}

Point CLVBezier::vertexOnlySnappingPointAtIndex(Index index) const
{
    if (index >= 0 && index < bezPath_.elementCount())
        return pointAtBezierIndex(bezPath_, index);
    const Rect bounds = hiddenBoundsValid() ? storedHiddenBounds() : bezPath_.bounds();
    return bounds.origin;
}

Index CLVBezier::midPointSnappingPoints() const
{
    const Index n = snapListElementCount(bezPath_);
    if (n == 0)
        return 0;
    // A lone move counts as closed, which would give -1: no count goes below 0.
    return std::max<Index>(0, pathIsClosed(bezPath_) ? 2 * n - 3 : 2 * n + 1);
}

Point CLVBezier::midPointSnappingPointAtIndex(Index index, bool includeCenter) const
{
    const BezierPath &path = bezPath_;
    const Index n = snapListElementCount(path);
    if (n == 0 || index < 0)
        return {};
    if (includeCenter) {
        if (index == 0)
            return (hiddenBoundsValid() ? storedHiddenBounds() : path.bounds()).center();
        --index;
    }
    if (index == 0) {
        const Index last = std::clamp<Index>(pathIsClosed(path) ? n - 3 : n - 1, 0, n - 1);
        return snapMidPoint(snapFirstPoint(path, 0), snapFirstPoint(path, last));
    }
    const Index e = (index - 1) / 2;
    if (e >= n)
        return {};
    if (index % 2 == 1 || e + 1 >= n)
        return snapFirstPoint(path, e);
    return snapMidPoint(snapFirstPoint(path, e), snapFirstPoint(path, e + 1));
}

Index CLVBezier::midPointOpenNSnappingPoints() const
{
    const Index n = snapListElementCount(bezPath_);
    return n == 0 ? 0 : 2 * n - 1;
}

Point CLVBezier::midPointOpenSnappingPointAtIndex(Index index) const
{
    const BezierPath &path = bezPath_;
    const Index n = snapListElementCount(path);
    if (n < 2 || index < 0)
        return {};
    const Index e = index / 2;
    if (index % 2 == 0)
        return e <= n - 1 ? snapElementPoint(path, e) : Point{};
    if (e >= n - 1)
        return {};
    const Point p = snapElementPoint(path, e);
    switch (path.elementAt(e + 1)) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
    case PathElement::ClosePath:
        return snapMidPoint(p, snapElementPoint(path, e + 1));
    case PathElement::CurveTo:
    case PathElement::QuadraticCurveTo: {
        const Point q = snapElementPoint(path, e + 1);
        const double nearEnd = kSnapCurveMidHandles * halfHandleWidth();
        // A short piece offers its start vertex again, as a piece whose mid-point lies too near
        // an end does.
        if (pointDistance(p, q) <= nearEnd)
            return p;
        const CLVBezSegment segment(path, e);
        const Point m = segment.evalAtPercentAlong(0.5);
        return pointDistance(m, p) >= nearEnd && pointDistance(m, q) >= nearEnd ? m : p;
    }
    }
    return {};
}

double CLVBezier::bestDistanceFromPoint(Point p, Point *pointFound, const Rect &, const CLVGraphic *callingGraphic)
{
    return bestPathDistanceFromPoint(p, pointFound, callingGraphic, false);
}

double CLVBezier::bestPathDistanceFromPoint(Point p, Point *pointFound, const CLVGraphic *callingGraphic, bool includeCenter)
{
    if (callingGraphic == this)
        return kNoCandidateDistance;
    const std::optional<BezierPath> outline = bezPathForSnapping();
    if (!outline || outline->isEmpty())
        return kNoCandidateDistance;
    const BezierPath &path = *outline;
    Point best = pointAtBezierIndex(path, 0);
    double bestDistance = pointDistance(p, best);
    // Strictly nearer candidates win, so among equals the earliest offered stays.
    const auto offer = [&](Point candidate) {
        const double distance = pointDistance(p, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    };
    std::optional<CLVBezSegment> segment;
    Point previous = best;
    for (Index i = 1; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i);
        const Point point = snapElementPoint(path, i);
        offer(point);
        if (kind == PathElement::MoveTo || kind == PathElement::LineTo) {
            offer(snapMidPoint(previous, point));
        } else if (kind == PathElement::CurveTo) {
            if (!segment)
                segment.emplace();
            segment->loadFromPath(path, i - 1);
            const Rect box = segment->quickSegBounds();
            const double tolerance = std::max(box.width(), box.height()) / kSnapLengthToleranceFraction;
            double t = 0;
            offer(segment->evalAtLengthFractionAlong(0.5, &t, tolerance));
        }
        previous = point;
    }
    if (includeCenter)
        offer((hiddenBoundsValid() ? storedHiddenBounds() : path.bounds()).center());
    if (pointFound)
        *pointFound = best;
    return bestDistance;
}

void CLVBezier::loadPathsForTangentCheck(std::vector<BezierPath> &paths) const
{
    paths.push_back(bezPath_);
}

Index CLVBezier::loadTangentCheckAngle(double *angle, const CLVBezSegment *, Point toPoint, Index whichSegment,
                                       Point referencePoint)
{
    // The segment is handed over read-only by the engine's interface: only the angle is loaded.
    const BezierPath &path = bezPath_;
    const Index n = path.elementCount();
    if (n < 2)
        return 0;
    if (whichSegment == 0) {
        for (Index i = 0; i + 1 < n; ++i) {
            if (path.elementAt(i + 1) != PathElement::LineTo)
                continue;
            if (pointDistance(path.elementPoints(i + 1)[0], referencePoint) < kTangentReferenceDistance) {
                if (angle)
                    *angle = angleBetweenPoints(snapFirstPoint(path, i), toPoint);
                return i == n - 2 ? 1 : 2;
            }
        }
    }
    for (Index i = 0; i + 1 < n; ++i) {
        if (path.elementAt(i + 1) != PathElement::LineTo)
            continue;
        if (pointDistance(snapFirstPoint(path, i), referencePoint) < kTangentReferenceDistance) {
            if (angle)
                *angle = angleBetweenPoints(path.elementPoints(i + 1)[0], toPoint);
            return 1;
        }
    }
    return 0;
}

double CLVBezier::nearestDistanceToPoint(Point point)
{
    if (bezPath_.elementCount() < 2)
        return kNoCandidateDistance;
    return minimumDistanceToPoint(bezPath_, point, scratchSegment());
}

double CLVBezier::averageDistanceToPoint(Point point) const
{
    const Index segments = bezPath_.elementCount() < 2 ? 0 : bezSegmentCount(bezPath_);
    if (segments <= 0)
        return 0;
    CLVBezSegment segment;
    double sum = 0;
    for (Index i = 0; i < segments; ++i) {
        segment.loadFromPath(bezPath_, i);
        sum += segment.distanceToPoint(point, 4);
    }
    return sum / double(segments);
}

double CLVBezier::greatestDistanceToPoint(Point point) const
{
    const Index segments = bezPath_.elementCount() < 2 ? 0 : bezSegmentCount(bezPath_);
    if (segments <= 0)
        return 0;
    CLVBezSegment segment(bezPath_, 0);
    double best = segment.distanceToPoint(point, 2);
    Index bestIndex = 0;
    for (Index i = 1; i < segments; ++i) {
        segment.loadFromPath(bezPath_, i);
        const double distance = segment.distanceToPoint(point, 2);
        if (distance > best)
            bestIndex = i;
        best = std::max(best, distance);
    }
    for (Index i : {bestIndex - 1, bestIndex + 1, bestIndex}) {
        if (i < 0 || i >= segments)
            continue;
        segment.loadFromPath(bezPath_, i);
        best = std::max(best, segment.distanceToPoint(point, 6));
    }
    return best;
}

} // namespace velloran
