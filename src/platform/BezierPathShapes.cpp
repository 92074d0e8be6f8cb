// Rectangles, ovals and circular arcs appended to a Bezier path, with the element order and
// start points that the drawing code was written against.
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// 4/3 (sqrt(2) - 1): the control arm, as a share of the radius, of the cubic that approximates a
// quarter circle with its midpoint on the circle (radial error below 0.03 %).
constexpr double kQuarterCircleArm = 0.552284749830793398402;

// Leftover sweep, in degrees, below which an arc has reached its end: only rounding noise of the
// angle arithmetic is that small, so a really requested sliver still gets its piece.
constexpr double kArcSweepNoise = 1e-9;

// An arc never needs more pieces than this (a full turn is four quarters).
constexpr int kMaxArcPieces = 5;

// Sine of the angle between two unit vectors below which they count as parallel.
constexpr double kParallelSine = 1e-12;

// The point at `degrees` on the unit circle, exact at the right angles, where cos and sin of the
// converted angle miss by about 1e-16 and would leave ovals and quarter arcs slightly off axis.
Point unitCirclePoint(double degrees)
{
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0)
        turned += 360.0;
    if (turned == 0 || turned == 360)
        return {1, 0};
    if (turned == 90)
        return {0, 1};
    if (turned == 180)
        return {-1, 0};
    if (turned == 270)
        return {0, -1};
    const double radians = turned * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

// Appends the arc from `startDegrees` sweeping `sweepDegrees` (negative: clockwise) as cubic
// pieces of at most 90 degrees each, measured from the start; the last piece takes what is left,
// however small. The path's current point must already be at the arc's start.
void appendArcPieces(BezierPath &path, Point center, double radius, double startDegrees, double sweepDegrees)
{
    if (!std::isfinite(sweepDegrees) || !std::isfinite(startDegrees))
        return;
    // Stepping from a huge angle would lose the steps in its rounding; the same point lies at
    // its remainder of whole turns, which is exact.
    startDegrees = std::fmod(startDegrees, 360.0);
    const double direction = sweepDegrees < 0 ? -1.0 : 1.0;
    double remaining = std::fabs(sweepDegrees);
    double angle = startDegrees;
    Point from = unitCirclePoint(angle);
    for (int piece = 0; piece < kMaxArcPieces && remaining > kArcSweepNoise; ++piece) {
        const double step = std::min(90.0, remaining);
        remaining -= step;
        const bool last = remaining <= kArcSweepNoise;
        angle = last ? startDegrees + sweepDegrees : angle + direction * step;
        const Point to = unitCirclePoint(angle);
        // Control arms of length 4/3 tan(step / 4) along the tangents keep the piece's
        // midpoint on the circle; the quarter uses the exact constant.
        const double arm = step == 90.0 ? kQuarterCircleArm : 4.0 / 3.0 * std::tan(step * std::numbers::pi / 720.0);
        const Point fromTangent{-from.y * direction, from.x * direction};
        const Point toTangent{-to.y * direction, to.x * direction};
        path.curveTo(center + to * radius, center + (from + fromTangent * arm) * radius,
                     center + (to - toTangent * arm) * radius);
        from = to;
    }
}

// Joins the path to a shape's first point: a move in an empty path, else a line unless the path
// already stands there.
void joinPathToArcStart(BezierPath &path, Point start)
{
    if (path.isEmpty())
        path.moveTo(start);
    else if (path.currentPoint() != start)
        path.lineTo(start);
}

double positiveRemainderDegrees(double degrees)
{
    const double rest = std::fmod(degrees, 360.0);
    return rest < 0 ? rest + 360.0 : rest;
}

} // namespace

BezierPath BezierPath::withRect(const Rect &rect)
{
    BezierPath path;
    path.appendRect(rect);
    return path;
}

BezierPath BezierPath::withOval(const Rect &rect)
{
    BezierPath path;
    path.appendOval(rect);
    return path;
}

// Move to the origin, then counter-clockwise in a y-up frame (clockwise on a flipped canvas)
// through the other corners, and close. The rectangle is used as given: a negative width or
// height runs the same corners from the other side.
void BezierPath::appendRect(const Rect &rect)
{
    const double x0 = rect.origin.x;
    const double y0 = rect.origin.y;
    const double x1 = x0 + rect.size.width;
    const double y1 = y0 + rect.size.height;
    moveTo({x0, y0});
    lineTo({x1, y0});
    lineTo({x1, y1});
    lineTo({x0, y1});
    closePath();
}

