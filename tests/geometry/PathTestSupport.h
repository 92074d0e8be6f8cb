// Builders and brute-force references for the whole-path tests. The references walk the path's
// elements themselves and sample the curves densely; they never call the code under test.
#pragma once

#include "platform/BezierPath.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

namespace velloran::pathtest {

inline BezierPath polyline(std::initializer_list<Point> points, bool closed = false)
{
    BezierPath path;
    bool first = true;
    for (Point p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    if (closed)
        path.closePath();
    return path;
}

inline Point cubicPoint(Point p0, Point c1, Point c2, Point p3, double t)
{
    const double u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * t * u * u) + c2 * (3 * t * t * u) + p3 * (t * t * t);
}

inline Point quadPoint(Point p0, Point c, Point p2, double t)
{
    const double u = 1 - t;
    return p0 * (u * u) + c * (2 * t * u) + p2 * (t * t);
}

// Calls visit(point) for `samples` + 1 points along every drawn piece of the path (lines,
// curves and the closing lines of close-paths; never the jumps between subpaths).
inline void sampleDrawnPath(const BezierPath &path, int samples, const std::function<void(Point)> &visit)
{
    Point current, start;
    Point p[3];
    for (Index i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i, p)) {
        case PathElement::MoveTo:
            current = start = p[0];
            break;
        case PathElement::LineTo:
            for (int k = 0; k <= samples; ++k)
                visit(current + (p[0] - current) * (double(k) / samples));
            current = p[0];
            break;
        case PathElement::CurveTo:
            for (int k = 0; k <= samples; ++k)
                visit(cubicPoint(current, p[0], p[1], p[2], double(k) / samples));
            current = p[2];
            break;
        case PathElement::QuadraticCurveTo:
            for (int k = 0; k <= samples; ++k)
                visit(quadPoint(current, p[0], p[1], double(k) / samples));
            current = p[1];
            break;
        case PathElement::ClosePath:
            for (int k = 0; k <= samples; ++k)
                visit(current + (start - current) * (double(k) / samples));
            current = start;
            break;
        }
    }
}

inline double bruteForceDistance(const BezierPath &path, Point q, int samples = 20000)
{
    double best = std::numeric_limits<double>::infinity();
    sampleDrawnPath(path, samples, [&](Point p) { best = std::min(best, std::hypot(p.x - q.x, p.y - q.y)); });
    return best;
}

// A path of random lines, cubics and quadratics in a square of the given side, sometimes
// closed, sometimes with a second subpath.
inline BezierPath randomPath(std::mt19937 &engine, int pieces, double side)
{
    std::uniform_real_distribution<double> coordinate(0.0, side);
    std::uniform_int_distribution<int> kind(0, 2);
    const auto point = [&] { return Point{coordinate(engine), coordinate(engine)}; };
    BezierPath path;
    path.moveTo(point());
    for (int i = 0; i < pieces; ++i) {
        switch (kind(engine)) {
        case 0:
            path.lineTo(point());
            break;
        case 1:
            path.curveTo(point(), point(), point());
            break;
        default:
            path.quadraticCurveTo(point(), point());
            break;
        }
        if (i == pieces / 2 && i + 1 < pieces && kind(engine) == 0) {
            path.closePath();
            path.moveTo(point());
        }
    }
    if (kind(engine) != 0)
        path.closePath();
    return path;
}

} // namespace velloran::pathtest
