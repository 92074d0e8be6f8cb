// Welding, joining, reversing and opening whole paths.
#include "geometry/PathWeld.h"

#include "geometry/PathElementCopy_p.h"
#include "geometry/PathQueries.h"

namespace velloran {

namespace {

// Needs a path with at least one element; matchEnds and weldPath deal with empty paths before they
// call this.
Point weldFirstPoint(const BezierPath &path) { return pointAtBezierIndex(path, 0); }

// Appends `tail` to `head` as one continuous run: a line bridges a gap, and every later
// subpath start (and every close-path) of the tail becomes a line to its point.
void weldAppend(BezierPath &head, const BezierPath &tail)
{
    // The tail's first element is not copied: its point is either reached by the bridging line or
    // taken as the same as the head's end. In the second case the head keeps its own end point and
    // the next element starts from there.
    const Point first = weldFirstPoint(tail);
    if (pointDistance(endPoint(head), first) > kWeldSamePointDistance)
        head.lineTo(first);
    // Follows the end of the tail element handled last; the close-path case compares it with the
    // subpath start.
    Point current = first;
    for (Index j = 1; j < tail.elementCount(); ++j) {
        Point points[3];
        const PathElement kind = tail.elementAt(j, points);
        switch (kind) {
        case PathElement::CurveTo:
        case PathElement::QuadraticCurveTo:
            pathAppendElement(head, kind, points);
            // For a curve points[0] is a control point, so the end is looked up by index.
            current = pointAtBezierIndex(tail, j);
            break;
        case PathElement::MoveTo:
        case PathElement::LineTo:
            head.lineTo(points[0]);
            current = points[0];
            break;
        case PathElement::ClosePath: {
            // The closing line stays part of the run.
            const Point start = closePointFromIndex(tail, j);
            // Without this test, a tail that already came back to its start would gain a line of
            // almost no length.
            if (pointDistance(current, start) > kWeldSamePointDistance)
                head.lineTo(start);
            current = start;
            break;
        }
        }
    }
}

} // namespace

PathEndMatch matchEnds(const BezierPath &path, const BezierPath &other)
{
    if (path.elementCount() < 2 || other.elementCount() < 2)
        return PathEndMatch::TooShort;
    const Point first = weldFirstPoint(path), last = endPoint(path);
    const Point otherFirst = weldFirstPoint(other), otherLast = endPoint(other);
    const std::pair<double, PathEndMatch> candidates[] = {
        {pointDistance(first, otherFirst), PathEndMatch::FirstFirst},
        {pointDistance(last, otherFirst), PathEndMatch::LastFirst},
        {pointDistance(first, otherLast), PathEndMatch::FirstLast},
        {pointDistance(last, otherLast), PathEndMatch::LastLast},
    };
    auto best = candidates[0];
    // The candidates stand in rising order of their codes and the test is <=, so the later one
    // wins a tie: distances 5, 2, 2, 7 give FirstLast.
    for (const auto &candidate : candidates) {
        if (candidate.first <= best.first)
            best = candidate;
    }
    return best.second;
}

BezierPath weldPath(const BezierPath &path, const BezierPath &other)
{
    if (other.isEmpty())
        return path;
    if (path.isEmpty())
        return other;
    // A lone point is attached to the end of the other path, even when the other path's first
    // point is nearer.
    if (path.elementCount() == 1) {
        BezierPath result = other;
        result.lineTo(weldFirstPoint(path));
        return result;
    }
    const Point first = weldFirstPoint(path), last = endPoint(path);
    const Point otherFirst = weldFirstPoint(other), otherLast = endPoint(other);
    // The first letter names the end of `path`, the second that of `other`: lf runs from the last
    // point of `path` to the first of `other`.
    const double ff = pointDistance(first, otherFirst), fl = pointDistance(first, otherLast);
    const double lf = pointDistance(last, otherFirst), ll = pointDistance(last, otherLast);

    // On equal distances the receiver's last point is preferred, and the other's last point.
    BezierPath result;
    // The order of the tests settles ties. When lf and fl are equal and smallest, lf is taken here
    // while matchEnds answers FirstLast, so its answer cannot simply replace this chain. The path
    // that leads the result also supplies the stroke settings.
    if (ll <= lf && ll <= fl && ll <= ff) {
        result = path;
        weldAppend(result, reversePath(other));
    } else if (lf <= fl && lf <= ff) {
        result = path;
        weldAppend(result, other);
    } else if (fl <= ff) {
        // The other path comes first; its last point meets the receiver's first.
        result = other;
        weldAppend(result, path);
    } else {
        // Reached only when ff is smaller than the other three. For (0,0) to (10,0) and (0,1) to
        // (0,9), ff is 1, so the result runs (0,9), (0,1), (0,0), (10,0).
        result = reversePath(other);
        weldAppend(result, path);
    }
    return result;
}

BezierPath joinPath(const BezierPath &path, const BezierPath &other)
{
    if (other.isEmpty())
        return path;
    // A path with a single element draws nothing, so it is dropped along with its settings and the
    // other path is answered alone.
    if (path.elementCount() < 2)
        return other;
    BezierPath result = path;
    for (Index j = 0; j < other.elementCount(); ++j)
        pathCopyElement(result, other, j);
    return result;
}

BezierPath reversePath(const BezierPath &path)
{
    const Index count = path.elementCount();
    if (count < 2)
        return path;
    // Starts from an empty copy so that the settings of the path carry over while its elements are
    // written anew.
    BezierPath result = pathEmptyCopy(path);
    result.moveTo(pointAtBezierIndex(path, count - 1));
    // Each step draws, backwards, the segment that ended at element j + 1.
    for (Index j = count - 2; j >= 0; --j) {
        // The segment leading to element j + 1 began where element j ended, so that point is the
        // end of the reversed segment.
        const Point end = pointAtBezierIndex(path, j);
        Point points[3];
        switch (path.elementAt(j + 1, points)) {
        case PathElement::CurveTo:
            // The controls change places with the direction: a curve from (0,0) by (1,2) and (3,2)
            // to (4,0) becomes one from (4,0) by (3,2) and (1,2) to (0,0).
            result.curveTo(end, points[1], points[0]);
            break;
        case PathElement::QuadraticCurveTo:
            result.quadraticCurveTo(end, points[0]);
            break;
        case PathElement::MoveTo:
            // The jump between subpaths becomes a line, unless it goes nowhere (the move-to the
            // platform puts after every close-path).
            if (points[0] != end)
                result.lineTo(end);
            break;
        case PathElement::LineTo:
        case PathElement::ClosePath:
            result.lineTo(end);
            break;
        }
    }
    return result;
}

BezierPath reversePathBySubpaths(const BezierPath &path)
{
    const Index count = path.elementCount();
    if (count < 2)
        return path;
    BezierPath result = pathEmptyCopy(path);
    // Each subpath as its move-to and the index past its last element; a move-to a close-path
    // left behind starts an empty one, which is dropped.
    Index end = count;
    // Walks from the back. For M a, L b, L c, z, M a, the first pass finds only the final move-to
    // and drops it; the second covers elements 0 to 3 and writes M c, L b, L a, z. Since start is
    // below end, each pass shortens the rest.
    while (end > 0) {
        Index start = end - 1;
        while (start > 0 && path.elementAt(start) != PathElement::MoveTo)
            --start;
        Index last = end - 1;
        const bool closed = path.elementAt(last) == PathElement::ClosePath;
        if (closed)
            --last;
        if (last > start) {
            result.moveTo(pointAtBezierIndex(path, last));
            for (Index j = last; j > start; --j) {
                const Point to = pointAtBezierIndex(path, j - 1);
                Point points[3];
                switch (path.elementAt(j, points)) {
                case PathElement::CurveTo:
                    result.curveTo(to, points[1], points[0]);
                    break;
                case PathElement::QuadraticCurveTo:
                    result.quadraticCurveTo(to, points[0]);
                    break;
                default:
                    result.lineTo(to);
                    break;
                }
            }
            // The new close-path draws the old closing side the other way, from the old start to
            // the old last point, so no line is written for it above.
            if (closed)
                result.closePath();
        }
        end = start;
    }
    return result;
}

BezierPath openBezierPath(const BezierPath &path)
{
    const Index count = path.elementCount();
    if (count == 0 || path.elementAt(0) != PathElement::MoveTo || !pathIsActuallyClosed(path))
        return path;
    BezierPath result = pathEmptyCopy(path);
    Point current;
    for (Index j = 0; j < count; ++j) {
        Point points[3];
        const PathElement kind = path.elementAt(j, points);
        if (kind == PathElement::ClosePath) {
            const Point start = closePointFromIndex(path, j);
            // For (0,0), (4,0), (4,4) and a close-path, the line to (0,0) replaces the closing
            // side. If the subpath already ended at its start, no further line is needed.
            if (pointDistance(current, start) > kOpenClosingDistance)
                result.lineTo(start);
            // Whatever follows the first close-path is left out, later subpaths included.
            break;
        }
        pathAppendElement(result, kind, points);
        current = pointAtBezierIndex(path, j);
    }
    return result;
}

BezierPath openFlattenedPath(const BezierPath &path)
{
    const bool closed = pathIsActuallyClosed(path);
    if (!pathIsCurved(path) && !closed)
        return path;
    const BezierPath opened = closed ? openBezierPath(path) : path;
    // Asked again of the opened path, because the curves may all have been in the part that
    // opening dropped.
    return pathIsCurved(opened) ? opened.flattened() : opened;
}

} // namespace velloran
