// The straight rules of a mouse trail (horizontal or vertical, right-angled corner, straight,
// centred straight) and the entry point that dispatches on the constraint.
#include "geometry/CLVMouseTrail.h"

#include "geometry/PathQueries.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Passes a single point, so callers use it only on move and line elements.
void setTrailElementPoint(BezierPath &path, Index index, Point point)
{
    const Point points[1] = {point};
    path.setElementPoints(index, points);
}

// The index must exist; callers check the element count first.
bool trailElementIsStraight(const BezierPath &path, Index index)
{
    const PathElement kind = path.elementAt(index);
    return kind == PathElement::MoveTo || kind == PathElement::LineTo;
}

} // namespace

double CLVMouseTrail::orthogonalFitErrorWithPoint(Point a, Point b) const
{
    const Index n = nPoints_;
    if (n < 4)
        return 0;
    // Swapping the arguments gives the other possible corner, which is how the right-angle rule
    // compares the two.
    const Point corner{b.x, a.y};
    const Point first = mouseTrailPointAtIndex(0);
    const double reach = pointDistance(first, mouseTrailPointAtIndex(n - 1));
    double sum = 0;
    Index counted = 0;
    for (Index k = 1; k <= n - 2; ++k) {
        const Point p = mouseTrailPointAtIndex(k);
        // Points farther from the start than the last point is are left out of the score.
        if (pointDistance(first, p) > reach)
            continue;
        // Distance to the nearer of the two lines through the corner. For a = (0, 0), b = (10, 10)
        // and p = (5, 1) it is 1 with corner (10, 0), but 5 with corner (0, 10).
        sum += std::min(std::fabs(corner.x - p.x), std::fabs(corner.y - p.y));
        ++counted;
    }
    // With no point or one point counted the sum already is the mean, and zero is never divided
    // by.
    return counted >= 2 ? sum / static_cast<double>(counted) : sum;
}

void CLVMouseTrail::loadTrailingSegmentOfLinearPath(BezierPath &path, Point point) const
{
    const Index e = path.elementCount();
    if (e > 0 && path.elementAt(e - 1) == PathElement::LineTo)
        setTrailElementPoint(path, e - 1, point);
}

void CLVMouseTrail::loadTrailingSegmentOfLinearCenteredPath(BezierPath &path, Point point) const
{
    loadTrailingSegmentOfLinearPath(path, point);
    const Index e = path.elementCount();
    // The press point stays the line's middle: the start mirrors the pointer through it.
    if (e >= 2 && nPoints_ >= 2 && path.elementAt(e - 2) == PathElement::MoveTo)
        setTrailElementPoint(path, e - 2, mouseTrailPointAtIndex(0) * 2 - point);
}

void CLVMouseTrail::loadTrailingSegmentOfHorizontalVerticalPath(BezierPath &path, Point point) const
{
    const Index e = path.elementCount();
    // The rule moves the trailing vertex only; a curve there is not a line to straighten.
    if (e < 2 || !trailElementIsStraight(path, e - 2) || !trailElementIsStraight(path, e - 1))
        return;
    const Point q = path.elementPoints(e - 2)[0];
    // A tie goes vertical.
    const Point target = std::fabs(point.x - q.x) > std::fabs(point.y - q.y) ? Point{point.x, q.y} : Point{q.x, point.y};
    setTrailElementPoint(path, e - 1, target);
}

void CLVMouseTrail::loadTrailingSegmentOfOrthogonalPath(BezierPath &path, Point point) const
{
    (void)point;
    const Index e = path.elementCount();
    if (e < 3 || path.elementAt(e - 2) == PathElement::ClosePath || !trailElementIsStraight(path, e - 2))
        return;
    const Point a = pointAtBezierIndex(path, e - 3);
    const Point b = pointAtBezierIndex(path, e - 1);
    const double horizontalFirst = orthogonalFitErrorWithPoint(a, b);
    const double verticalFirst = orthogonalFitErrorWithPoint(b, a);
    setTrailElementPoint(path, e - 2, horizontalFirst < verticalFirst ? Point{b.x, a.y} : Point{a.x, b.y});
}

void CLVMouseTrail::addPoint(Point point, BezierPath &path)
{
    addMouseTrailPoint(point);
    switch (pathConstraint_) {
    case static_cast<std::int32_t>(PathConstraint::HorizontalVertical):
        loadTrailingSegmentOfHorizontalVerticalPath(path, point);
        break;
    case static_cast<std::int32_t>(PathConstraint::RightAngledCorner):
        loadTrailingSegmentOfOrthogonalPath(path, point);
        break;
    case static_cast<std::int32_t>(PathConstraint::StraightLine):
        loadTrailingSegmentOfLinearPath(path, point);
        break;
    case static_cast<std::int32_t>(PathConstraint::CenteredLine):
        loadTrailingSegmentOfLinearCenteredPath(path, point);
        break;
    case static_cast<std::int32_t>(PathConstraint::Quadratic):
        loadTrailingSegmentOfPath_Quadratic(path);
        break;
    case static_cast<std::int32_t>(PathConstraint::QuadraticContinuous):
        loadTrailingSegmentOfPath_Quadratic_Continuous(path);
        break;
    case static_cast<std::int32_t>(PathConstraint::Cubic):
        loadTrailingSegmentOfPath_Cubic(path);
        break;
    case static_cast<std::int32_t>(PathConstraint::CubicContinuous):
        loadTrailingSegmentOfPath_Cubic_Continuous(path);
        break;
    default:
        break;
    }
}

} // namespace velloran
