// Rounding and cutting corners between straight segments, shortening a segment to stop short of
// a point, and directions along a segment.
#include "geometry/CLVBezSegment.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment_p.h"
#include "geometry/CLVBezSolve.h"
#include "geometry/GeometryTolerances.h"
#include "geometry/SegmentPlaneMath_p.h"

#include <cmath>

namespace velloran {

namespace {

// Builds corner joins between two segments treated as straight lines, trims a segment to a given
// distance from a point, and finds directions, or the point in a given direction, along it. The
// corner code is const and returns new segments, while peeling rewrites the segment's own points
// and so must also renew the stored length and drop the caches derived from the old shape. Peeling
// forward reuses peeling back on the reversed segment. Peeling and the direction search both find
// their parameter by false position, moving one end of a bracket per step.
constexpr int kCornerFillet = 0;
constexpr int kCornerChamfer = 1;

CLVBezSegmentPtr filletLine(Point from, Point to)
{
    // A line takes no shape from its controls, so both are filled with the zero point.
    return segmentFromCurve({from, kZeroPoint, kZeroPoint, to, SegmentKind::Line});
}

Point filletPointOnCircle(Point center, double radius, double angle)
{
    const double a = normalizeAngle(angle);
    return {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
}

bool filletAllFinite(std::initializer_list<Point> points)
{
    for (Point p : points)
        if (!isFinitePoint(p))
            return false;
    return true;
}

} // namespace

// Returns the pieces in order from this segment's far end to the other's: three for a chamfer,
// four for a fillet. An unknown type, lines without a finite crossing, or non-finite points give
// an empty list.
CLVBezSegmentList CLVBezSegment::filletWithSegment(const CLVBezSegment &other, double radius, bool allowFlip,
                                                   bool allowOtherFlip, int type, Point *circleCenter) const
{
    if (type != kCornerFillet && type != kCornerChamfer)
        return {};
    // Both segments count as the straight lines through their ends.
    const auto crossing = intersectLines(start_, end_, other.start_, other.end_);
    if (!crossing || !isFinitePoint(crossing->point))
        return {};
    const Point corner = crossing->point;

    // The far points: the ends that the corner's legs run out to.
    Point farA, farB;
    // A chamfer takes whichever end lies farther from the corner on each segment. A fillet keeps
    // this start and the other's end unless the matching flip flag allows the farther end to
    // replace it.
    if (type == kCornerChamfer) {
        farA = pointDistance(corner, end_) > pointDistance(corner, start_) ? end_ : start_;
        farB = pointDistance(corner, other.start_) > pointDistance(corner, other.end_) ? other.start_ : other.end_;
    } else {
        farA = allowFlip && pointDistance(corner, end_) > pointDistance(corner, start_) ? end_ : start_;
        farB = allowOtherFlip && pointDistance(corner, other.start_) > pointDistance(corner, other.end_) ? other.start_
                                                                                                         : other.end_;
    }
    const double a1 = angleBetweenPoints(corner, farA);
    const double a2 = angleBetweenPoints(corner, farB);
    double inner = angleDifference(a1, a2);
    double turn = 1.0;
    // Folds the angle between the legs to at most half a turn; turn remembers which side was
    // folded, so the centre and the arc steps later go the right way round. For example, 270
    // degrees becomes 90 with turn -1.
    if (inner > std::numbers::pi) {
        inner = normalizeAngle(kTwoPi - inner);
        turn = -1.0;
    }
    // The arc touches both legs this far from the corner.
    const double tangentLength = radius / std::tan(inner * 0.5);
    const Point t1 = corner + tangentLength * Point{std::cos(a1), std::sin(a1)};
    const Point t2 = corner + tangentLength * Point{std::cos(a2), std::sin(a2)};
    // Legs that fold onto each other make the tangent zero and the division non-finite, which is
    // caught here before any segment is built.
    if (!filletAllFinite({t1, t2, farA, farB}))
        return {};

    // The cut is the chord between the points where an arc of this radius would touch: 14.1 long
    // for radius 10 at a right angle.
    if (type == kCornerChamfer)
        return {filletLine(farA, t1), filletLine(t1, t2), filletLine(t2, farB)};

    // A radius is perpendicular to its tangent, so the centre lies a quarter turn off the second
    // leg at T2, on the side facing the first leg.
    const Point center = filletPointOnCircle(t2, radius, a2 + turn * std::numbers::pi / 2);
    if (circleCenter)
        *circleCenter = center;
    // The arc runs from T1 through its midpoint P (seen from the centre towards the corner) to
    // T2; each half is the cubic through four equally spaced points of the circle.
    const double toCorner = angleBetweenPoints(center, corner);
    const Point mid = filletPointOnCircle(center, radius, toCorner);
    double halfSweep = angleDifference(angleBetweenPoints(center, t2), toCorner);
    if (halfSweep > std::numbers::pi)
        halfSweep = normalizeAngle(kTwoPi - halfSweep);
    // Thirds of the half sweep give the two inner points of each cubic. At a right angle the half
    // sweep is 45 degrees, so they lie 15 and 30 degrees from the midpoint; positive steps lead to
    // T2, negative ones to T1.
    const double step = turn * halfSweep / 3.0;
    const Point q1 = filletPointOnCircle(center, radius, toCorner + step);
    const Point q2 = filletPointOnCircle(center, radius, toCorner + 2 * step);
    const Point r1 = filletPointOnCircle(center, radius, toCorner - step);
    const Point r2 = filletPointOnCircle(center, radius, toCorner - 2 * step);
    if (!filletAllFinite({center, mid, q1, q2, r1, r2}))
        return {};
    return {filletLine(farA, t1), bezSegmentForStart(t1, r2, r1, mid), bezSegmentForStart(mid, q1, q2, t2),
            filletLine(t2, farB)};
}

CLVBezSegmentList CLVBezSegment::chamverWithSegment(const CLVBezSegment &other, double radius) const
{
    return filletWithSegment(other, radius, false, false, kCornerChamfer, nullptr);
}

// --- peeling --------------------------------------------------------------------------------

bool CLVBezSegment::peelBack(double amount, Point p)
{
    const double fromStart = pointDistance(start_, p);
    if (!(amount > kPeelMinAmount && amount < fromStart))
        return false;
    // On a line ending at p, distance and length agree, so the parameter follows directly: length
    // 10 and amount 3 put the new end at 0.7.
    if (!curved() && pointDistance(p, end_) <= kPeelPointAtEnd) {
        const double length = segmentLength();
        if (amount < length && length > kPeelMinLength) {
            end_ = evalAtPercentAlong(1.0 - amount / length);
            segmentLength_ = length - amount;
        } else {
            // Nothing usable would remain, so the line collapses onto its end with length zero.
            start_ = end_;
            segmentLength_ = 0;
        }
        dropPlacedCaches();
        lengthSearchCache_.reset();
        return true;
    }

    // Regula falsi on the distance from p, which falls from fromStart at t = 0 to about 0 at
    // t = 1 (p lies at or near the end).
    double tLow = 0, dLow = fromStart;
    double tHigh = 1, dHigh = 0;
    // The first guess treats distance as falling evenly along the segment.
    double t = 1.0 - amount / fromStart;
    double d = pointDistance(p, evalAtPercentAlong(t));
    for (int trial = 0; trial < kPeelMaxTrials && std::fabs(d - amount) > kPeelDistanceTolerance; ++trial) {
        if (d > amount) {
            tLow = t;
            dLow = d;
        } else {
            tHigh = t;
            dHigh = d;
        }
        // Interpolates between the bracket's ends. With distance 10 at the start and amount 3, the
        // first try is 0.7; if the distance there is 4, the next is 0.7 + 1/4 * 0.3 = 0.775.
        const double next = tLow + (dLow - amount) / (dLow - dHigh) * (tHigh - tLow);
        // Equal distances at both ends of the bracket would divide by zero; the last finite t is
        // then kept for the cut.
        if (!std::isfinite(next))
            break;
        t = next;
        d = pointDistance(p, evalAtPercentAlong(t));
    }

    CLVBezSolve solve(this);
    solve.cutAtPercentAlong(t, true);
    start_ = solve.start();
    control1_ = solve.control1();
    control2_ = solve.control2();
    end_ = solve.end();
    // A negative length means not yet known, so segmentLength() measures the new shape when next
    // asked. The search cache holds lengths of pieces of the old curve and has to go with it.
    segmentLength_ = -1;
    dropPlacedCaches();
    lengthSearchCache_.reset();
    return true;
}

bool CLVBezSegment::peelForward(double amount, Point p)
{
    const double fromEnd = pointDistance(end_, p);
    if (!(amount > kPeelMinAmount && amount < fromEnd))
        return false;
    if (!curved() && pointDistance(p, start_) <= kPeelPointAtEnd) {
        const double length = segmentLength();
        dropPlacedCaches();
        lengthSearchCache_.reset();
        if (amount < length && length > kPeelMinLength) {
            start_ = evalAtPercentAlong(amount / length);
            segmentLength_ = length - amount;
            return true;
        }
        start_ = end_;
        segmentLength_ = 0;
        return false;
    }
    // Reversing makes the start the end, so peelBack repeats the range test already passed above
    // and cannot refuse. The second reversal restores the direction.
    reverseSegment();
    peelBack(amount, p);
    reverseSegment();
    return true;
}

// --- directions ----------------------------------------------------------------------------

double CLVBezSegment::tangentAtFractionAlong(double t, double *tangent) const
{
    // A segment that is neither curved nor a line keeps the zero vector, and the angle is taken
    // from that.
    Point derivative = kZeroPoint;
    if (curved() || lineSeg())
        derivative = segmentCurveDerivative(curve(), t);
    const double angle = angleOfVector(derivative.x, derivative.y);
    if (tangent)
        *tangent = angle;
    return angle;
}

double CLVBezSegment::loadTangent(double *tangent, double t) const
{
    const Point derivative = segmentCurveDerivative(curve(), t);
    const double angle = angleOfVector(derivative.x, derivative.y);
    if (tangent)
        *tangent = angle;
    return angle;
}

// Leaves dx and dy untouched when the segment is not curved, so the caller must set them
// beforehand.
void CLVBezSegment::computeTangentAtFractionAlong(double t, double &dx, double &dy) const
{
    if (!curved())
        return;
    const Point derivative = segmentCurveDerivative(curve(), t);
    dx = derivative.x;
    dy = derivative.y;
}

// Finds a point seen from center in the direction angle, to within limit radians. The start is
// tried first, then the end; if the direction does not fall between them, the midpoint of the
// chord is returned instead. tmpAngle receives the direction of the last point tested, which in
// that fallback is the end.
Point CLVBezSegment::pointAtRadians(double angle, Point center, double limit, double *tmpAngle) const
{
    // Signed difference from the wanted direction, the short way round.
    const auto offset = [&](Point p) {
        const double direction = angleBetweenPoints(center, p);
        if (tmpAngle)
            *tmpAngle = direction;
        return signedAngle(angleDifference(angle, direction));
    };
    const double f0 = offset(start_);
    if (std::fabs(f0) < limit)
        return start_;
    const double f1 = offset(end_);
    if (std::fabs(f1) < limit)
        return end_;
    // Between the two only when the differences have opposite signs on the short arc joining
    // the two directions (not across the opposite direction).
    if (!(f0 * f1 < 0 && std::fabs(f0) + std::fabs(f1) < std::numbers::pi))
        return segMidpoint(start_, end_);

    double tLow = 0, fLow = f0, tHigh = 1, fHigh = f1;
    Point found = segMidpoint(start_, end_);
    for (int step = 0; step < kPointAtRadiansMaxSteps; ++step) {
        // The differences have opposite signs, so the divisor is not zero at the outset. With -0.2
        // at the start and 0.6 at the end, the first t is 0.2 / 0.8 = 0.25.
        const double t = tLow - fLow * (tHigh - tLow) / (fHigh - fLow);
        if (!std::isfinite(t))
            break;
        found = evalAtPercentAlong(t);
        const double f = offset(found);
        if (std::fabs(f) < limit)
            break;
        // Replaces the bound whose sign matches, which keeps the wanted direction bracketed. If
        // the steps run out, the latest point is returned even though it missed the limit.
        if ((f < 0) == (fLow < 0)) {
            tLow = t;
            fLow = f;
        } else {
            tHigh = t;
            fHigh = f;
        }
    }
    return found;
}

} // namespace velloran
