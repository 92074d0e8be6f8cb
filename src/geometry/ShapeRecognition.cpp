// Lines, rectangles, ovals, circles of short lines and straight curves.
#include "geometry/ShapeRecognition.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathEditing_p.h"
#include "geometry/PathQueries.h"
#include "geometry/ShapeRecognition_p.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velloran {

namespace {

// Closed and not curved, element 0 a move-to and elements 1 to `last` lines.
bool shapeClosedPolygonStart(const BezierPath &path, Index last)
{
    // Elements after `last` are not looked at here; the callers test them.
    return pathIsClosed(path) && !pathIsCurved(path) && shapeKind(path, 0, PathElement::MoveTo)
        && shapeAllKind(path, 1, last, PathElement::LineTo);
}

// The difference of two directions, the short way round.
double shapeAngleGap(double a, double b) { return std::fabs(signedAngle(angleDifference(a, b))); }

} // namespace

// `from` and `to` are written only on success. A single curve passes as well when it is straight,
// and its control points are then ignored.
bool checkForLineFrom(const BezierPath &path, Point &from, Point &to)
{
    if (path.elementCount() != 2 || !shapeKind(path, 0, PathElement::MoveTo))
        return false;
    const PathElement kind = path.elementAt(1);
    const bool straight = kind == PathElement::LineTo
        || ((kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo) && CLVBezSegment(path, 0).isLinear());
    if (!straight)
        return false;
    from = pointAtBezierIndex(path, 0);
    to = pointAtBezierIndex(path, 1);
    return true;
}

bool checkForRectangle(const BezierPath &path, Rect &rect)
{
    constexpr double e = kShapeRectangleTolerance;
    const Index count = path.elementCount();
    // Three forms are told apart by length: 5 to 7 elements for four corners with varying
    // closings, and 10 for an outline that also has a vertex on the middle of each side.
    if (!(count >= 5 && count <= 7) && count != 10)
        return false;
    if (!shapeClosedPolygonStart(path, 3))
        return false;
    Point p[8];
    // The array holds the eight outline points of the long form; its elements 8 and 9, the close
    // and the move-to after it, are tested by index instead.
    for (Index k = 0; k < std::min<Index>(count, 8); ++k)
        p[k] = pointAtBezierIndex(path, k);
    const auto sameX = [&](Point a, Point b) { return shapeNear(a.x, b.x, e); };
    const auto sameY = [&](Point a, Point b) { return shapeNear(a.y, b.y, e); };

    if (count == 10) {
        if (!shapeAllKind(path, 4, 7, PathElement::LineTo) || !shapeKind(path, 8, PathElement::ClosePath)
            || !shapeKind(path, 9, PathElement::MoveTo) || !shapeNearPoint(pointAtBezierIndex(path, 9), p[0], e))
            return false;
        // Corners and the middles of the sides, round the rectangle; the side back to the start
        // holds P6, P7 and P0.
        const auto around = [&](auto first, auto second) {
            return first(p[0], p[1]) && first(p[1], p[2]) && second(p[2], p[3]) && second(p[3], p[4])
                && first(p[4], p[5]) && first(p[5], p[6]) && second(p[6], p[7]) && second(p[7], p[0]);
        };
        // Tried both ways because the outline may set off along either axis. For (0,0), (2,0),
        // (4,0), (4,1), (4,2), (2,2), (0,2), (0,1) the first form fits, and P0 and P4 are the
        // opposite corners that span the 4 by 2 rectangle.
        if (!around(sameY, sameX) && !around(sameX, sameY))
            return false;
        rect = rectFromPoints(p[0], p[4]);
        return true;
    }
    // Only equal coordinates are compared, so both directions of travel pass: (0,0), (4,0), (4,2),
    // (0,2) fits the first form, and (0,0), (0,2), (4,2), (4,0) the second.
    const bool horizontalFirst = sameY(p[0], p[1]) && sameX(p[0], p[3]) && sameX(p[1], p[2]) && sameY(p[2], p[3]);
    const bool verticalFirst = sameX(p[0], p[1]) && sameY(p[0], p[3]) && sameY(p[1], p[2]) && sameX(p[2], p[3]);
    if (!horizontalFirst && !verticalFirst)
        return false;
    // Seven elements need a line back to the start as element 4. Of the last two, one is the close
    // and the other has to lie on the start again, in either order.
    if (count == 7) {
        const Index closeIndex = shapeKind(path, 5, PathElement::ClosePath) ? 5 : 6;
        const Index other = closeIndex == 5 ? 6 : 5;
        if (!shapeKind(path, 4, PathElement::LineTo) || !shapeNearPoint(p[4], p[0], e)
            || !shapeKind(path, closeIndex, PathElement::ClosePath)
            || !shapeNearPoint(pointAtBezierIndex(path, other), p[0], e))
            return false;
    }
    if (!shapeOnlyClosingTail(path, 4, e))
        return false;
    rect = rectFromPoints(p[0], p[2]);
    return true;
}

