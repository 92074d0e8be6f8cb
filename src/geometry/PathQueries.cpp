// Closure, close-paths, end points and the point queries of whole paths.
#include "geometry/PathQueries.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/GeometryTolerances.h"
#include "geometry/PathElementCopy_p.h"
#include "geometry/SegmentCurve.h"
#include "platform/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// S and L of the closure tests: element 0's point when it is a move-to, and the on-path point
// of the last element.
Point queryClosureStart(const BezierPath &path)
{
    return path.elementAt(0) == PathElement::MoveTo ? path.elementPoints(0)[0] : kZeroPoint;
}

double queryDistanceToBox(Point p, const Rect &box)
{
    const double dx = std::max({box.minX() - p.x, 0.0, p.x - box.maxX()});
    const double dy = std::max({box.minY() - p.y, 0.0, p.y - box.maxY()});
    return std::sqrt(dx * dx + dy * dy);
}

double queryDistanceToStraight(Point p, Point a, Point b)
{
    const Point chord = b - a;
    const double lengthSquared = chord.x * chord.x + chord.y * chord.y;
    double u = lengthSquared > 0 ? ((p.x - a.x) * chord.x + (p.y - a.y) * chord.y) / lengthSquared : 0;
    u = std::clamp(u, 0.0, 1.0);
    return segmentPointDistance(p, {a.x + u * chord.x, a.y + u * chord.y});
}

// The least distance from p to the curve, or `best` when the curve comes no nearer. Branch and
// bound over halves: a piece lies inside the box of its control points, so the distance to
// that box bounds the piece from below, and a piece that cannot beat the best sample found so
// far by the resolution is dropped. Every step works on the stack.
double queryDistanceToCurve(const SegmentCurve &curve, Point p, double best)
{
    if (!curve.isCurve())
        return std::min(best, queryDistanceToStraight(p, curve.start, curve.end));
    struct Piece {
        SegmentCurve curve;
        int depth;
    };
    Piece stack[kPathDistanceMaxPieceDepth + 2];
    int top = 0;
    stack[top++] = {curve, 0};
    best = std::min({best, segmentPointDistance(p, curve.start), segmentPointDistance(p, curve.end)});
    for (int visited = 0; top > 0 && visited < kPathDistanceMaxPieces; ++visited) {
        const Piece piece = stack[--top];
        if (!(queryDistanceToBox(p, segmentCurveQuickBoundsRaw(piece.curve)) < best - kPathDistanceResolution))
            continue;
        SegmentCurve left, right;
        halveSegmentCurve(piece.curve, left, right);
        best = std::min(best, segmentPointDistance(p, left.end));
        if (piece.depth >= kPathDistanceMaxPieceDepth)
            continue;
        // The nearer half first, so that its samples prune the other.
        const bool leftFirst = segmentPointDistance(p, left.start) <= segmentPointDistance(p, right.end);
        stack[top++] = {leftFirst ? right : left, piece.depth + 1};
        stack[top++] = {leftFirst ? left : right, piece.depth + 1};
    }
    return best;
}

} // namespace

// --- closure -------------------------------------------------------------------------------------

bool pathIsActuallyClosed(const BezierPath &path)
{
    for (Index i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i) == PathElement::ClosePath)
            return true;
    return false;
}

bool pathIsExplicitlyClosed(const BezierPath &path) { return path.elementCount() >= 2 && pathIsActuallyClosed(path); }

bool pathIsClosedWithAllowedDistance(const BezierPath &path, double distance)
{
    const Index count = path.elementCount();
    if (count == 0)
        return false;
    if (pathIsActuallyClosed(path))
        return true;
    if (count < 2 || !(distance > 0))
        return false;
    return pointDistance(queryClosureStart(path), pathElementOwnPoint(path, count - 1)) < distance;
}

bool pathIsClosed(const BezierPath &path)
{
    const Index count = path.elementCount();
    if (count == 0)
        return false;
    if (pathIsActuallyClosed(path))
        return true;
    if (count == 1)
        return false;
    return pointDistance(queryClosureStart(path), pathElementOwnPoint(path, count - 1)) < kPathVirtuallyClosedDistance;
}

bool pathIsCurved(const BezierPath &path) { return path.hasCurves(); }

