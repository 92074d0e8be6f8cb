/*
 * Builds the drawing and the quick bounds of each crossover style from the gap's two ends, S and
 * E, and a height or perpendicular offset. Every appendToPath leaves the current point at E, by a
 * line, a curve or a bare move, so the stroke that follows resumes in the right place. Sideways
 * offsets are measured from theta(), so those styles turn with the line, while squareAroundMid
 * stays parallel to the axes. The bounds come from corner or control points and leave out the line
 * width. Dot and Square add only moves to the stroke and hand their mark out through overlayFill.
 */
#include "attributes/CLVJumperSeg.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2;
// Points nearer than this have no direction.
constexpr double kDirectionlessDistance = 0.00005;
// The dashes of "Dash" are a sixth of the gap each.
constexpr double kDashFraction = 0.16667;
// The arms of "Break" are a third of the height.
constexpr double kBreakFraction = 0.3333;
// The strokes of "Z Break" are 0.8 of the height, at 60 degrees.
constexpr double kZBreakFraction = 0.8;
// Also the starting height of default-built Break, N, S and Z jumpers, which derive from the bar.
constexpr double kDefaultBarHeight = 12;

// fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -π/2 becomes
// 3π/2.
double normalized(double angle)
{
    angle = std::fmod(angle, kTwoPi);
    return angle < 0 ? angle + kTwoPi : angle;
}

// Nearly coincident points give 0 both ways, so theta() and thetaBack() are then equal instead of
// half a turn apart, and the drawing is laid out as for a line running along +x.
double direction(Point from, Point to)
{
    if (pointDistance(from, to) <= kDirectionlessDistance)
        return 0;
    return normalized(std::atan2(to.y - from.y, to.x - from.x));
}

// A negative distance steps backwards, which callers use to reach the opposite side without a
// second angle. The angle may lie outside one turn, since callers add quarter turns to it.
Point along(Point p, double angle, double distance)
{
    const double a = normalized(angle);
    return {p.x + distance * std::cos(a), p.y + distance * std::sin(a)};
}

// T is the static type of *this at the call, so each concrete jumper needs its own copy(); one
// that inherited it would be copied as its base class and lose its drawing.
template <class T>
CLVBezSegmentPtr copyOf(const T &segment)
{
    return std::make_shared<T>(segment);
}

} // namespace

// --- the base jumper: "Open" ----------------------------------------------------------------

CLVJumperSeg::CLVJumperSeg() = default;

// Lists the fields by hand: a field added to the class must be added here too, or copy() will drop
// it.
CLVJumperSeg::CLVJumperSeg(const CLVJumperSeg &other)
    : CLVBezSegment(other), jumperSeg_(other.jumperSeg_), height_(other.height_), perpendicular_(other.perpendicular_)
{
}

CLVBezSegmentPtr CLVJumperSeg::copy() const { return copyOf(*this); }

double CLVJumperSeg::theta() const { return direction(start(), end()); }
double CLVJumperSeg::thetaBack() const { return direction(end(), start()); }
Point CLVJumperSeg::midPoint() const { return {(start().x + end().x) / 2, (start().y + end().y) / 2}; }
double CLVJumperSeg::chord() const { return pointDistance(start(), end()); }

// Lines and curves need a current point. A path that already has elements is left alone, so its
// current point stays wherever the caller put it.
void CLVJumperSeg::moveIfEmpty(BezierPath &path) const
{
    if (path.isEmpty())
        path.moveTo(start());
}

