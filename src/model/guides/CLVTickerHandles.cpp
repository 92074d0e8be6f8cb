// The ticker's four handles: their pointer pentagons, hit rectangles, knobs and drags.
#include "model/hosts/DocumentServices.h"
#include "model/guides/CLVTicker.h"

#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/ModifierFlags.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The theme's colour of the ticker's handles.
constexpr Index kThemeTickerHandleColor = 21;
// The line of a selected ticker, when the application's colours have none by that name.
constexpr GraphicsColor kTickerSelectedPathFallback{0.2, 0.5, 1.0, 1};
// Below these the Shift snaps of the height and offset drags, and the phase drag, do nothing.
constexpr double kTickerSnapTolerance = 0.0001;
constexpr double kTickerMinPhaseInterval = 0.0001;

GraphicsColor tickerSelectedPathColor(const UserInterfaceTheme &theme)
{
    return theme.ownNamedColor(u"CLV_Tick_Selected_Path").value_or(kTickerSelectedPathFallback);
}

// With a unit vector as the second point, this is the signed length of the first along it.
double tickerDot(Point a, Point b)
{
    return a.x * b.x + a.y * b.y;
}

} // namespace

// The knob points are computed from the current parameters on each call. The drags rely on this:
// they take the point before and after a change and report the difference.
Point CLVTicker::heightKnobPoint() const
{
    return startPointTicker() + tickHeight_ * tickerAcross(tickerAngle());
}

Point CLVTicker::offsetKnobPoint() const
{
    return startPointTicker() + tickOffset_ * tickerAcross(tickerAngle());
}

Point CLVTicker::phaseKnobPoint() const
{
    // The plain ticker's fraction is 0, which puts this point on the start; a class that overrides
    // the fraction moves it, for example to 18 along the line for 0.25 of an interval of 72.
    return startPointTicker() + (resizeTickPhaseFraction() * intervalTicker_) * tickerAlong(tickerAngle());
}

Point CLVTicker::intervalKnobPoint() const
{
    // This point lies on the line itself, while the handle drawn for it stands out at the tick
    // height.
    return startPointTicker() + intervalTicker_ * tickerAlong(tickerAngle());
}

// Each pentagon is a square of side 2d with a point of length d, so 3d long in all. The corners
// run around the outline from the tip, which lets handlePath join them in order. With S at the
// origin, a line running right, height 12 and d 4, the height handle is (0, 12), (-4, 16), (-12,
// 16), (-12, 8), (-4, 8).
std::array<Point, 5> CLVTicker::handleCorners(TickerHandle handle, Point s, double angle, double d) const
{
    const Point u = tickerAlong(angle);
    const Point n = tickerAcross(angle);
    Point t;
    switch (handle) {
    case TickerHandle::Height:
    // The offset handle's tip is drawn back by d along the line, so it does not coincide with
    // offsetKnobPoint.
    case TickerHandle::Offset:
        // Pointing along the line towards the end.
        t = handle == TickerHandle::Height ? s + tickHeight_ * n : s + tickOffset_ * n - d * u;
        return {t, t + d * (n - u), t + d * (n - 3 * u), t + d * (-1 * n - 3 * u), t + d * (-1 * n - u)};
    case TickerHandle::Interval:
        // Pointing at the line from the tick side.
        t = s + intervalTicker_ * u + tickHeight_ * n;
        return {t, t + d * (u + n), t + d * (u + 3 * n), t + d * (-1 * u + 3 * n), t + d * (-1 * u + n)};
    case TickerHandle::Phase:
        break;
    }
    // Pointing at the line from the other side, never closer to it than d.
    const double e = std::min(tickOffset_, -d);
    // With offset 0 and d 4 the tip stands at -4 across the line; with offset -10 it stands at
    // -10, at the far edge of the band.
    t = s + (resizeTickPhaseFraction() * intervalTicker_) * u + e * n;
    return {t, t + d * (-1 * n - u), t + d * (-3 * n - u), t + d * (-3 * n + u), t + d * (-1 * n + u)};
}

BezierPath CLVTicker::handlePath(TickerHandle handle, Point start, double angle, double d) const
{
    const std::array<Point, 5> corners = handleCorners(handle, start, angle, d);
    BezierPath path;
    path.moveTo(corners[0]);
    for (std::size_t i = 1; i < corners.size(); ++i)
        path.lineTo(corners[i]);
    path.closePath();
    return path;
}

void CLVTicker::appendHandleBounds(TickerHandle handle, Rect &bounds, Point start, double angle, double d)
{
    const std::array<Point, 5> corners = handleCorners(handle, start, angle, d);
    // The hit area is the upright box around the pentagon, so on a slanted line it also takes in
    // some ground outside the drawn shape.
    Rect box{corners[0], kZeroSize};
    for (std::size_t i = 1; i < corners.size(); ++i)
        box = rectIncludingPoint(box, corners[i]);
    handleRects_[static_cast<int>(handle)] = box;
    bounds = rectUnion(bounds, box);
}

void CLVTicker::drawHandlesInView(GraphicViewHost *view)
{
    GraphicsContext *context = GraphicsContext::current();
    // Without a drawing context, or when nested in a matched group, the ticker's own line and
    // pentagons are left out, but the line's handles are still requested below.
    if (context && !matchedGroupNested()) {
        const Point s = startPointTicker();
        BezierPath line;
        line.moveTo(s);
        line.lineTo(endPointTicker());
        context->setStrokeColor(tickerSelectedPathColor(documentServices().theme));
        context->strokePath(line);
        const DocumentControllerHost *controller = graphicController();
        // Without a controller the colour is chosen as for a main window.
        context->setFillColor(documentServices().theme.color(kThemeTickerHandleColor, controller ? controller->windowIsMain() : true));
        const double angle = tickerAngle();
        const double d = tickerHalfHandleWidth();
        for (TickerHandle handle :
             {TickerHandle::Height, TickerHandle::Interval, TickerHandle::Offset, TickerHandle::Phase})
            context->fillPath(handlePath(handle, s, angle, d));
    }
    // Comes last, so whatever the line draws lies over the pentagons.
    CLVLine::drawHandlesInView(view);
}

