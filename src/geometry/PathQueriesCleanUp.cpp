// Clean-ups of whole paths: trailing and interior move-tos, vertices on straight runs and
// repeated points. Each builds a new path with the receiver's stroke settings.
#include "geometry/PathQueries.h"

#include "geometry/PathElementCopy_p.h"

#include <cmath>
#include <vector>

namespace velloran {

namespace {

// Walks the elements with the start of the current subpath, so that close-paths find the
// point they lead back to without a search.
template<typename Visit>
void cleanWalkEndPoints(const BezierPath &path, Visit visit)
{
    Point subpathStart;
    Point p[3];
    for (Index i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i, p);
        Point end;
        switch (kind) {
        case PathElement::MoveTo:
            subpathStart = end = p[0];
            break;
        case PathElement::LineTo:
            end = p[0];
            break;
        case PathElement::CurveTo:
            end = p[2];
            break;
        case PathElement::QuadraticCurveTo:
            end = p[1];
            break;
        case PathElement::ClosePath:
            end = subpathStart;
            break;
        }
        // The array `p` is shared by the whole walk, so a visitor should read just the entries its
        // kind has, and take `end` for a close-path, which has no point of its own.
        visit(i, kind, p, end);
    }
}

bool cleanNear(Point a, Point b) { return pointDistance(a, b) <= kPathRepeatedPointDistance; }

// A line or curve that adds nothing after `previous`: it ends there, and a curve's controls lie
// there too (a curve with a far control is a loop, not a repeated point).
bool cleanRepeatsPoint(PathElement kind, const Point points[3], Point previous)
{
    switch (kind) {
    case PathElement::LineTo:
        return cleanNear(points[0], previous);
    case PathElement::CurveTo:
        return cleanNear(points[0], previous) && cleanNear(points[1], previous) && cleanNear(points[2], previous);
    case PathElement::QuadraticCurveTo:
        return cleanNear(points[0], previous) && cleanNear(points[1], previous);
    // Move-tos and close-paths do not count as repeats even at the same spot, since dropping one
    // would join subpaths or open a closed one.
    default:
        return false;
    }
}

} // namespace

BezierPath cleanMoveToTail(const BezierPath &path)
{
    const Index count = path.elementCount();
    // Drops a single trailing move-to: move, line, move becomes move, line. After a close-path it
    // stays, because closePath() itself leaves such a move-to behind.
    if (count <= 2 || path.elementAt(count - 1) != PathElement::MoveTo
        || path.elementAt(count - 2) == PathElement::ClosePath)
        return path;
    BezierPath result = pathEmptyCopy(path);
    for (Index i = 0; i < count - 1; ++i)
        pathCopyElement(result, path, i);
    return result;
}

BezierPath cleanMoveTos(const BezierPath &path)
{
    if (path.elementCount() < 3)
        return path;
    BezierPath result = pathEmptyCopy(path);
    // Joins everything into one polyline: curves become their chords, a close becomes a line back
    // to its subpath's start, and later move-tos vanish with their points. Move a, line b, move c,
    // line d gives a, b, d.
    cleanWalkEndPoints(path, [&](Index i, PathElement kind, const Point *, Point end) {
        if (i == 0)
            result.moveTo(end);
        else if (kind != PathElement::MoveTo)
            result.lineTo(end);
    });
    return result;
}

BezierPath cleanStraightLegs(const BezierPath &path)
{
    if (path.elementCount() < 3)
        return path;
    std::vector<Point> vertices;
    vertices.reserve(static_cast<std::size_t>(path.elementCount()));
    PathElement previous = PathElement::MoveTo;
    cleanWalkEndPoints(path, [&](Index i, PathElement kind, const Point *, Point end) {
        // The move-to that closePath() adds repeats the point the close led back to.
        const bool impliedMove = i > 0 && kind == PathElement::MoveTo && previous == PathElement::ClosePath
            && !vertices.empty() && vertices.back() == end;
        if (!impliedMove)
            vertices.push_back(end);
        previous = kind;
    });
    BezierPath result = pathEmptyCopy(path);
    result.moveTo(vertices.front());
    const std::size_t last = vertices.size() - 1;
    // Each inner vertex is tested against its neighbours in the full list, not against the last
    // one written, so a whole run goes at once: x = 0, 1, 2, 3 on one level leaves 0 and 3. The
    // two end vertices are kept untested.
    for (std::size_t k = 1; k < last; ++k) {
        if (!linearPoints(vertices[k], vertices[k - 1], vertices[k + 1]))
            result.lineTo(vertices[k]);
    }
    if (last > 0)
        result.lineTo(vertices[last]);
    return result;
}

std::optional<BezierPath> cleanRedundantPoints(const BezierPath &path)
{
    if (path.elementCount() < 3)
        return std::nullopt;
    BezierPath result = pathEmptyCopy(path);
    Point lastKept;
    bool afterClose = false;
    cleanWalkEndPoints(path, [&](Index i, PathElement kind, const Point *points, Point end) {
        if (i == 0) {
            result.moveTo(end);
        } else if (kind == PathElement::ClosePath) {
            result.closePath();
            afterClose = true;
        } else if (afterClose || !cleanRepeatsPoint(kind, points, lastKept)) {
            pathCopyElement(result, path, i);
            afterClose = false;
        } else {
            // Returning before `lastKept` moves makes short steps add up. With points at 0, 0.6
            // and 1.2 times the tolerance, the second is dropped, but the third is measured from 0
            // and stays.
            return;
        }
        lastKept = end;
    });
    return result;
}

bool anyRedundantPoints(const BezierPath &path)
{
    if (path.elementCount() < 2 || path.elementAt(0) != PathElement::MoveTo)
        return false;
    bool found = false;
    bool skipNext = false;
    Point previousEnd;
    cleanWalkEndPoints(path, [&](Index i, PathElement kind, const Point *points, Point end) {
        // Comparing direct neighbours is enough here: up to the first repeat, cleanRedundantPoints
        // has dropped nothing, so its last kept point is this same one. As there, the element
        // after a close is exempt. The walk cannot be stopped, so `found` just turns the remaining
        // visits into no-ops.
        if (i > 0 && !found) {
            if (kind == PathElement::ClosePath)
                skipNext = true;
            else if (skipNext)
                skipNext = false;
            else
                found = cleanRepeatsPoint(kind, points, previousEnd);
        }
        previousEnd = end;
    });
    return found;
}

// Tests whether b lies on the line through a and c; their order along it does not matter. The
// tolerance is a length in the two axis-parallel tests but a difference of slopes in the last two.
bool linearPoints(Point a, Point b, Point c)
{
    constexpr double e = kLinearPointsTolerance;
    const double cx = c.x - a.x, cy = c.y - a.y;
    const double bx = b.x - a.x, by = b.y - a.y;
    if (std::fabs(cx) < e)
        return std::fabs(bx) < e;
    if (std::fabs(cy) < e)
        return std::fabs(by) < e;
    // Dividing by the longer axis keeps the slope of a-c within 1 in size. For c - a = (4, 2) and
    // b - a = (-2, -1) both slopes are 0.5, so the points are linear.
    if (std::fabs(cx) > std::fabs(cy)) {
        // With b this close to a along the divisor axis the slope means nothing, so the answer is
        // no. The negated comparison also sends NaN here.
        if (!(std::fabs(bx) > e))
            return false;
        return std::fabs(cy / cx - by / bx) < e;
    }
    if (!(std::fabs(by) > e))
        return false;
    return std::fabs(cx / cy - bx / by) < e;
}

} // namespace velloran
