// Path descriptions for the arc and path-data tests: elements written as short text ("M 0 0
// L 10 10 C ... Z") with coordinates rounded to two decimals, so a table row can state a whole
// path.
#pragma once

#include "platform/BezierPath.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <string>

namespace velloran::pathtest {

inline QString roundedCoordinate(double value)
{
    const double rounded = std::round(value * 100) / 100;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'g', 12);
}

inline std::string describePath(const BezierPath &path)
{
    QStringList words;
    for (Index i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i);
        static constexpr const char *kLetters[] = {"M", "L", "C", "Z", "Q"};
        words << QString::fromLatin1(kLetters[int(kind)]);
        for (const Point p : path.elementPoints(i))
            words << roundedCoordinate(p.x) << roundedCoordinate(p.y);
    }
    return words.join(QLatin1Char(' ')).toStdString();
}

// The point at t of the cubic from p0 with controls c1, c2 to p3.
inline Point cubicPointAt(Point p0, Point c1, Point c2, Point p3, double t)
{
    const double u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Calls visit(p0, c1, c2, p3) for each cubic of the path.
template <typename Visit>
void forEachCubic(const BezierPath &path, Visit visit)
{
    Point current;
    for (Index i = 0; i < path.elementCount(); ++i) {
        const auto points = path.elementPoints(i);
        if (path.elementAt(i) == PathElement::CurveTo)
            visit(current, points[0], points[1], points[2]);
        if (!points.empty())
            current = points.back();
    }
}

} // namespace velloran::pathtest
