// How the whole program measures and compares directions. Angles are radians from the positive
// x axis towards positive y; the canonical range is [0, 2 pi). A vector shorter than
// kAngleDirectionTolerance has direction 0, and an angle that close below 2 pi counts as 0.
#pragma once

#include "foundation/PlaneTolerances.h"
#include "platform/Geometry.h"

#include <numbers>

namespace velloran {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;

// Direction from p to q in [0, 2 pi] (not snapped near 2 pi); 0 when they are closer than
// the direction tolerance.
[[nodiscard]] double angleBetweenPoints(Point p, Point q);
[[nodiscard]] double angleOfVector(double dx, double dy);
// Whole turns removed into [0, 2 pi); a value within the tolerance below 2 pi becomes 0.
[[nodiscard]] double normalizeAngle(double angle);
// (a - b) into [0, 2 pi), both normalised first.
[[nodiscard]] double angleDifference(double a, double b);
// +1 or -1 by the sign of the difference a - b taken the short way round (in (-pi, pi]) when
// its magnitude exceeds the tolerance, else 0. The signed difference goes to *difference.
[[nodiscard]] int compareAngles(double a, double b, double tolerance, double *difference = nullptr);
[[nodiscard]] int angleTurnSign(double a, double b);
[[nodiscard]] bool anglesWithinTolerance(double a, double b, double tolerance);
// Within the direction tolerance of 0, pi/2, pi, 3 pi/2 or 2 pi.
[[nodiscard]] bool isRightAngleMultiple(double angle);
// 0 to 7, each upper bound (k + 1) pi/4 inclusive; normalised first.
[[nodiscard]] int angleOctant(double angle);
// 0 to 3, each upper bound inclusive; the angle is taken as given.
[[nodiscard]] int angleQuadrant(double angle);
// Mirrored about the x axis: 2 pi - a, with 0 staying 0.
[[nodiscard]] double reverseAngle(double angle);
// Mirrored left-right: pi - a, into [0, 2 pi).
[[nodiscard]] double flipAngleHorizontally(double angle);
// An angle in [0, 2 pi) as one in (-pi, pi].
[[nodiscard]] double signedAngle(double angle);
// An angle above pi replaced by its mirror 2 pi - a.
[[nodiscard]] double foldAngleToHalfTurn(double angle);
// Mean of two angles in [0, 2 pi) across the shorter arc; may be negative.
[[nodiscard]] double bisectAngles(double a, double b);
// Signed angle from u to v in [-pi, pi]; 0 when either is (nearly) a zero vector.
[[nodiscard]] double angleBetweenVectors(Point u, Point v);
// acos(x / r), or 0 unless the ratio lies strictly inside (-1, 1) and r is positive.
[[nodiscard]] double acosOfRatio(double r, double x);
// asin(y / r), or pi/2 unless the ratio lies strictly inside (-1, 1) and r is positive.
[[nodiscard]] double asinOfRatio(double r, double y);
// The angle rounded (half up, truncated towards zero) to a multiple of stepDegrees.
[[nodiscard]] double roundAngleToStep(double angle, double stepDegrees);
// p turned about centre, at its distance, to the nearest multiple of 15 degrees.
[[nodiscard]] Point snapPointTo15Degrees(Point p, Point centre);

[[nodiscard]] constexpr double degreesFromRadians(double radians) { return radians / kPi * 180.0; }
[[nodiscard]] constexpr double radiansFromDegrees(double degrees) { return degrees / 180.0 * kPi; }
// Degrees in (-180, 180] for an angle in [0, 2 pi).
[[nodiscard]] constexpr double signedDegreesFromRadians(double radians)
{
    const double degrees = degreesFromRadians(radians);
    return degrees > 180.0 ? degrees - 360.0 : degrees;
}
// SVG's gradians.
[[nodiscard]] constexpr double radiansFromGradians(double gradians) { return gradians / 200.0 * kPi; }

} // namespace velloran
