/*
 * Writes rectangle outlines with shaped corners into a path the caller owns: rounded ones as
 * cubics, cut and notched ones as straight lines. The rounded walk takes its tangent and control
 * points from one table of side directions, so a single loop serves all four corners. The straight
 * walks list their points in order and drop one that repeats the current point. Only
 * loadRoundedRectPath clears and closes the path itself; the append functions add to what is there
 * and leave it open.
 */
#include "model/shapes/rounded/RoundedRectPath.h"

namespace velloran {

namespace {

// Unit direction of the side that arrives at corner i, walking clockwise on screen: the left
// side goes up into corner 0, the top side right into corner 1, and so on.
constexpr std::array<Point, 4> kRoundedArrivingDirection = {Point{0, -1}, Point{1, 0}, Point{0, 1}, Point{-1, 0}};

// The inward normal of a side running in direction d on the flipped canvas.
Point roundedInwardNormal(Point d)
{
    // With y growing downwards, the top side's direction (1, 0) gives (0, 1), down into the
    // rectangle, and the left side's (0, -1) gives (1, 0).
    return {-d.y, d.x};
}

Point roundedCornerPoint(const Rect &rect, int corner)
{
    switch (corner) {
    case 1:
        return {rect.maxX(), rect.minY()};
    case 2:
        return {rect.maxX(), rect.maxY()};
    case 3:
        return {rect.minX(), rect.maxY()};
    default:
        return {rect.minX(), rect.minY()};
    }
}

void appendStraightCubic(BezierPath &path, Point from, Point to)
{
    const Point d = to - from;
    path.curveTo(to, {from.x + d.x / 3, from.y + d.y / 3}, {from.x + 2 * d.x / 3, from.y + 2 * d.y / 3});
}

} // namespace

void appendRoundedRectOutline(BezierPath &path, const std::array<double, 4> &radii, const Rect &rect,
                              RoundedCornerStyle style)
{
    // Tangent points of corner i: where the arriving side ends and where the leaving side starts.
    auto radiusOf = [&radii](int corner) { return radii[corner] > 0 ? radii[corner] : 0.0; };
    // Both tangent points lie one radius from the corner point, back along the arriving side or on
    // along the leaving one. For corner 1 of a 100 by 60 rectangle at the origin with radius 10
    // they are (90, 0) and (100, 10).
    auto arrival = [&](int corner) {
        return roundedCornerPoint(rect, corner) - kRoundedArrivingDirection[corner] * radiusOf(corner);
    };
    auto departure = [&](int corner) {
        return roundedCornerPoint(rect, corner) + kRoundedArrivingDirection[(corner + 1) % 4] * radiusOf(corner);
    };

    // The walk starts where corner 0 is left and visits corner 0 last, so its final side or arc
    // ends on this starting point, even with a radius of 0.
    Point current = departure(0);
    path.moveTo(current);
    for (const int corner : {1, 2, 3, 0}) {
        const Point a = arrival(corner);
        appendStraightCubic(path, current, a);
        current = a;
        const double r = radiusOf(corner);
        // Both tangent points coincide with the corner here, and an arc would be a curve of no
        // length.
        if (r <= 0)
            continue;
        const Point b = departure(corner);
        const Point in = kRoundedArrivingDirection[corner];
        const Point out = kRoundedArrivingDirection[(corner + 1) % 4];
        Point c1;
        Point c2;
        if (style == RoundedCornerStyle::Concave) {
            // For corner 1 of a 100 by 60 rectangle at the origin with radius 10, the controls are
            // (90, 5) and (95, 10): inside the rectangle, not towards the corner point.
            c1 = a + roundedInwardNormal(in) * (r / 2);
            c2 = b + roundedInwardNormal(out) * (r / 2);
        } else {
            const double reach = style == RoundedCornerStyle::Circular ? kQuarterCircleControlFactor * r : r / 2;
            c1 = a + in * reach;
            c2 = b - out * reach;
        }
        path.curveTo(b, c1, c2);
        current = b;
    }
}

void loadRoundedRectPath(BezierPath &path, double radius0, double radius1, double radius2, double radius3,
                         const Rect &rect)
{
    path.removeAllPoints();
    appendRoundedRectOutline(path, {radius0, radius1, radius2, radius3}, rect, RoundedCornerStyle::HalfRadius);
    path.closePath();
}

namespace {

// Appends a line unless it would stay where the path already is.
void cornerLineTo(BezierPath &path, Point &current, Point to)
{
    // Exact comparison is enough for a corner of size 0, whose points are computed from the same
    // values. Current moves only when a line is really added.
    if (to == current)
        return;
    path.lineTo(to);
    current = to;
}

} // namespace

void appendCutCornerOutline(BezierPath &path, const std::array<double, 4> &r, const Rect &rect)
{
    const double x = rect.minX();
    const double y = rect.minY();
    const double w = rect.width();
    const double h = rect.height();
    Point current{x + r[0], y};
    path.moveTo(current);
    // Two points a corner, ending on the moveto point. With four sizes of 0 the doubled points
    // drop out and the lines go to (x + w, y), (x + w, y + h), (x, y + h) and (x, y).
    for (const Point &to : {Point{x + w - r[1], y}, Point{x + w, y + r[1]}, Point{x + w, y + h - r[2]},
                            Point{x + w - r[2], y + h}, Point{x + r[3], y + h}, Point{x, y + h - r[3]},
                            Point{x, y + r[0]}, Point{x + r[0], y}})
        cornerLineTo(path, current, to);
}

void appendNotchedCornerOutline(BezierPath &path, const std::array<double, 4> &r, const Rect &rect)
{
    const double x = rect.minX();
    const double y = rect.minY();
    const double w = rect.width();
    const double h = rect.height();
    Point current{x + r[0], y};
    path.moveTo(current);
    // Three points a corner: corner 1 of size 10 in a 100 by 60 rectangle at the origin gives (90,
    // 0), (90, 10) and (100, 10).
    for (const Point &to : {Point{x + w - r[1], y}, Point{x + w - r[1], y + r[1]}, Point{x + w, y + r[1]},
                            Point{x + w, y + h - r[2]}, Point{x + w - r[2], y + h - r[2]}, Point{x + w - r[2], y + h},
                            Point{x + r[3], y + h}, Point{x + r[3], y + h - r[3]}, Point{x, y + h - r[3]},
                            Point{x, y + r[0]}, Point{x + r[0], y + r[0]}, Point{x + r[0], y}})
        cornerLineTo(path, current, to);
}

void cutCornerOutlineLine(const Rect &rect, const std::array<double, 4> &r, Index index, Point *a, Point *b)
{
    // Both ends are needed: if either pointer is null, neither is written.
    if (!a || !b)
        return;
    const double x = rect.minX();
    const double y = rect.minY();
    const double w = rect.width();
    const double h = rect.height();
    // A corner of size 0 still answers for its cut, as a line whose two ends coincide, although
    // the outline has no segment there.
    switch (index) {
    case 1: *a = {x + w, y + r[1]}; *b = {x + w, y + h - r[2]}; break;
    case 2: *a = {x + w - r[2], y + h}; *b = {x + r[3], y + h}; break;
    case 3: *a = {x, y + h - r[3]}; *b = {x, y + r[0]}; break;
    case 4: *a = {x + w - r[1], y}; *b = {x + w, y + r[1]}; break;
    case 5: *a = {x + w, y + h - r[2]}; *b = {x + w - r[2], y + h}; break;
    case 6: *a = {x + r[3], y + h}; *b = {x, y + h - r[3]}; break;
    case 7: *a = {x + r[0], y}; *b = {x, y + r[0]}; break;
    default: *a = {x + r[0], y}; *b = {x + w - r[1], y}; break;
    }
}

} // namespace velloran
