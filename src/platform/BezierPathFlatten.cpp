// The flattened copy of a Bezier path: every curve replaced by lines that stay within the
// flatness of it, by adaptive halving with a depth cap.
#include "platform/BezierPath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// At most 2^10 = 1024 lines per curve. Each halving cuts a cubic's deviation from its chord by
// about four, so the cap is reached only by curves a million times longer than the flatness,
// or by a flatness of zero or less.
constexpr int kMaxFlattenDepth = 10;

struct FlatteningCubic {
    Point p0, p1, p2, p3;
    int depth = 0;
};

// Halves at t = 1/2 by de Casteljau's construction (only midpoints, so no error grows).
void halveCubic(const FlatteningCubic &c, FlatteningCubic &left, FlatteningCubic &right)
{
    const Point a = (c.p0 + c.p1) * 0.5;
    const Point b = (c.p1 + c.p2) * 0.5;
    const Point e = (c.p2 + c.p3) * 0.5;
    const Point ab = (a + b) * 0.5;
    const Point be = (b + e) * 0.5;
    const Point mid = (ab + be) * 0.5;
    left = {c.p0, a, ab, mid, c.depth + 1};
    right = {mid, be, e, c.p3, c.depth + 1};
}

// The curve lies within `tolerance` of its chord when, with u = 3 p1 - 2 p0 - p3 and
// v = 3 p2 - p0 - 2 p3, max(ux², vx²) + max(uy², vy²) <= 16 tolerance²: that sum bounds
// 16 times the squared distance between the curve and the chord traversed at even speed.
bool cubicIsFlat(const FlatteningCubic &c, double tolerance)
{
    const Point u = c.p1 * 3 - c.p0 * 2 - c.p3;
    const Point v = c.p2 * 3 - c.p0 - c.p3 * 2;
    const double sum = std::max(u.x * u.x, v.x * v.x) + std::max(u.y * u.y, v.y * v.y);
    return sum <= 16 * tolerance * tolerance;
}

void flattenCubic(BezierPath &out, Point p0, Point p1, Point p2, Point p3, double tolerance)
{
    if (!isFinitePoint(p0) || !isFinitePoint(p1) || !isFinitePoint(p2) || !isFinitePoint(p3)) {
        out.lineTo(p3);
        return;
    }
    // Left halves are taken first, so lines come out in order; the stack never holds more
    // than one piece per level.
    std::array<FlatteningCubic, kMaxFlattenDepth + 2> stack;
    int top = 0;
    stack[top++] = {p0, p1, p2, p3, 0};
    while (top > 0) {
        const FlatteningCubic c = stack[--top];
        if (c.depth >= kMaxFlattenDepth || cubicIsFlat(c, tolerance)) {
            out.lineTo(c.p3);
            continue;
        }
        halveCubic(c, stack[top + 1], stack[top]);
        top += 2;
    }
}

// A quadratic is a cubic with controls two thirds of the way from each end to its control
// point; the same halving then serves both.
void flattenQuadratic(BezierPath &out, Point p0, Point control, Point p2, double tolerance)
{
    const Point c1 = p0 + (control - p0) * (2.0 / 3.0);
    const Point c2 = p2 + (control - p2) * (2.0 / 3.0);
    flattenCubic(out, p0, c1, c2, p2, tolerance);
}

} // namespace

BezierPath BezierPath::flattened(double flatness) const
{
    if (!hasCurves())
        return *this;
    const double tolerance = flatness > 0 ? flatness : 0;
    BezierPath out(*this);
    out.removeAllPoints();
    Point start;
    Point current;
    for (Index i = 0; i < elementCount(); ++i) {
        const auto pts = elementPoints(i);
        switch (elementAt(i)) {
        case PathElement::MoveTo:
            out.moveTo(pts[0]);
            start = current = pts[0];
            break;
        case PathElement::LineTo:
            out.lineTo(pts[0]);
            current = pts[0];
            break;
        case PathElement::CurveTo:
            flattenCubic(out, current, pts[0], pts[1], pts[2], tolerance);
            current = pts[2];
            break;
        case PathElement::QuadraticCurveTo:
            flattenQuadratic(out, current, pts[0], pts[1], tolerance);
            current = pts[1];
            break;
        case PathElement::ClosePath:
            out.closePath();
            current = start;
            break;
        }
    }
    return out;
}

} // namespace velloran