// Needs at least one point, as the first one seeds the extremes. Points (0, 0) and (10, -4) give
// origin (0, -4), width 10 and height 4.
Rect CLVJumperSeg::boundsOfPoints(std::initializer_list<Point> points)
{
    double minX = points.begin()->x, maxX = minX, minY = points.begin()->y, maxY = minY;
    for (const Point &p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect CLVJumperSeg::squareAroundMid() const
{
    const Point m = midPoint();
    const double h = height_;
    return {m.x - h / 2, m.y - h / 2, h, h};
}

// The turned square's box reaches r(|cos θ| + |sin θ|) from the middle, never less than r, so it
// covers both the ring and the unturned square of "Block". With height 10 at 45 degrees it reaches
// about 7.07.
Rect CLVJumperSeg::turnedSquareBounds() const
{
    const Point m = midPoint();
    const double t = theta();
    const double r = height_ / 2;
    const Point c1 = along(along(m, t, r), t + kHalfPi, r);
    const Point c2 = along(along(m, t, r), t - kHalfPi, r);
    const Point c3 = along(along(m, t, -r), t + kHalfPi, r);
    const Point c4 = along(along(m, t, -r), t - kHalfPi, r);
    return boundsOfPoints({start(), end(), c1, c2, c3, c4});
}

// A move instead of a line is what leaves the gap open. The overlay marks inherit this.
void CLVJumperSeg::appendToPath(BezierPath &path) const
{
    moveIfEmpty(path);
    path.moveTo(end());
}

BezierPath CLVJumperSeg::overlayFill() const { return {}; }

// --- "Jumper" -------------------------------------------------------------------------------

CLVBezSegmentPtr CLVJumpJumperSeg::copy() const { return copyOf(*this); }

// The curve starts at the current point, not explicitly at S, so a path with elements must already
// end at S for the hump to span the gap.
void CLVJumpJumperSeg::appendToPath(BezierPath &path) const
{
    moveIfEmpty(path);
    path.curveTo(end(), control1(), control2());
}

// Uses perpendicular_, not the control points themselves, so whoever sets one must set the other
// to match. S (0, 0), E (10, 0) and distance 4 give a box from y 0 to 4.
Rect CLVJumpJumperSeg::quickSegBounds() const
{
    const double n = theta() + kHalfPi;
    return boundsOfPoints({start(), end(), along(start(), n, perpendicular_), along(end(), n, perpendicular_)});
}

// --- "Bridge" and "Hop" ---------------------------------------------------------------------

CLVBezSegmentPtr CLVHopJumperSeg::copy() const { return copyOf(*this); }

// Only the placing of the control points tells a sloped side from an upright one. The bounds are
// inherited from the hump.
void CLVHopJumperSeg::appendToPath(BezierPath &path) const
{
    moveIfEmpty(path);
    path.moveTo(start());
    path.lineTo(control1());
    path.lineTo(control2());
    path.lineTo(end());
}

// --- "Dash" ---------------------------------------------------------------------------------

CLVBezSegmentPtr CLVDashJumperSeg::copy() const { return copyOf(*this); }

// For a chord of 60 the dashes run from about 10 to 20 and from 40 to 50, leaving 10 bare at each
// end and 20 in the middle.
void CLVDashJumperSeg::appendToPath(BezierPath &path) const
{
    const double s = kDashFraction * chord();
    const double t = theta();
    moveIfEmpty(path);
    path.moveTo(along(start(), t, s));
    path.lineTo(along(start(), t, 2 * s));
    path.moveTo(along(start(), t, 4 * s));
    path.lineTo(along(start(), t, 5 * s));
    path.moveTo(end());
}

// --- "Bar" ----------------------------------------------------------------------------------

CLVBarOpenJumperSeg::CLVBarOpenJumperSeg() { height_ = kDefaultBarHeight; }

CLVBezSegmentPtr CLVBarOpenJumperSeg::copy() const { return copyOf(*this); }

// Each bar is centred on its end of the gap, so height 12 reaches 6 to either side. The closing
// move takes the pen off the bar's tip; without it the resumed line would start from there.
void CLVBarOpenJumperSeg::appendToPath(BezierPath &path) const
{
    const double n = theta() + kHalfPi;
    const double half = height_ / 2;
    moveIfEmpty(path);
    path.moveTo(along(start(), n, half));
    path.lineTo(along(start(), n, -half));
    path.moveTo(along(end(), n, -half));
    path.lineTo(along(end(), n, half));
    path.moveTo(end());
}

Rect CLVBarOpenJumperSeg::quickSegBounds() const
{
    const double n = theta() + kHalfPi;
    const double half = height_ / 2;
    return boundsOfPoints({start(), end(), along(start(), n, half), along(start(), n, -half), along(end(), n, half),
                           along(end(), n, -half)});
}

// --- "Break" --------------------------------------------------------------------------------

CLVBezSegmentPtr CLVBreakJumperSeg::copy() const { return copyOf(*this); }

// Feet lie half of k to each side of the line and arms are k long. For a positive height the start
// arms lean back from S and the end arms forward past E. With height 12, θ = 0 and S at (0, 0), k
// is about 4, the first foot is (0, 2) and its arm ends near (-2.83, 4.83).
CLVBreakJumperSeg::Arms CLVBreakJumperSeg::arms() const
{
    const double k = kBreakFraction * height_;
    const double r = k / 2;
    const double t = theta();
    const double phi = t + kHalfPi;
    const double psi = t - kHalfPi;
    const double quarter = std::numbers::pi / 4;
    Arms a;
    a.startFoot1 = along(start(), phi, r);
    a.startFoot2 = along(start(), psi, r);
    a.startArm1 = along(a.startFoot1, phi + quarter, k);
    a.startArm2 = along(a.startFoot2, psi - quarter, k);
    a.endFoot1 = along(end(), phi, r);
    a.endFoot2 = along(end(), psi, r);
    a.endArm1 = along(a.endFoot1, phi - quarter, k);
    a.endArm2 = along(a.endFoot2, psi + quarter, k);
    return a;
}

// Each side is one unbroken polyline, arm to foot to foot to arm, so its corners are joined and
// not separate stroke ends.
void CLVBreakJumperSeg::appendToPath(BezierPath &path) const
{
    const Arms a = arms();
    moveIfEmpty(path);
    path.moveTo(a.startArm1);
    path.lineTo(a.startFoot1);
    path.lineTo(a.startFoot2);
    path.lineTo(a.startArm2);
    path.moveTo(end());
    path.moveTo(a.endArm1);
    path.lineTo(a.endFoot1);
    path.lineTo(a.endFoot2);
    path.lineTo(a.endArm2);
    path.moveTo(end());
}

// The feet are left out because, for a positive height, they lie inside the outline spanned by the
// four arm tips.
Rect CLVBreakJumperSeg::quickSegBounds() const
{
    const Arms a = arms();
    return boundsOfPoints({start(), end(), a.startArm1, a.startArm2, a.endArm1, a.endArm2});
}

// --- "N Break" ------------------------------------------------------------------------------

CLVBezSegmentPtr CLVNBreakJumperSeg::copy() const { return copyOf(*this); }

// The two corners lie on opposite sides, so the long stroke crosses the middle of the gap. S (0,
// 0), E (30, 0) and height 12 give corners (0, 12) and (30, -12); a negative height mirrors them.
void CLVNBreakJumperSeg::appendToPath(BezierPath &path) const
{
    const double n = theta() + kHalfPi;
    moveIfEmpty(path);
    path.moveTo(start());
    path.lineTo(along(start(), n, height_));
    path.lineTo(along(end(), n, -height_));
    path.lineTo(end());
}

Rect CLVNBreakJumperSeg::quickSegBounds() const
{
    const double n = theta() + kHalfPi;
    return boundsOfPoints({start(), end(), along(start(), n, height_), along(end(), n, -height_)});
}

// --- "S Break" ------------------------------------------------------------------------------

CLVBezSegmentPtr CLVSBreakJumperSeg::copy() const { return copyOf(*this); }

// Both controls sit over the middle of the chord, on opposite sides because the second is measured
// from the reversed direction. S (0, 0), E (20, 0) and height 3 give (10, 6) and (10, -6). The
// curve itself swings only about 0.58 of the height to each side, here 1.73.
std::pair<Point, Point> CLVSBreakJumperSeg::controls() const
{
    const double m = chord() / 2;
    const double t = theta();
    const double back = thetaBack();
    return {along(along(start(), t, m), t + kHalfPi, 2 * height_), along(along(end(), back, m), back + kHalfPi, 2 * height_)};
}

void CLVSBreakJumperSeg::appendToPath(BezierPath &path) const
{
    const auto [c1, c2] = controls();
    moveIfEmpty(path);
    path.moveTo(start());
    path.curveTo(end(), c1, c2);
}

// A cubic stays within the hull of its ends and controls, so the box needs no search for extremes,
// but it is roomier than the curve.
Rect CLVSBreakJumperSeg::quickSegBounds() const
{
    const auto [c1, c2] = controls();
    return boundsOfPoints({start(), end(), c1, c2});
}

// --- "Z Break" ------------------------------------------------------------------------------

CLVBezSegmentPtr CLVZBreakJumperSeg::copy() const { return copyOf(*this); }

// The sign of the height goes into the angle and not the length: a negative length would send the
// strokes away from the gap instead of mirroring them. S (0, 0), E (20, 0) and height 10 give r =
// 8 and corners near (4, 6.93) and (16, -6.93).
std::pair<Point, Point> CLVZBreakJumperSeg::corners() const
{
    const double r = kZBreakFraction * std::fabs(height_);
    const double alpha = height_ >= 0 ? std::numbers::pi / 3 : -std::numbers::pi / 3;
    return {along(start(), theta() + alpha, r), along(end(), thetaBack() + alpha, r)};
}

void CLVZBreakJumperSeg::appendToPath(BezierPath &path) const
{
    const auto [first, second] = corners();
    moveIfEmpty(path);
    path.moveTo(start());
    path.lineTo(first);
    path.lineTo(second);
    path.lineTo(end());
}

Rect CLVZBreakJumperSeg::quickSegBounds() const
{
    const auto [first, second] = corners();
    return boundsOfPoints({start(), end(), first, second});
}

// --- "Eye" and "Block" ----------------------------------------------------------------------

CLVBezSegmentPtr CLVEyeJumperSeg::copy() const { return copyOf(*this); }

// The ring is centred between S and E and does not touch the line's ends unless the chord equals
// the height. The move makes the line resume at E and not from the ring.
void CLVEyeJumperSeg::appendToPath(BezierPath &path) const
{
    path.appendOval(squareAroundMid());
    path.moveTo(end());
}

Rect CLVEyeJumperSeg::quickSegBounds() const { return turnedSquareBounds(); }

CLVBezSegmentPtr CLVBlockJumperSeg::copy() const { return copyOf(*this); }

void CLVBlockJumperSeg::appendToPath(BezierPath &path) const
{
    path.appendRect(squareAroundMid());
    path.moveTo(end());
}

// --- the overlay marks ------------------------------------------------------------------------

CLVBezSegmentPtr CLVConnectorJumperSeg::copy() const { return copyOf(*this); }

// Covers the mark alone: S and E fall outside when the chord is longer than the height.
Rect CLVConnectorJumperSeg::quickSegBounds() const { return squareAroundMid(); }

// Builds a new path on each call, in the same square that quickSegBounds reports.
BezierPath CLVConnectorJumperSeg::overlayFill() const
{
    BezierPath mark;
    mark.appendOval(squareAroundMid());
    return mark;
}

CLVBezSegmentPtr CLVSquareJumperSeg::copy() const { return copyOf(*this); }

BezierPath CLVSquareJumperSeg::overlayFill() const
{
    BezierPath mark;
    mark.appendRect(squareAroundMid());
    return mark;
}

} // namespace velloran
