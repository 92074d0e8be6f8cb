// The geometry of one segment as a plain value: four points and a kind. The recursive searches
// (intersection, tight bounds, arc length, distance) halve these on the stack, so no step of a
// recursion touches the heap; CLVBezSegment is the object the rest of the program holds.
#pragma once

#include "geometry/GeometryTolerances.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velloran {

// Evaluation tests quadratic first, then cubic, and treats everything else (Line or None) as
// the straight chord; only appending, tangents and cutting tell Line from None.
enum class SegmentKind : std::uint8_t { None = 0, Line = 1, Cubic = 2, Quadratic = 3 };

struct SegmentCurve {
    Point start;
    Point control1; // a quadratic's only control point
    Point control2; // unused by quadratics and straight segments
    Point end;
    SegmentKind kind = SegmentKind::None;

    [[nodiscard]] bool isCurve() const { return kind == SegmentKind::Cubic || kind == SegmentKind::Quadratic; }
};

// Distance by the plain square root: std::hypot guards against overflow far beyond any
// document coordinate and costs several times as much in the inner loops of the searches.
[[nodiscard]] inline double segmentPointDistance(Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The point at t (not clamped), in Bernstein form: every term is a convex combination for t in
// [0, 1], so the ends come out exactly and no cancellation creeps in near them.
[[nodiscard]] inline Point segmentCurvePoint(const SegmentCurve &c, double t)
{
    const double u = 1.0 - t;
    switch (c.kind) {
    case SegmentKind::Quadratic: {
        const double a = u * u, b = 2.0 * t * u, d = t * t;
        return {a * c.start.x + b * c.control1.x + d * c.end.x, a * c.start.y + b * c.control1.y + d * c.end.y};
    }
    case SegmentKind::Cubic: {
        const double a = u * u * u, b = 3.0 * t * u * u, d = 3.0 * t * t * u, e = t * t * t;
        return {a * c.start.x + b * c.control1.x + d * c.control2.x + e * c.end.x,
                a * c.start.y + b * c.control1.y + d * c.control2.y + e * c.end.y};
    }
    default:
        return {u * c.start.x + t * c.end.x, u * c.start.y + t * c.end.y};
    }
}

// The derivative at t; the chord vector for straight segments.
[[nodiscard]] inline Point segmentCurveDerivative(const SegmentCurve &c, double t)
{
    const double u = 1.0 - t;
    switch (c.kind) {
    case SegmentKind::Quadratic:
        return 2.0 * u * (c.control1 - c.start) + 2.0 * t * (c.end - c.control1);
    case SegmentKind::Cubic:
        return -3.0 * u * u * c.start + 3.0 * u * (1.0 - 3.0 * t) * c.control1 + 3.0 * t * (2.0 - 3.0 * t) * c.control2
            + 3.0 * t * t * c.end;
    default:
        return c.end - c.start;
    }
}

// Halves at t = 1/2 by de Casteljau's construction (exact up to rounding); straight segments
// of either kind give two lines.
inline void halveSegmentCurve(const SegmentCurve &c, SegmentCurve &left, SegmentCurve &right)
{
    const auto mid = [](Point a, Point b) { return Point{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; };
    switch (c.kind) {
    case SegmentKind::Quadratic: {
        const Point l = mid(c.start, c.control1), r = mid(c.control1, c.end), m = mid(l, r);
        left = {c.start, l, kZeroPoint, m, SegmentKind::Quadratic};
        right = {m, r, kZeroPoint, c.end, SegmentKind::Quadratic};
        return;
    }
    case SegmentKind::Cubic: {
        const Point a = mid(c.start, c.control1), b = mid(c.control1, c.control2), e0 = mid(c.control2, c.end);
        const Point d = mid(a, b), e = mid(b, e0), m = mid(d, e);
        left = {c.start, a, d, m, SegmentKind::Cubic};
        right = {m, e, e0, c.end, SegmentKind::Cubic};
        return;
    }
    default: {
        const Point m = mid(c.start, c.end);
        left = {c.start, kZeroPoint, kZeroPoint, m, SegmentKind::Line};
        right = {m, kZeroPoint, kZeroPoint, c.end, SegmentKind::Line};
        return;
    }
    }
}

// Running minimum and maximum of points. A NaN or infinite coordinate poisons the result, so
// that such a segment gets an empty rectangle and meets nothing.
struct SegmentBoundsAccumulator {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    bool poisoned = false;

    void add(Point p)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            poisoned = true;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    [[nodiscard]] Rect rect() const
    {
        if (poisoned || !(minX <= maxX) || !(minY <= maxY)) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            return {nan, nan, nan, nan};
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

// The rectangle around the end points and the control points the kind uses.
[[nodiscard]] inline Rect segmentCurveQuickBoundsRaw(const SegmentCurve &c)
{
    SegmentBoundsAccumulator acc;
    acc.add(c.start);
    acc.add(c.end);
    if (c.kind == SegmentKind::Cubic) {
        acc.add(c.control1);
        acc.add(c.control2);
    } else if (c.kind == SegmentKind::Quadratic) {
        acc.add(c.control1);
    }
    return acc.rect();
}

// The raw rectangle with every axis narrower than 1 widened by 0.5 on both sides, so that the
// rectangle of any finite segment has positive area.
[[nodiscard]] inline Rect segmentCurveQuickBounds(const SegmentCurve &c)
{
    Rect r = segmentCurveQuickBoundsRaw(c);
    if (r.size.width < kQuickBoundsThinExtent) {
        r.origin.x -= kQuickBoundsWidening;
        r.size.width += 2 * kQuickBoundsWidening;
    }
    if (r.size.height < kQuickBoundsThinExtent) {
        r.origin.y -= kQuickBoundsWidening;
        r.size.height += 2 * kQuickBoundsWidening;
    }
    return r;
}

} // namespace velloran
