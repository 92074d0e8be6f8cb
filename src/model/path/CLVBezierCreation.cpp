// Creating a path by mouse: the creation hooks that BezierCreationSteps calls and the path kinds
// override to draw other paths with the same steps.
#include "model/path/CLVBezier.h"

#include "geometry/CLVBezSegment.h"
#include "geometry/CLVMouseTrail.h"
#include "geometry/PathElementAppend.h"
#include "geometry/PathQueries.h"
#include "model/path/BezierCreationHost.h"

namespace velloran {

namespace {

// The on-path point of a move, line or curve; none for a close.
std::optional<Point> creationOnPathPoint(const BezierPath &path, Index index)
{
    const std::span<const Point> points = path.elementPoints(index);
    if (points.empty())
        return std::nullopt;
    return points.back();
}

} // namespace

std::unique_ptr<CLVMouseTrail> CLVBezier::firstPointBez(Point point)
{
    bezPath_.moveTo(point);
    bezPath_.curveTo(point, point, point);
    didChange();
    return std::make_unique<CLVMouseTrail>();
}

void CLVBezier::createWithPoint(CLVMouseTrail *trail, Point point)
{
    if (!trail)
        return;
    trail->setPathConstraint(pathConstraint());
    trail->addPoint(point, bezPath_);
}

void CLVBezier::addSegmentForTrail(CLVMouseTrail *trail)
{
    const std::optional<Point> commit
        = trail && trail->nMouseTrailPoints() > 0
              ? std::optional<Point>(trail->mouseTrailPointAtIndex(trail->nMouseTrailPoints() - 1))
              : std::nullopt;
    const Point current = bezPath_.currentPoint();
    bezPath_.curveTo(current, current, current);
    if (!trail)
        return;
    trail->clear();
    trail->setPathConstraint(pathConstraint());
    if (commit)
        trail->addPoint(*commit, bezPath_);
}

void CLVBezier::dropSegmentForTrail(CLVMouseTrail *trail)
{
    removeLastPoint();
    if (bezSegmentCount(bezPath_) <= 0 || !trail)
        return;
    trail->clear();
    trail->setPathConstraint(pathConstraint());
    // Seeded with its own end, the segment now in progress collapses its controls onto it.
    trail->addPoint(endPoint(bezPath_), bezPath_);
}

void CLVBezier::removeLastPoint()
{
    const Index n = bezPath_.elementCount();
    if (n < 2)
        return;
    BezierPath shorter = bezPath_;
    shorter.removeAllPoints();
    for (Index i = 0; i + 1 < n; ++i)
        pathAppendElement(shorter, bezPath_.elementAt(i), bezPath_.elementPoints(i));
    setBezPath(std::move(shorter));
}

void CLVBezier::closeClBez()
{
    BezierPath closed = bezPath_;
    closed.closePath();
    setBezPath(std::move(closed));
}

void CLVBezier::lastPointBezInView(BezierCreationHost *)
{
    if (bezPath_.elementCount() < 2)
        return;
    if (lastTwoPointsDistinct())
        addPointBez();
    removeLastPoint();
}

void CLVBezier::addPointBez()
{
    const Index n = bezPath_.elementCount();
    if (n < 2)
        return;
    const PathElement last = bezPath_.elementAt(n - 1);
    const PathElement before = bezPath_.elementAt(n - 2);
    if ((last == PathElement::MoveTo || last == PathElement::LineTo)
        && (before == PathElement::MoveTo || before == PathElement::LineTo || before == PathElement::CurveTo)) {
        // A straight last element survives the closing step as a nearly straight curve: the
        // step removes the line that follows it.
        const Point b = bezPath_.elementPoints(n - 1)[0];
        const Point a = bezPath_.elementPoints(n - 2).back();
        removeLastPoint();
        bezPath_.curveTo(b, a * 0.9 + b * 0.1, a * 0.1 + b * 0.9);
        bezPath_.lineTo(b);
    }
    didChange();
}

Point CLVBezier::refPointForCreate() const
{
    const Index n = bezPath_.elementCount();
    if (n == 0)
        return kZeroPoint;
    return creationOnPathPoint(bezPath_, n == 1 ? 0 : n - 2).value_or(kZeroPoint);
}

bool CLVBezier::pointAtIndexDistinctFromPointAtIndex(Index i, Index j) const
{
    const Index n = bezPath_.elementCount();
    if (i < 0 || j < 0 || i >= n || j >= n)
        return true;
    if (bezPath_.elementAt(i) == PathElement::ClosePath)
        return true;
    // A move-to is compared through the element before the one it is compared with.
    if (j > 0 && (bezPath_.elementAt(i) == PathElement::MoveTo || bezPath_.elementAt(j) == PathElement::MoveTo))
        --j;
    const std::optional<Point> a = creationOnPathPoint(bezPath_, i);
    const std::optional<Point> b = creationOnPathPoint(bezPath_, j);
    if (!a || !b)
        return true;
    return !(pointDistance(*a, *b) < distinctDistance());
}

} // namespace velloran