bool checkForRotatedRectangle(const BezierPath &path, Point &center, double &width, double &height, double &angle)
{
    const Index count = path.elementCount();
    if (count < 5 || count > 7 || !shapeClosedPolygonStart(path, 3))
        return false;
    const Point p0 = pointAtBezierIndex(path, 0), p1 = pointAtBezierIndex(path, 1);
    const Point p2 = pointAtBezierIndex(path, 2), p3 = pointAtBezierIndex(path, 3);
    const double first = angleBetweenPoints(p0, p1), second = angleBetweenPoints(p1, p2);
    constexpr double lengths = kShapeRotatedLengthTolerance, angles = kShapeRotatedAngleTolerance;
    // Opposite sides must agree in length and direction. The third side is read from P3 to P2,
    // against the order of the path, because otherwise its direction would differ from the first
    // by half a turn. The second side must be the first turned by plus a quarter turn, so a turn
    // the other way is refused.
    if (!shapeNear(pointDistance(p0, p1), pointDistance(p2, p3), lengths)
        || !shapeNear(pointDistance(p1, p2), pointDistance(p0, p3), lengths)
        || !(shapeAngleGap(first, angleBetweenPoints(p3, p2)) < angles)
        || !(shapeAngleGap(second, angleBetweenPoints(p0, p3)) < angles)
        || !(shapeAngleGap(normalizeAngle(first + kPi / 2), second) < angles)
        || !shapeOnlyClosingTail(path, 4, kShapeRotatedLengthTolerance))
        return false;
    width = pointDistance(p0, p1);
    height = pointDistance(p1, p2);
    angle = first;
    // Half of each side is walked from P0. With P0 at (0,0), a width of 4, a height of 2 and an
    // angle of 0, this gives (2,0) + (0,1) = (2,1).
    center = p0 + (width / 2) * Point{std::cos(first), std::sin(first)}
        + (height / 2) * Point{std::cos(second), std::sin(second)};
    return true;
}

