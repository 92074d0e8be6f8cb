// Private to the segment code: the few direction and line functions it needs, written to the
// system-wide conventions (radians from +x towards +y, [0, 2 pi), 0.00005 direction tolerance).
// They carry a seg prefix so that they stay out of the way of the shared angle and plane
// functions, which should replace them once those exist.
#pragma once

#include "geometry/GeometryTolerances.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

inline constexpr double kSegTwoPi = 2.0 * std::numbers::pi;

[[nodiscard]] inline double segDot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
[[nodiscard]] inline double segCross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
[[nodiscard]] inline Point segMidpoint(Point a, Point b) { return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; }
[[nodiscard]] inline Point segLerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Whole turns removed; a result within the direction tolerance below 2 pi becomes 0.
[[nodiscard]] inline double segNormalizeAngle(double a)
{
    if (a > kSegTwoPi)
        a = std::fmod(a, kSegTwoPi);
    else if (a < 0) {
        a = kSegTwoPi - std::fmod(-a, kSegTwoPi);
    }
    if (a >= kSegTwoPi - kDirectionTolerance)
        a = 0;
    return a;
}

// Direction of a vector: 0 for vectors shorter than the direction tolerance. Built on the arc
// sine as the rest of the program measures directions, brought into [0, 2 pi] by whole turns.
[[nodiscard]] inline double segAngleOfVector(double dx, double dy)
{
    const double length = std::hypot(dx, dy);
    if (!(length > kDirectionTolerance))
        return 0;
    const double a = std::asin(std::clamp(dy / length, -1.0, 1.0));
    double angle = dx > 0 ? a : std::numbers::pi - a;
    if (angle < 0)
        angle += kSegTwoPi;
    else if (angle > kSegTwoPi)
        angle -= kSegTwoPi;
    return angle;
}

[[nodiscard]] inline double segAngleBetweenPoints(Point p, Point q) { return segAngleOfVector(q.x - p.x, q.y - p.y); }

// (a - b) in [0, 2 pi), both normalised first.
[[nodiscard]] inline double segAngleDifference(double a, double b)
{
    double d = std::fmod(segNormalizeAngle(a) - segNormalizeAngle(b), kSegTwoPi);
    if (d < 0)
        d += kSegTwoPi;
    if (d >= kSegTwoPi - kDirectionTolerance)
        d = 0;
    return d;
}

// [0, 2 pi) to (-pi, pi].
[[nodiscard]] inline double segSignedAngle(double a) { return a > std::numbers::pi ? a - kSegTwoPi : a; }

// The intersection of the infinite lines p1-p2 and p3-p4; false when they are parallel (the
// determinant vanishes against 1 in double arithmetic).
[[nodiscard]] inline bool segIntersectLines(Point p1, Point p2, Point p3, Point p4, Point &crossing)
{
    const double d = (p2.y - p1.y) * (p4.x - p3.x) - (p2.x - p1.x) * (p4.y - p3.y);
    if (d + 1.0 == 1.0 || !std::isfinite(d))
        return false;
    const double t = ((p4.x - p3.x) * (p3.y - p1.y) - (p4.y - p3.y) * (p3.x - p1.x)) / d;
    crossing = segLerp(p1, p2, t);
    return isFinitePoint(crossing);
}

} // namespace velloran
