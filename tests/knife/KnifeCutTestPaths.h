// Paths and checks shared by the knife tests: the sampled outline of a path and the distance of
// one outline from another.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "platform/BezierPath.h"
#include "support/PathFixtures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace velloran::test {

inline BezierPath knifePolyline(std::initializer_list<Point> points, bool closed = false)
{
    return polylinePath(points, closed);
}

// Points along every drawn segment of the path, closing segments included.
inline std::vector<Point> knifeSampledOutline(const BezierPath &path, int perSegment = 200)
{
    std::vector<Point> samples;
    for (Index i = 0; i + 1 < path.elementCount(); ++i) {
        const PathElement next = path.elementAt(i + 1);
        if (next == PathElement::MoveTo || path.elementAt(i) == PathElement::ClosePath)
            continue;
        const CLVBezSegment segment(path, i);
        for (int s = 0; s <= perSegment; ++s)
            samples.push_back(segment.evalAtPercentAlong(static_cast<double>(s) / perSegment));
    }
    return samples;
}

// The largest distance from a sample of `from` to the polyline through the samples of `to`.
inline double knifeOutlineDeviation(const std::vector<Point> &from, const std::vector<Point> &to)
{
    double worst = 0;
    for (const Point p : from) {
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < to.size(); ++i) {
            const Point a = to[i];
            const Point b = i + 1 < to.size() ? to[i + 1] : to[i];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double lengthSquared = dx * dx + dy * dy;
            double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

inline Index knifeCountElements(const BezierPath &path, PathElement kind)
{
    Index count = 0;
    for (Index i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == kind ? 1 : 0;
    return count;
}

// The on-path points in order: move-tos and line-tos, curve ends; closes give none.
inline std::vector<Point> knifeVertices(const BezierPath &path)
{
    std::vector<Point> vertices;
    for (Index i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) == PathElement::ClosePath)
            continue;
        if (i > 0 && path.elementAt(i - 1) == PathElement::ClosePath)
            continue;
        vertices.push_back(path.elementPoints(i).back());
    }
    return vertices;
}

} // namespace velloran::test