bool checkForOval(const BezierPath &path, Rect &rect)
{
    constexpr double e = kShapeRectangleTolerance;
    if (path.elementCount() != 7 || !pathIsClosed(path) || !pathIsCurved(path)
        || !shapeKind(path, 0, PathElement::MoveTo) || !shapeAllKind(path, 1, 4, PathElement::CurveTo)
        || !shapeKind(path, 5, PathElement::ClosePath) || !shapeKind(path, 6, PathElement::MoveTo))
        return false;
    // Curve k runs from p[k - 1] to p[k] with the controls c1[k] and c2[k]; entry 0 of both
    // control arrays stays unused.
    Point p[5], c1[5], c2[5];
    p[0] = pointAtBezierIndex(path, 0);
    for (Index k = 1; k <= 4; ++k) {
        const std::span<const Point> points = path.elementPoints(k);
        c1[k] = points[0];
        c2[k] = points[1];
        p[k] = points[2];
    }
    if (!shapeNearPoint(p[4], p[0], e) || !shapeNearPoint(pointAtBezierIndex(path, 6), p[0], e))
        return false;
    // The controls on either side of each joint lie on one axis-parallel line (the tangent
    // there), vertical and horizontal by turns, and the joint lies midway between them.
    const auto controlsAt = [&](int joint) { return std::pair{c2[joint], c1[joint % 4 + 1]}; };
    const auto onVertical = [&](int joint) {
        // The pair is the control arriving at the joint and the one leaving it. After joint 4 the
        // leaving control is that of curve 1, since 4 % 4 + 1 is 1.
        const auto [a, b] = controlsAt(joint);
        return shapeNear(a.x, b.x, e);
    };
    const auto onHorizontal = [&](int joint) {
        const auto [a, b] = controlsAt(joint);
        return shapeNear(a.y, b.y, e);
    };
    const bool verticalFirst = onVertical(1) && onHorizontal(2) && onVertical(3) && onHorizontal(4);
    const bool horizontalFirst = onHorizontal(1) && onVertical(2) && onHorizontal(3) && onVertical(4);
    if (!verticalFirst && !horizontalFirst)
        return false;
    for (int joint = 1; joint <= 4; ++joint) {
        const auto [a, b] = controlsAt(joint);
        if (!shapeNearPoint((a + b) * 0.5, p[joint], kShapeOvalJointTolerance))
            return false;
    }
    // Each control sits about 0.55 of the half-axis from its end, as on an ellipse's quarter;
    // other shares make a squarer or a pinched shape with the same tangents.
    const auto share = [](Point end, Point control, Point other) {
        // The share is taken on the axis along which the control leaves its end. For a quarter
        // from (2,0) to (0,1) with a control at (2,0.55), d is (0,0.55) and span is (-2,1), so the
        // share is 0.55 / 1.
        const Point d = control - end, span = other - end;
        const bool alongX = std::fabs(d.x) > std::fabs(d.y);
        return std::fabs(alongX ? d.x : d.y) / std::fabs(alongX ? span.x : span.y);
    };
    for (int k = 1; k <= 4; ++k) {
        for (double s : {share(p[k - 1], c1[k], p[k]), share(p[k], c2[k], p[k - 1])}) {
            // A quarter collapsed to a point gives 0 / 0, and the negated test refuses the
            // resulting NaN.
            if (!(s >= kShapeOvalMinControlShare && s <= kShapeOvalMaxControlShare))
                return false;
        }
    }
    rect = path.bounds();
    return true;
}

bool checkForShortSegmentCircle(const BezierPath &path, Rect &rect)
{
    const Index count = path.elementCount();
    if (count <= kShapeCircleMinElements || !pathIsClosed(path) || pathIsCurved(path)
        || !shapeKind(path, 0, PathElement::MoveTo))
        return false;
    // Close-paths are left out, as they add no vertex of their own. Element 0 is a move-to, so the
    // list is never empty and points[0] below exists.
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(count));
    for (Index k = 0; k < count; ++k) {
        if (path.elementAt(k) != PathElement::ClosePath)
            points.push_back(path.elementPoints(k)[0]);
    }
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (Point q : points) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    const double width = maxX - minX, height = maxY - minY;
    if (!(width > kShapeCircleMinWidth))
        return false;
    // One allowance, scaled to the larger side, serves three tests: how far the bounds may be from
    // square, how far a vertex may be from the circle, and, multiplied, how long a step may be.
    const double f = kShapeCircleShare * std::max(width, height);
    if (!(std::fabs(width - height) < f))
        return false;
    // The radius is the mean of the two half sides: 102 by 98 gives 200 / 4 = 50.
    const double r = (width + height) / 4;
    const Point centre{minX + r, minY + r};
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (!(std::fabs(pointDistance(points[k], centre) - r) < f))
            return false;
        // Long steps are refused because a polygon with few corners can have them all on the
        // circle.
        if (k > 0 && !(pointDistance(points[k - 1], points[k]) < kShapeCircleMaxStep * f))
            return false;
    }
    rect = Rect(minX, minY, width, height);
    return true;
}

bool checkForLinear(const BezierPath &path, BezierPath &linear)
{
    const Index count = path.elementCount();
    // The segment ending at element k has index k - 1. One curve that is not straight refuses the
    // whole path before `linear` is touched.
    for (Index k = 1; k < count; ++k) {
        const PathElement kind = path.elementAt(k);
        if ((kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo)
            && !CLVBezSegment(path, k - 1).isLinear())
            return false;
    }
    if (count < 2 || !pathIsCurved(path)) {
        linear = path;
        return true;
    }
    // Built separately and moved over at the end, so `path` is read completely before `linear`
    // changes, even if both name the same object.
    BezierPath result = pathEditEmptyCopy(path);
    for (Index k = 0; k < count; ++k) {
        const PathElement kind = path.elementAt(k);
        if (kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo)
            result.lineTo(pointAtBezierIndex(path, k));
        else
            pathEditCopyElement(result, path, k);
    }
    linear = std::move(result);
    return true;
}

} // namespace velloran
