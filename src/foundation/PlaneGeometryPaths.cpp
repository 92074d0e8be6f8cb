// The path functions of the plane geometry, apart from the rest so that code which needs no
// path does not link the path machinery.
#include "foundation/PlaneGeometry.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kEnclosedAreaFlatness = 0.025;

double signedPolygonArea(const QPolygonF &polygon)
{
    double twice = 0;
    const qsizetype n = polygon.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF &a = polygon[i];
        const QPointF &b = polygon[(i + 1) % n];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return twice / 2;
}

// A point just inside the polygon: the middle of its longest edge, moved a hair towards the side
// its winding encloses. It lies on no other boundary, since simplified boundaries share no edge.
QPointF interiorPointOf(const QPolygonF &polygon, double signedArea)
{
    qsizetype longest = 0;
    double longestLength = -1;
    const qsizetype n = polygon.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF edge = polygon[(i + 1) % n] - polygon[i];
        const double length = std::hypot(edge.x(), edge.y());
        if (length > longestLength) {
            longestLength = length;
            longest = i;
        }
    }
    const QPointF a = polygon[longest];
    const QPointF edge = polygon[(longest + 1) % n] - a;
    // The enclosed side is to the left of the edges for a positive area (x towards y).
    const QPointF left(-edge.y(), edge.x());
    // A millionth of the edge, or less for a sliver, whose mean width is the area over the edge.
    const double offset = std::min(longestLength * 1e-6, 0.5 * std::fabs(signedArea) / longestLength);
    const double step = (signedArea > 0 ? offset : -offset) / longestLength;
    return a + edge / 2 + left * step;
}

} // namespace

double pathEnclosedArea(const BezierPath &path, WindingRule rule)
{
    if (path.elementCount() <= 1)
        return 0;
    const Rect bounds = path.controlPointBounds();
    if (!isFinitePoint(bounds.origin) || !std::isfinite(bounds.width()) || !std::isfinite(bounds.height()))
        return 0;

    // Flattened first, at the flatness the area is promised to, so that resolving the overlaps
    // works on straight edges only.
    QPainterPath outline = path.flattened(kEnclosedAreaFlatness).toQPainterPath();
    outline.setFillRule(rule == WindingRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    const QList<QPolygonF> boundaries = outline.simplified().toSubpathPolygons();

    // The simplified boundaries do not cross, and the filled region is what lies inside an odd
    // number of them; but their directions are arbitrary, so each is signed by its nesting depth
    // rather than by its winding.
    std::vector<double> areas;
    std::vector<QPointF> probes;
    areas.reserve(size_t(boundaries.size()));
    probes.reserve(size_t(boundaries.size()));
    for (const QPolygonF &boundary : boundaries) {
        const double area = boundary.size() >= 3 ? signedPolygonArea(boundary) : 0;
        areas.push_back(area);
        probes.push_back(area != 0 ? interiorPointOf(boundary, area) : QPointF());
    }
    double total = 0;
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i] == 0)
            continue;
        int depth = 0;
        for (size_t j = 0; j < areas.size(); ++j) {
            if (j != i && areas[j] != 0 && boundaries[qsizetype(j)].containsPoint(probes[i], Qt::OddEvenFill))
                ++depth;
        }
        total += depth % 2 == 0 ? std::fabs(areas[i]) : -std::fabs(areas[i]);
    }
    return std::fabs(total);
}

void setPathElementEndPoint(BezierPath &path, Index index, Point point)
{
    if (index < 0 || index >= path.elementCount())
        return;
    const std::span<const Point> current = path.elementPoints(index);
    if (current.empty() || current.size() > 3)
        return;
    Point points[3] = {};
    std::copy(current.begin(), current.end(), points);
    // The on-path point is the last point of every kind: the point of a move or line, the end
    // of a cubic (third) or quadratic (second) curve.
    points[current.size() - 1] = point;
    path.setElementPoints(index, std::span<const Point>(points, current.size()));
}

} // namespace velloran