Index CLVTicker::knobUnderPoint(Point point)
{
    // The line's own knobs win where they overlap a handle. Among the handles the first match
    // counts, in the order interval, height, offset, phase, using the rectangles stored by the
    // last selected-bounds pass.
    if (const Index knob = CLVLine::knobUnderPoint(point); knob != kNoKnob)
        return knob;
    if (rectContainsPoint(handleRect(TickerHandle::Interval), point))
        return intervalKnob();
    if (rectContainsPoint(handleRect(TickerHandle::Height), point))
        return heightKnob();
    if (rectContainsPoint(handleRect(TickerHandle::Offset), point))
        return offsetKnob();
    if (rectContainsPoint(handleRect(TickerHandle::Phase), point))
        return phaseKnob();
    return kNoKnob;
}

bool CLVTicker::graphicHitPoint(Point point, double tolerance)
{
    if (CLVLine::graphicHitPoint(point, tolerance))
        return true;
    // The handles count as part of the graphic only while it is selected; otherwise just the line
    // can be hit.
    if (!selected())
        return false;
    // The negative inset grows each rectangle by the tolerance on every side.
    for (TickerHandle handle : {TickerHandle::Interval, TickerHandle::Height, TickerHandle::Offset, TickerHandle::Phase})
        if (rectContainsPoint(rectInset(handleRect(handle), -tolerance, -tolerance), point))
            return true;
    return false;
}

Index CLVTicker::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // The knob numbers follow on from the line's own, so a number that matches none of the four
    // belongs to the line, or to a subclass that handles it before calling here.
    if (knob == intervalKnob())
        return resizeIntervalByMovingKnob(knob, vector, modifierFlags);
    if (knob == heightKnob())
        return resizeHeightByMovingKnob(knob, vector, modifierFlags);
    if (knob == offsetKnob())
        return resizeOffsetByMovingKnob(knob, vector, modifierFlags);
    if (knob == phaseKnob())
        return resizePhaseByMovingKnob(knob, vector, modifierFlags);
    return CLVLine::resizeByMovingKnob(knob, vector, modifierFlags);
}

// The drags read the vector's components along and across the line as dot products with u and
// n: the same values as |v|·cos(θ − a) and −|v|·sin(θ − a), without the angle round trip.

Index CLVTicker::resizeHeightByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = heightKnobPoint();
    // Only the part of the move across the line counts. From height 12, a move of -20 across gives
    // 0 rather than -8.
    double h = std::max(0.0, tickHeight_ + tickerDot(vector, tickerAcross(tickerAngle())));
    // Shift: the ticks start at the line, or lie symmetrically across it.
    if ((modifierFlags & kShiftKeyModifierFlag) && tickOffset_ < -kTickerSnapTolerance)
        h = std::fabs(h + tickOffset_) <= h ? -tickOffset_ : 0;
    tickHeight_ = h;
    // The caller gets back the distance the knob really moved after clamping and snapping, not the
    // distance the pointer moved.
    vector = heightKnobPoint() - before;
    return knob;
}

Index CLVTicker::resizeOffsetByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = offsetKnobPoint();
    double o = std::min(0.0, tickOffset_ + tickerDot(vector, tickerAcross(tickerAngle())));
    // The mirror of the height snap: with height 12, an offset of -5 goes to 0, and from -6
    // downwards it goes to -12.
    if ((modifierFlags & kShiftKeyModifierFlag) && tickHeight_ > kTickerSnapTolerance)
        o = std::fabs(tickHeight_ + o) <= -o ? -tickHeight_ : 0;
    tickOffset_ = o;
    vector = offsetKnobPoint() - before;
    return knob;
}

Index CLVTicker::resizePhaseByMovingKnob(Index knob, Point &vector, std::uint64_t)
{
    // The negated comparison also stops a NaN interval, which a plain "less than" test would let
    // through to the division.
    if (!(intervalTicker_ > kTickerMinPhaseInterval))
        return knob;
    const Point before = phaseKnobPoint();
    const double along = tickerDot(vector, tickerAlong(tickerAngle()));
    // With interval 72, phase 0.25 and a move of 18 along the line, this gives (18 + 18) / 72 =
    // 0.5.
    const double p = (along + resizeTickPhaseFraction() * intervalTicker_) / intervalTicker_;
    if (!std::isfinite(p))
        return knob;
    // The setter is virtual. In the plain ticker it does nothing, so the knob stays put and the
    // vector below becomes zero.
    setResizeTickPhaseFraction(std::clamp(p, 0.0, 1.0));
    vector = phaseKnobPoint() - before;
    return knob;
}

Index CLVTicker::resizeIntervalByMovingKnob(Index knob, Point &vector, std::uint64_t)
{
    const Point before = intervalKnobPoint();
    // The handle's half width is the floor, which keeps the interval from being dragged through
    // the start point. With interval 72, a move of -100 and a half width of 4, the result is 4.
    const double i = std::max(intervalTicker_ + tickerDot(vector, tickerAlong(tickerAngle())), tickerHalfHandleWidth());
    // Without a window the floor is 0; an interval must stay positive for the ticks' walk.
    if (i > 0)
        intervalTicker_ = i;
    vector = intervalKnobPoint() - before;
    return knob;
}

} // namespace velloran
