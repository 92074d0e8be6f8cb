// Builders and printers for the whole-path tests: paths are written as short chains of
// elements and compared as element text ("M 0 0 L 10 0 Z M 0 0"), so that a failure shows the
// whole path.
#pragma once

#include "platform/BezierPath.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace velloran::pathedit {

struct PathBuilder {
    BezierPath path;

    PathBuilder &m(double x, double y) { return path.moveTo({x, y}), *this; }
    PathBuilder &l(double x, double y) { return path.lineTo({x, y}), *this; }
    PathBuilder &c(double x1, double y1, double x2, double y2, double x, double y)
    {
        return path.curveTo({x, y}, {x1, y1}, {x2, y2}), *this;
    }
    PathBuilder &q(double cx, double cy, double x, double y) { return path.quadraticCurveTo({x, y}, {cx, cy}), *this; }
    PathBuilder &z() { return path.closePath(), *this; }
    operator BezierPath() const { return path; }
};

inline PathBuilder build() { return {}; }

// Coordinates rounded to 1e-6 so that rounding noise does not show.
inline QString pathNumber(double v)
{
    const double r = std::round(v * 1e6) / 1e6;
    return QString::number(r == 0 ? 0.0 : r, 'g', 12);
}

inline std::string describe(const BezierPath &path)
{
    QStringList parts;
    for (Index i = 0; i < path.elementCount(); ++i) {
        Point pts[3];
        const PathElement kind = path.elementAt(i, pts);
        static const char *const letters[] = {"M", "L", "C", "Z", "Q"};
        parts << QString::fromLatin1(letters[static_cast<int>(kind)]);
        for (int k = 0; k < pathElementPointCount(kind); ++k)
            parts << pathNumber(pts[k].x) << pathNumber(pts[k].y);
    }
    return parts.join(QLatin1Char(' ')).toStdString();
}

// A circle of four cubic quarters (the platform's oval), centre c, radius r.
inline BezierPath circlePath(Point c, double r) { return BezierPath::withOval({c.x - r, c.y - r, 2 * r, 2 * r}); }

// A regular polygon of n sides inscribed in a circle, closed.
inline BezierPath polygonPath(Point c, double r, int n, double phase = 0)
{
    BezierPath path;
    for (int k = 0; k < n; ++k) {
        const double a = phase + 2 * std::numbers::pi * k / n;
        const Point p{c.x + r * std::cos(a), c.y + r * std::sin(a)};
        k == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closePath();
    return path;
}

} // namespace velloran::pathedit