// Four cubic quarters starting at the right end of the horizontal axis, (maxX, midY), and running
// first towards larger y, then a close: a new subpath of seven elements with the move-to that
// follows the close.
void BezierPath::appendOval(const Rect &rect)
{
    const double rx = rect.size.width / 2;
    const double ry = rect.size.height / 2;
    const double cx = rect.origin.x + rx;
    const double cy = rect.origin.y + ry;
    const double ax = rx * kQuarterCircleArm;
    const double ay = ry * kQuarterCircleArm;
    moveTo({cx + rx, cy});
    curveTo({cx, cy + ry}, {cx + rx, cy + ay}, {cx + ax, cy + ry});
    curveTo({cx - rx, cy}, {cx - ax, cy + ry}, {cx - rx, cy + ay});
    curveTo({cx, cy - ry}, {cx - rx, cy - ay}, {cx - ax, cy - ry});
    curveTo({cx + rx, cy}, {cx + ax, cy - ry}, {cx + rx, cy - ay});
    closePath();
}

// The sweep runs from the start angle to the end angle in the asked direction, the short way
// round modulo 360: equal angles (or angles a whole number of turns apart, approached from the
// other side) give no arc, only the move or line to its start; a difference of 360 degrees or
// more in the direction of travel gives exactly one full circle, ending where it started.
void BezierPath::appendArc(Point center, double radius, double startDegrees, double endDegrees, bool clockwise)
{
    const double difference = endDegrees - startDegrees;
    double sweep = 0;
    if (!clockwise)
        sweep = difference >= 360 ? 360 : positiveRemainderDegrees(difference);
    else
        sweep = difference <= -360 ? -360 : -positiveRemainderDegrees(-difference);
    joinPathToArcStart(*this, center + unitCirclePoint(startDegrees) * radius);
    appendArcPieces(*this, center, radius, startDegrees, sweep);
}

// The arc of the circle inscribed in the corner current point -> p1 -> p2, from its touching point
// on the first leg to the one on the second, joined to the current point by a line. Legs of no
// length, parallel legs, or a radius that is not positive give a straight line to p1. An empty
// path has its current point at zero and starts there, as lineTo does.
void BezierPath::appendArcFromPoint(Point p1, Point p2, double radius)
{
    const Point p0 = currentPoint();
    const Point back = p0 - p1;
    const Point ahead = p2 - p1;
    const double backLength = std::hypot(back.x, back.y);
    const double aheadLength = std::hypot(ahead.x, ahead.y);
    if (!(radius > 0) || !(backLength > 0) || !(aheadLength > 0) || !std::isfinite(radius)
        || !std::isfinite(backLength) || !std::isfinite(aheadLength)) {
        lineTo(p1);
        return;
    }
    const Point u = back * (1 / backLength);
    const Point v = ahead * (1 / aheadLength);
    const double sine = u.x * v.y - u.y * v.x;
    const double cosine = u.x * v.x + u.y * v.y;
    if (std::fabs(sine) < kParallelSine) {
        lineTo(p1);
        return;
    }
    // half is half the corner's opening angle; the circle touches each leg at radius / tan(half)
    // from the corner, and its centre lies on the bisector at radius / sin(half).
    const double half = 0.5 * std::atan2(std::fabs(sine), cosine);
    const double reach = radius / std::tan(half);
    const Point touchIn = p1 + u * reach;
    Point bisector = u + v;
    bisector = bisector * (1 / std::hypot(bisector.x, bisector.y));
    const Point center = p1 + bisector * (radius / std::sin(half));

    joinPathToArcStart(*this, touchIn);
    // Turning left (counter-clockwise) at the corner when the second leg lies to the left of
    // the first; the arc turns by the supplement of the opening angle.
    const bool turnsLeft = sine < 0;
    const double turnDegrees = 180.0 - 2.0 * half * 180.0 / std::numbers::pi;
    const Point fromCenter = touchIn - center;
    const double startDegrees = std::atan2(fromCenter.y, fromCenter.x) * 180.0 / std::numbers::pi;
    appendArcPieces(*this, center, radius, startDegrees, turnsLeft ? turnDegrees : -turnDegrees);
}

} // namespace velloran
