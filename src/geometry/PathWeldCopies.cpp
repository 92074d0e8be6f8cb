// Blends, translated copies, subpaths and equality of whole paths.
#include "geometry/PathWeld.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/PathEditing_p.h"
#include "platform/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace velloran {

void blendPath(BezierPath &path, const BezierPath &pathA, const BezierPath &pathB, double fraction)
{
    // Copies first: either source may be the receiver itself.
    const BezierPath a = pathA, b = pathB;
    path.removeAllPoints();
    const Index count = a.elementCount();
    // The path is already empty here, so a difference in count leaves it empty; two empty sources
    // do the same.
    if (count != b.elementCount())
        return;
    // std::clamp hands a NaN through, which would turn every blended coordinate into NaN; a NaN
    // fraction therefore counts as 0 and gives a.
    const double t = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    for (Index j = 0; j < count; ++j) {
        Point pa[3], pb[3];
        const PathElement kind = a.elementAt(j, pa);
        if (b.elementAt(j, pb) != kind) {
            // Elements before the mismatch have already been appended, so they are removed again
            // rather than leaving half a blend.
            path.removeAllPoints();
            return;
        }
        Point blended[3];
        // Control points are blended like end points. At t = 0.25, (0,0) and (8,4) give (2,1).
        for (int k = 0; k < pathElementPointCount(kind); ++k)
            blended[k] = (1.0 - t) * pa[k] + t * pb[k];
        pathEditAppendElement(path, kind, blended);
    }
}

void crossPath(BezierPath &, const BezierPath &, const BezierPath &, double) {}

void copeeFromPathAndMove(BezierPath &path, const BezierPath &source, Point vector)
{
    // Copy first: the source may be the receiver itself.
    const BezierPath from = source;
    path.removeAllPoints();
    for (Index j = 0; j < from.elementCount(); ++j) {
        Point points[3];
        const PathElement kind = from.elementAt(j, points);
        // Controls move along with the end points, otherwise the curves would change shape.
        for (int k = 0; k < pathElementPointCount(kind); ++k)
            points[k] = points[k] + vector;
        pathEditAppendElement(path, kind, points);
    }
}

void copeeFromPathAndExplicitlyClose(BezierPath &path, const BezierPath &source, bool explicitlyClose)
{
    // A copy, since emptying the path would also empty a source that is the same object.
    const BezierPath from = source;
    path.removeAllPoints();
    Point subpathStart;
    for (Index j = 0; j < from.elementCount(); ++j) {
        Point points[3];
        const PathElement kind = from.elementAt(j, points);
        if (kind == PathElement::MoveTo)
            subpathStart = points[0];
        pathEditAppendElement(path, kind, points);
        // From M (0,0), L (4,0), z this appends a line to (0,0) and a second close-path after the
        // first, then returns, so later subpaths are not copied.
        if (kind == PathElement::ClosePath && explicitlyClose) {
            path.lineTo(subpathStart);
            path.closePath();
            return;
        }
    }
    // Reached with `explicitlyClose` only when the source has no close-path. The line goes to the
    // start of the last subpath, and an empty path stays empty.
    if (explicitlyClose && !path.isEmpty()) {
        path.lineTo(subpathStart);
        path.closePath();
    }
}

void movePathWithVector(BezierPath &path, Point vector)
{
    path.transform(AffineTransform::translation(vector.x, vector.y));
}

std::vector<BezierPath> breakAppartMoveTos(const BezierPath &path)
{
    const Index count = path.elementCount();
    // A short path is answered whole, even one such as M, L, M that holds two move-tos.
    if (count < 4)
        return {path};
    std::vector<BezierPath> pieces;
    for (Index j = 0; j < count; ++j) {
        const PathElement kind = path.elementAt(j);
        // Element 0 opens a piece whatever its kind, so pieces.back() exists for every element
        // copied below.
        if (j == 0 || kind == PathElement::MoveTo) {
            // The move-to the platform adds after a close-path starts no subpath of its own
            // unless something is drawn from it.
            const bool drawsNext = j + 1 < count && path.elementAt(j + 1) != PathElement::MoveTo;
            const bool afterClose = j > 0 && path.elementAt(j - 1) == PathElement::ClosePath;
            // In M, L, z, M, M, L the move-to at index 3 follows a close-path and draws nothing,
            // so it is in no piece. The one at index 4 follows a move-to and opens the second
            // piece: the result is M, L, z and M, L.
            if (j == 0 || !afterClose || drawsNext) {
                pieces.push_back(pathEditEmptyCopy(path));
                pathEditCopyElement(pieces.back(), path, j);
            }
            continue;
        }
        pathEditCopyElement(pieces.back(), path, j);
    }
    return pieces;
}

namespace {

bool equalNear(Point a, Point b) { return pointDistance(a, b) <= kPathEqualityTolerance; }

// Element j of both paths: the same kind, the same controls and end point.
bool equalElements(const BezierPath &a, const BezierPath &b, Index j)
{
    // The points are compared only once the kinds agree, so both arrays hold the same number of
    // points.
    Point pa[3], pb[3];
    const PathElement kind = a.elementAt(j, pa);
    if (b.elementAt(j, pb) != kind)
        return false;
    for (int k = 0; k < pathElementPointCount(kind); ++k) {
        if (!equalNear(pa[k], pb[k]))
            return false;
    }
    return true;
}

} // namespace

bool isEqualToPath(const BezierPath &path, const BezierPath &other)
{
    const Index count = path.elementCount(), otherCount = other.elementCount();
    if (count == otherCount) {
        for (Index j = 0; j < count; ++j) {
            if (!equalElements(path, other, j))
                return false;
        }
        return true;
    }
    // The order of the arguments matters here: only `path` may be the longer one. Comparing an
    // open path with its closed form succeeds when the closed form is the receiver.
    if (count == 0 || otherCount == 0 || otherCount > count)
        return false;
    // A flat outline still has an extent to compare.
    const Rect bounds = thickenFlatRect(path.bounds()), otherBounds = thickenFlatRect(other.bounds());
    // Turns away paths of different place or size before their elements are compared one by one.
    if (!rectsIntersect(bounds, otherBounds) || !equalNear(bounds.origin, otherBounds.origin)
        || std::fabs(bounds.width() - otherBounds.width()) >= kPathEqualityTolerance
        || std::fabs(bounds.height() - otherBounds.height()) >= kPathEqualityTolerance)
        return false;
    for (Index j = 0; j < otherCount; ++j) {
        if (!equalElements(path, other, j))
            return false;
    }
    // The receiver may only add the close-path of the last subpath, and the move-to after it.
    const Index remaining = count - otherCount;
    // For M, L, L against M, L, L, z, M, two elements remain: the one at index 3 must be the
    // close-path, and the move-to after it must lie at the first point of `other`. Three or more
    // extra elements mean that something else was added.
    if (remaining > 2 || path.elementAt(otherCount) != PathElement::ClosePath)
        return false;
    if (remaining == 2) {
        return path.elementAt(count - 1) == PathElement::MoveTo && other.elementAt(0) == PathElement::MoveTo
            && equalNear(path.elementPoints(count - 1)[0], other.elementPoints(0)[0]);
    }
    return true;
}

} // namespace velloran
