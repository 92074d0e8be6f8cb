/*
 * Appends arcs and arc curves to a BezierPath and folds away pieces of almost no length. The arc
 * appender notes the element count, lets the platform add the arc, has the detector scan from the
 * last old element on, and runs the cleaner when a close pair turns up. The cleaner rebuilds the
 * whole path, so short pieces drawn before the arc can be folded as well. Splicing is a separate
 * way in, with its own fixed tolerance. These passes compare on-path end points, and rewriting
 * goes through one helper that can give an element a new end.
 */
#include "foundation/ArcAppending.h"

namespace velloran {

namespace {

bool isArcDrawingElement(PathElement kind)
{
    return kind == PathElement::LineTo || kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo;
}

bool isArcCurveElement(PathElement kind)
{
    return kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo;
}

// The on-path point an element ends at; a close-path ends at its subpath's start.
Point arcElementEnd(PathElement kind, const Point points[3], Point subpathStart)
{
    // The end is the last point stored: for a cubic that is index 2, after its two controls.
    const int count = pathElementPointCount(kind);
    return count == 0 ? subpathStart : points[count - 1];
}

// Appends an element of the given kind and points, its end replaced by end.
void appendArcElementEndingAt(BezierPath &path, PathElement kind, const Point points[3], Point end)
{
    switch (kind) {
    case PathElement::MoveTo:
        path.moveTo(end);
        break;
    case PathElement::LineTo:
        path.lineTo(end);
        break;
    // The controls stay where they were, so moving the end changes the curve's shape near it a
    // little instead of shifting the whole curve.
    case PathElement::CurveTo:
        path.curveTo(end, points[0], points[1]);
        break;
    case PathElement::QuadraticCurveTo:
        path.quadraticCurveTo(end, points[0]);
        break;
    case PathElement::ClosePath:
        // A close cannot take an end; closePath moves back to the subpath's start itself.
        path.closePath();
        break;
    }
}

// Whether the path stands just after a close-path: our closePath also appends the move-to back
// to the subpath's start that the platform leaves implied.
bool pathEndsWithClose(const BezierPath &path)
{
    const Index count = path.elementCount();
    if (count == 0)
        return false;
    if (path.elementAt(count - 1) == PathElement::ClosePath)
        return true;
    return count >= 2 && path.elementAt(count - 1) == PathElement::MoveTo
        && path.elementAt(count - 2) == PathElement::ClosePath;
}

} // namespace

void spliceAnArcPath(BezierPath &path, const BezierPath &arc)
{
    const Index arcCount = arc.elementCount();
    if (arcCount < 2 || path.isEmpty())
        return;
    Index first = 0;
    // An open path gets no move: the first spliced curve then starts at the path's current point,
    // wherever arc itself began.
    if (pathEndsWithClose(path)) {
        Point leading[3];
        const PathElement kind = arc.elementAt(0, leading);
        if (kind == PathElement::MoveTo || kind == PathElement::LineTo) {
            path.moveTo(leading[0]);
            first = 1;
        } else if (kind == PathElement::ClosePath) {
            first = 1;
        }
    }
    bool spliced = false;
    Point lastEnd;
    for (Index i = first; i < arcCount; ++i) {
        Point points[3];
        const PathElement kind = arc.elementAt(i, points);
        if (!isArcCurveElement(kind))
            continue;
        // Curves carry their own end point, so the empty subpath start is not used here.
        const Point end = arcElementEnd(kind, points, {});
        // The comparison is with the last curve appended, not the last one visited, so small steps
        // add up. With ends at 0, 0.003 and 0.006 along a line, the second is passed over and the
        // third is appended.
        if (spliced && pointDistance(end, lastEnd) <= kArcSpliceRepeatTolerance)
            continue;
        appendArcElementEndingAt(path, kind, points, end);
        lastEnd = end;
        spliced = true;
    }
}

void clvAppendBezierPathWithArcWithCenter(BezierPath &path, Point center, double radius, double startDegrees,
                                          double endDegrees, bool clockwise)
{
    const Index before = path.elementCount();
    path.appendArc(center, radius, startDegrees, endDegrees, clockwise);
    // The limit grows with the arc: radius 100 gives 0.8.
    const double limit = kArcDegenerateShare * radius;
    if (hasDegenerateSegmentsWithLimit(path, limit, before))
        cleanDegenerateSegmentsWithLimit(path, limit);
}

void clvAppendBezierPathWithArcWithCenter(BezierPath &path, Point center, double radius, double startDegrees,
                                          double endDegrees)
{
    clvAppendBezierPathWithArcWithCenter(path, center, radius, startDegrees, endDegrees, false);
}

bool hasDegenerateSegmentsWithLimit(const BezierPath &path, double limit, Index preAppendElementCount)
{
    const Index count = path.elementCount();
    if (count <= 3 || preAppendElementCount <= 1)
        return false;
    bool haveReference = false;
    Point reference;
    // Starting one element before the new ones lets the end of the old path serve as reference for
    // the first new piece. The check above keeps this index at 1 or more.
    for (Index i = preAppendElementCount - 1; i < count; ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        if (!isArcDrawingElement(kind)) {
            haveReference = false; // a move or close starts the search afresh
            continue;
        }
        const Point end = arcElementEnd(kind, points, {});
        if (haveReference && pointDistance(end, reference) <= limit)
            return true;
        reference = end;
        haveReference = true;
    }
    return false;
}

void cleanDegenerateSegmentsWithLimit(BezierPath &path, double limit)
{
    const BezierPath copy = path; // shares the elements; removeAllPoints gives path a fresh block
    path.removeAllPoints();
    const Index count = copy.elementCount();
    Point subpathStart;
    for (Index i = 0; i < count; ++i) {
        Point points[3];
        const PathElement kind = copy.elementAt(i, points);
        // This must come before the end is worked out, because a later close takes its end from
        // here.
        if (kind == PathElement::MoveTo)
            subpathStart = points[0];
        const Point end = arcElementEnd(kind, points, subpathStart);
        if (i + 1 < count) {
            Point next[3];
            const PathElement nextKind = copy.elementAt(i + 1, next);
            // A line drawn back to the subpath's start ends exactly where the close does. Without
            // this exception the two would be folded and the close lost.
            if (nextKind != PathElement::ClosePath) {
                const Point nextEnd = arcElementEnd(nextKind, next, subpathStart);
                // A close followed by its own move back is folded here too, the distance being 0:
                // the close is written again and brings that move with it, so it is not doubled.
                if (pointDistance(nextEnd, end) <= limit) {
                    appendArcElementEndingAt(path, kind, points, nextEnd);
                    if (nextKind == PathElement::MoveTo)
                        subpathStart = next[0];
                    // One follower is folded per element. With limit 0.8 and ends at 0, 0.5 and
                    // 0.9, the first takes 0.5, and the third is then handled as an element of its
                    // own.
                    ++i;
                    continue;
                }
                // Here end is the point the cubic starts from. Controls this near to both ends
                // make it practically straight, and this step writes both elements, so the cubic
                // is skipped afterwards.
                if (nextKind == PathElement::CurveTo && pointDistance(next[0], end) <= limit
                    && pointDistance(next[1], nextEnd) <= limit) {
                    appendArcElementEndingAt(path, kind, points, end);
                    path.lineTo(nextEnd);
                    ++i;
                    continue;
                }
            }
        }
        appendArcElementEndingAt(path, kind, points, end);
    }
}

} // namespace velloran