void formallyCloseIfVirtuallyClosed(BezierPath &path)
{
    const Index count = path.elementCount();
    if (count < 4 || path.elementAt(0) != PathElement::MoveTo)
        return;
    const PathElement last = path.elementAt(count - 1);
    if (last != PathElement::LineTo && last != PathElement::CurveTo && last != PathElement::QuadraticCurveTo)
        return;
    const Point start = path.elementPoints(0)[0];
    if (!(pointDistance(pathElementOwnPoint(path, count - 1), start) < kPathFormalCloseDistance))
        return;
    // The close leads back to the start of the last subpath: it must be that same point, or the
    // close would draw a line across the drawing.
    const Index lastMove = closeIndexBackFromIndex(path, count);
    if (lastMove != kNotFound && path.elementAt(lastMove) == PathElement::MoveTo
        && pointDistance(path.elementPoints(lastMove)[0], start) < kPathFormalCloseDistance)
        path.closePath();
}

// --- close-paths and end points ------------------------------------------------------------------

Index closeIndexBackFromIndex(const BezierPath &path, Index index)
{
    const Index count = path.elementCount();
    if (index <= 0 || count <= 1)
        return kNotFound;
    for (Index i = std::min(index, count) - 1; i >= 0; --i) {
        const PathElement kind = path.elementAt(i);
        if (kind == PathElement::MoveTo || kind == PathElement::ClosePath)
            return i;
    }
    return kNotFound;
}

Index closeIndexFromIndex(const BezierPath &path, Index index, Point *beginning, Point *closure)
{
    const Index count = path.elementCount();
    if (count <= 1 || index < 0 || index >= count || path.elementAt(index) != PathElement::MoveTo)
        return kNotFound;
    if (beginning)
        *beginning = path.elementPoints(index)[0];
    for (Index i = index + 1; i < count; ++i) {
        if (path.elementAt(i) == PathElement::ClosePath) {
            if (closure)
                *closure = pathElementOwnPoint(path, i - 1);
            return i;
        }
    }
    return kNotFound;
}

Point closePointFromIndex(const BezierPath &path, Index index)
{
    const Index count = path.elementCount();
    if (count <= 1 || index < 0 || index >= count || path.elementAt(index) != PathElement::ClosePath)
        return kZeroPoint;
    for (Index i = index - 1; i >= 0; --i)
        if (path.elementAt(i) == PathElement::MoveTo)
            return path.elementPoints(i)[0];
    return kZeroPoint;
}

Point endPoint(const BezierPath &path) { return pointAtBezierIndex(path, path.elementCount() - 1); }

Point pointAtBezierIndex(const BezierPath &path, Index index)
{
    if (index < 0 || index >= path.elementCount())
        return kZeroPoint;
    if (path.elementAt(index) == PathElement::ClosePath)
        return closePointFromIndex(path, index);
    return pathElementOwnPoint(path, index);
}

// --- point queries -------------------------------------------------------------------------------

bool clvPathContainsPoint(const BezierPath &path, Point point)
{
    return isFinitePoint(point) && path.containsPoint(point);
}

double minimumDistanceToPoint(const BezierPath &path, Point point, CLVBezSegment &scratch)
{
    if (path.elementCount() < 2 || !isFinitePoint(point))
        return kNoDistance;
    double best = kNoDistance;
    const Index count = bezSegmentCount(path);
    for (Index i = 0; i < count; ++i) {
        scratch.loadFromPath(path, i);
        // A jump to the next subpath is not drawn.
        if (!scratch.segValid() || (scratch.moveSeg() && !(scratch.stateSeg() & CLVBezSegment::kSegKindMask)))
            continue;
        const SegmentCurve curve = scratch.curve();
        if (!(queryDistanceToBox(point, segmentCurveQuickBoundsRaw(curve)) < best))
            continue;
        best = std::min(best, queryDistanceToCurve(curve, point, best));
    }
    return best;
}

double obtainBoundsDimension(const BezierPath &path)
{
    if (path.isEmpty())
        return 0;
    double dimension = 0;
    for (int step = 0; step < kBoundsDimensionSteps; ++step) {
        const Rect bounds = path.transformed(AffineTransform::rotationRadians(step * kPi / 128)).bounds();
        dimension = std::max({dimension, bounds.width(), bounds.height()});
    }
    return dimension;
}

} // namespace velloran
