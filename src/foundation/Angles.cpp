#include "foundation/Angles.h"

#include "foundation/PlaneTolerances.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// cos and sin of an angle in degrees, exact at the right angles, where the converted radians
// would leave 1e-16 in the coordinate that should be zero (a snapped vertical would lean).
void cosSinOfDegrees(double degrees, double &cosine, double &sine)
{
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0)
        turned += 360.0;
    if (turned == 0) {
        cosine = 1, sine = 0;
    } else if (turned == 90) {
        cosine = 0, sine = 1;
    } else if (turned == 180) {
        cosine = -1, sine = 0;
    } else if (turned == 270) {
        cosine = 0, sine = -1;
    } else {
        const double radians = radiansFromDegrees(degrees);
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
}

} // namespace

double angleOfVector(double dx, double dy)
{
    if (std::hypot(dx, dy) <= kAngleDirectionTolerance)
        return 0;
    // atan2 rather than the arc sine of dy / length: the same direction, but without the loss of
    // half the digits that the arc sine suffers near the vertical.
    const double angle = std::atan2(dy, dx);
    return angle < 0 ? angle + kTwoPi : angle;
}

double angleBetweenPoints(Point p, Point q) { return angleOfVector(q.x - p.x, q.y - p.y); }

double normalizeAngle(double angle)
{
    if (angle > kTwoPi)
        angle = std::fmod(angle, kTwoPi);
    else if (angle < 0)
        angle = kTwoPi - std::fmod(-angle, kTwoPi);
    if (angle >= kTwoPi - kAngleDirectionTolerance)
        angle = 0;
    return angle;
}

double angleDifference(double a, double b)
{
    double difference = normalizeAngle(a) - normalizeAngle(b);
    if (difference < 0)
        difference += kTwoPi;
    if (difference >= kTwoPi - kAngleDirectionTolerance)
        difference = 0;
    return difference;
}

int compareAngles(double a, double b, double tolerance, double *difference)
{
    double d = angleDifference(a, b);
    if (d > kPi)
        d -= kTwoPi;
    if (difference)
        *difference = d;
    if (std::fabs(d) > tolerance)
        return d > 0 ? 1 : -1;
    return 0;
}

int angleTurnSign(double a, double b) { return compareAngles(a, b, kAngleDirectionTolerance); }

bool anglesWithinTolerance(double a, double b, double tolerance)
{
    double d = 0;
    (void)compareAngles(a, b, tolerance, &d);
    return std::fabs(d) <= tolerance;
}

bool isRightAngleMultiple(double angle)
{
    const double n = normalizeAngle(angle);
    for (int quarter = 0; quarter <= 4; ++quarter) {
        if (std::fabs(n - quarter * (kPi / 2)) <= kAngleDirectionTolerance)
            return true;
    }
    return false;
}

int angleOctant(double angle)
{
    const double n = normalizeAngle(angle);
    for (int octant = 0; octant < 7; ++octant) {
        if (n <= (octant + 1) * (kPi / 4))
            return octant;
    }
    return 7;
}

int angleQuadrant(double angle)
{
    if (angle <= kPi / 2)
        return 0;
    if (angle <= kPi)
        return 1;
    if (angle <= 3 * kPi / 2)
        return 2;
    return 3;
}

double reverseAngle(double angle) { return angle == 0 ? 0 : kTwoPi - angle; }

double flipAngleHorizontally(double angle)
{
    const double flipped = kPi - angle;
    return flipped < 0 ? flipped + kTwoPi : flipped;
}

double signedAngle(double angle) { return angle > kPi ? angle - kTwoPi : angle; }

double foldAngleToHalfTurn(double angle) { return angle > kPi ? normalizeAngle(kTwoPi - angle) : angle; }

double bisectAngles(double a, double b)
{
    if (a > kPi && b < a - kPi)
        a -= kTwoPi;
    else if (b > a + kPi)
        b -= kTwoPi;
    return (a + b) / 2;
}

double angleBetweenVectors(Point u, Point v)
{
    const double lengths = std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
    if (lengths <= 0.001)
        return 0;
    // The unsigned angle from atan2 of |cross| and dot equals the arc cosine of dot / lengths,
    // but stays accurate near 0 and pi, where the arc cosine loses half its digits.
    const double dot = u.x * v.x + u.y * v.y;
    const double cross = u.x * v.y - u.y * v.x;
    const double unsignedAngle = std::atan2(std::fabs(cross), dot);
    return u.x * v.y < u.y * v.x ? -unsignedAngle : unsignedAngle;
}

double acosOfRatio(double r, double x)
{
    if (r <= 0.000000001 || std::fabs(x) >= r)
        return 0;
    return std::acos(x / r);
}

double asinOfRatio(double r, double y)
{
    if (r <= 0.00001 || std::fabs(y) >= r)
        return kPi / 2;
    return std::asin(y / r);
}

double roundAngleToStep(double angle, double stepDegrees)
{
    // No step, no rounding (a zero step would divide by zero and answer not-a-number).
    if (!(stepDegrees > 0) || !std::isfinite(stepDegrees))
        return angle;
    const double degrees = degreesFromRadians(angle);
    return radiansFromDegrees(std::trunc((degrees + stepDegrees / 2) / stepDegrees) * stepDegrees);
}

Point snapPointTo15Degrees(Point p, Point centre)
{
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    const double radius = std::hypot(dx, dy);
    const double degrees = degreesFromRadians(angleOfVector(dx, dy));
    const double snapped = std::trunc((degrees + 7.5) / 15.0) * 15.0;
    double cosine = 1;
    double sine = 0;
    cosSinOfDegrees(snapped, cosine, sine);
    return {centre.x + radius * cosine, centre.y + radius * sine};
}

} // namespace velloran
