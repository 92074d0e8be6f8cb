// The polyline's answers to the snapping engine: its segments as snapping lines and orientation
// segments, and the extension line through a vertex.
#include "model/shapes/CLVPath.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSegment.h"
#include "model/graphic/CLVSnap.h"

#include <cmath>
#include <limits>

namespace velloran {

namespace {

// The on-path point of an element; a close gives the start of its subpath.
Point pathSnapOnPathPoint(const BezierPath &path, Index index)
{
    if (path.elementAt(index) == PathElement::ClosePath) {
        for (Index i = index - 1; i >= 0; --i)
            if (path.elementAt(i) == PathElement::MoveTo)
                return path.elementPoints(i)[0];
        return path.elementCount() > 0 && !path.elementPoints(0).empty() ? path.elementPoints(0)[0] : kZeroPoint;
    }
    return path.elementPoints(index).back();
}

// Orientation snaps found along a segment's direction and across it.
constexpr std::int32_t kPathSnapParallel = 10;
constexpr std::int32_t kPathSnapPerpendicular = 11;
// Points this close count as one in the orientation test.
constexpr double kPathOrientTolerance = 0.0005;
// The calling point must lie farther than this from both ends of a segment that orients it.
constexpr double kPathOrientEndClearance = 0.001;

bool pathOrientInLimit(const Rect &limit, Point p)
{
    return limit == kZeroRect || rectContainsPoint(limit, p);
}

} // namespace

void CLVPath::oGuideIntraTest(CLVSnap &snap)
{
    if (orientSegments() < 2 || !snap.callingGraphic())
        return;
    const Point r = snap.snapReference();
    const Point o = snap.callingGraphic()->referenceOrientSnap();
    const Point k = snap.callingPoint();
    const double reach = pointDistance(r, o);
    // The horizontal and vertical guides deal with axis directions.
    if (isRightAngleMultiple(angleBetweenPoints(r, o)))
        return;
    const Index count = orientSegments();
    for (Index i = 0; i < count; ++i) {
        Point a;
        Point b;
        loadOrientWithIndex(i, &a, &b);
        if (!pathOrientInLimit(snap.limitBounds(), a) || !pathOrientInLimit(snap.limitBounds(), b))
            continue;
        double theta = angleBetweenPoints(a, b);
        if (isRightAngleMultiple(theta) || !(pointDistance(k, a) > kPathOrientEndClearance)
            || !(pointDistance(k, b) > kPathOrientEndClearance))
            continue;
        const double limit = snap.snapDelta() + kPathOrientTolerance;
        Point p = o + reach * Point{std::cos(theta), std::sin(theta)};
        double e = pointDistance(p, r);
        int turns = 0;
        while (e > limit && turns < 3) {
            theta = normalizeAngle(theta + kPi / 2);
            p = o + reach * Point{std::cos(theta), std::sin(theta)};
            e = pointDistance(p, r);
            ++turns;
        }
        if (!(e < limit))
            continue;
        (void)snap.offerSnap(p, e, turns % 2 == 0 ? kPathSnapParallel : kPathSnapPerpendicular);
    }
}

Index CLVPath::nSnappingLines() const
{
    const std::optional<BezierPath> snapPath = bezPathForSnapping();
    if (!snapPath || snapPath->isEmpty())
        return 0;
    return snapPath->elementCount() - 1;
}

void CLVPath::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    const std::optional<BezierPath> snapPath = bezPathForSnapping();
    if (!snapPath || !a || !b)
        return;
    const Index n = snapPath->elementCount();
    if (n <= 1 || index < 0 || index >= n - 1)
        return;
    *a = pathSnapOnPathPoint(*snapPath, index);
    *b = pathSnapOnPathPoint(*snapPath, index + 1);
}

Index CLVPath::orientSegments() const
{
    const Index n = path().elementCount();
    if (n < 2)
        return 0;
    // The segment being drawn does not orient its own snapping.
    return isCreatingGraphic() && n > 2 ? n - 2 : n - 1;
}

Index CLVPath::guidelinePoints() const
{
    const Index count = CLVBezier::guidelinePoints();
    return isCreatingGraphic() && count >= 2 ? count - 1 : count;
}

bool CLVPath::loadExtendCheckSegment(CLVBezSegment &segment, Point *moveVector, Point fromPoint, double checkDistance)
{
    const BezierPath &p = path();
    const Index n = p.elementCount();
    if (n < 2)
        return false;
    for (Index i = 0; i < n; ++i) {
        if (p.elementAt(i) == PathElement::ClosePath)
            continue;
        const Point vertex = pointForPathIndex(i);
        if (!(pointDistance(vertex, fromPoint) < checkDistance))
            continue;
        const double theta = i == 0 ? angleBetweenPoints(vertex, pointForPathIndex(1))
                                    : angleBetweenPoints(pointForPathIndex(i - 1), vertex);
        const Point move = moveVector ? *moveVector : kZeroPoint;
        const double reach = checkDistance + std::hypot(move.x, move.y);
        segment.cleanSegment();
        segment.setStart(vertex + reach * Point{std::cos(theta), std::sin(theta)});
        segment.setEnd(vertex + reach * Point{std::cos(theta + kPi), std::sin(theta + kPi)});
        segment.setLinearControls();
        segment.setSegValid(true);
        segment.setCurved(false);
        segment.setLineSeg(true);
        segment.setCloseSeg(false);
        segment.translateSegmentByVector(move);
        return true;
    }
    return false;
}

} // namespace velloran
