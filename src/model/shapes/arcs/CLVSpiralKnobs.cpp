// The spiral's knobs: its two ends, the two control points of its profile, its radius, its
// flattening and its centre; the lines joining the controls drawn with them; and the spiral drawn
// out with the mouse, its turns typed while drawing.
#include "model/hosts/DocumentServices.h"
#include "model/shapes/arcs/CLVSpiral.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"
#include "platform/ModifierFlags.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace velloran {

namespace {

// The theme colours of the control lines and of the flatten knob.
constexpr Index kSpiralControlLineThemeColor = 11;
constexpr Index kSpiralFlattenThemeColor = 9;
// The first knob whose hit rectangle holds the point wins, so where knobs overlap the inner end is
// taken before the controls and the centre comes last. generateSelectedBounds() walks the same
// list, so a knob left out could be neither grabbed nor counted in the selected bounds.
constexpr Index kSpiralKnobHitOrder[] = {kSpiralInnerEndKnob,  kSpiralInnerControlKnob, kSpiralOuterControlKnob,
                                         kSpiralOuterEndKnob,  kSpiralRadiusKnob,       kSpiralFlattenKnob,
                                         kSpiralCenterKnob};
// A spiral drawn out to this many screen pixels or less is dropped.
constexpr double kSpiralLeastCreationPixels = 10;

Point onCircle(Point center, double radius, double angle)
{
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

} // namespace

Point CLVSpiral::radiusKnobPoint() const
{
    const double t = turns_, stop = stopTurn_;
    // The knob sits a quarter turn in from the outer end: 3 turns with a stop of 0 put it at
    // revolution 2.75. With less than half a turn wound it goes three quarters of the way along
    // instead, which keeps it between the two ends.
    const double q = t - 0.25 < stop + 0.25 ? stop + 0.75 * (t - stop) : t - 0.25;
    return pointAtRevolution(q);
}

Point CLVSpiral::flattenKnobPoint() const
{
    const double t = turns_, stop = stopTurn_;
    // Half a turn in from the outer end, plus the axis as a share of a full turn: 3 turns and an
    // axis of 90 degrees give 3 - (0.25 + 0.5) = 2.25. Below stop + 0.5 the knob takes a quarter
    // of the way along instead, so that it cannot slip past the inner end: 1 turn, stop 0 and axis
    // 180 give 0, which becomes 0.25.
    const double q = t - (flattenAxisDegrees_ / 90 * 0.25 + 0.5);
    return pointAtRevolution(q < stop + 0.5 ? stop + 0.25 * (t - stop) : q);
}

Point CLVSpiral::pointForKnob(Index knob)
{
    switch (knob) {
    case kSpiralInnerEndKnob:
        return pointAtRevolution(stopTurn_);
    case kSpiralInnerControlKnob:
        return SpiralControl::controlKnob(centerArc(), radiusArc(), startAngleArc(), control_.innerRadius,
                                          control_.innerTurns);
    case kSpiralOuterControlKnob:
        return SpiralControl::controlKnob(centerArc(), radiusArc(), startAngleArc(), control_.outerRadius,
                                          control_.outerTurns);
    case kSpiralOuterEndKnob:
        return pointAtRevolution(turns_);
    case kSpiralRadiusKnob:
        return radiusKnobPoint();
    case kSpiralFlattenKnob:
        return flattenKnobPoint();
    default:
        return centerArc();
    }
}

Index CLVSpiral::knobUnderPoint(Point point)
{
    for (Index knob : kSpiralKnobHitOrder) {
        if (rectContainsPoint(handleHitRectAtPoint(pointForKnob(knob)), point))
            return knob;
    }
    return 0;
}

void CLVSpiral::moveInnerEnd(Point &vector)
{
    const Point c = centerArc();
    const Point e = pointForKnob(kSpiralInnerEndKnob);
    // Only the swing about the centre counts, not the distance from it: a swing of pi / 2 shifts
    // the stop turn by 0.25.
    const double turn = signedAngle(angleDifference(angleOfVector(e.x + vector.x - c.x, e.y + vector.y - c.y),
                                                    angleOfVector(e.x - c.x, e.y - c.y)));
    stopTurn_ += turn / kTwoPi;
    // Past the upper limit the stop goes a whole turn further in, not to the limit itself: with 3
    // turns, 2.2 exceeds 2.125 and becomes 1.125.
    if (stopTurn_ < 0)
        stopTurn_ = 0;
    else if (stopTurn_ > turns_ - kMinSpiralTurnDelta)
        stopTurn_ = std::max(0.0, turns_ - 1 - kMinSpiralTurnDelta);
    bezCreate();
    // The caller gets back the way the knob really went, which differs from the mouse's when the
    // limits or the curve hold it.
    vector = pointForKnob(kSpiralInnerEndKnob) - e;
}

void CLVSpiral::moveOuterEnd(Point &vector, std::uint64_t modifierFlags)
{
    const Point c = centerArc();
    // Command lets the end follow the mouse in angle and radius together; the turns stay as they
    // are and the vector is left as passed.
    if (modifierFlags & kCommandKeyModifierFlag) {
        const Point p = pointForKnob(kSpiralOuterEndKnob) + vector;
        setStartAngleArc(angleOfVector(p.x - c.x, p.y - c.y));
        setRadiusArc(pointDistance(c, p));
        return;
    }
    // Without Command the radius is kept: the mouse gives only a direction, and the vector becomes
    // the step between two points of the circle.
    const Point b = onCircle(c, radiusArc(), startAngleArc());
    const double before = reverseAngle(normalizeAngle(startAngleArc()));
    setStartAngleArc(angleOfVector(b.x + vector.x - c.x, b.y + vector.y - c.y));
    vector = onCircle(c, radiusArc(), startAngleArc()) - b;
    // With Control the turns stay, so the whole winding rotates with its start.
    if (modifierFlags & kControlKeyModifierFlag)
        return;
    // The turns follow the start, so that the winding keeps its inner part.
    const double after = reverseAngle(normalizeAngle(startAngleArc()));
    // The quadrants catch a drag across angle 0, where the plain difference is wrong by a full
    // turn. Counter-clockwise from 10 to 350 degrees, the change of -340 takes off 340/360 turn
    // and the correction adds 1, leaving the 20/360 really dragged.
    const int q0 = angleQuadrant(before), q1 = angleQuadrant(after);
    const double change = degreesFromRadians(before) - degreesFromRadians(after);
    const bool clockwise = clockwiseArc();
    turns_ = clockwise ? (360 * turns_ - change) / 360 : (360 * turns_ + change) / 360;
    if (q1 == 3 && q0 == 0)
        turns_ += clockwise ? -1 : 1;
    else if (q0 == 3 && q1 == 0)
        turns_ += clockwise ? 1 : -1;
    // The counterpart of the inner end's limit: with a stop of 1, 1.8 turns fall short of 1.875
    // and become 2.875.
    if (turns_ < stopTurn_ + kMinSpiralTurnDelta)
        turns_ = stopTurn_ + 1 + kMinSpiralTurnDelta;
}

void CLVSpiral::moveFlattenKnob(Point &vector, std::uint64_t modifierFlags)
{
    const Point c = centerArc();
    const Point k = flattenKnobPoint();
    const double factor = flattenFactor_, axis = flattenAxisDegrees_;
    // The two numbers are changed for a moment to measure the knob: h is its place unflattened at
    // the present axis, l its place at axis 0. The axis must be zeroed second, because it also
    // decides how far along the winding the knob lies, and h needs the true distance. Both are
    // restored before the new values are worked out.
    flattenFactor_ = 1;
    const Point h = flattenKnobPoint();
    flattenAxisDegrees_ = 0;
    const Point l = flattenKnobPoint();
    flattenFactor_ = factor;
    flattenAxisDegrees_ = axis;
    const double m = angleOfVector(l.x - c.x, l.y - c.y);
    const double t = pointDistance(c, h);
    const Point to = k + vector;
    // A knob on the centre has no direction and would divide by zero, so both numbers then stay.
    if (t > 1e-4) {
        const double w = degreesFromRadians(normalizeAngle(angleOfVector(to.x - c.x, to.y - c.y) - m));
        // The axis is counted along the winding, so a counter-clockwise spiral takes the mirrored
        // angle: 30 degrees become 330. The factor is the new distance over the unflattened one,
        // 20 of 40 giving 0.5 before verifyValue(); Shift makes the spiral round again.
        flattenAxisDegrees_ = verifyValue(clockwiseArc() ? w : 360 - w, kSpiralFlattenAxis);
        flattenFactor_ =
            modifierFlags & kShiftKeyModifierFlag ? 1 : verifyValue(pointDistance(c, to) / t, kSpiralFlattenFactor);
    }
    bezCreate();
    vector = flattenKnobPoint() - k;
}

void CLVSpiral::moveCenterKnob(Point &vector)
{
    const Point c = centerArc();
    // The middle of the arc numbers, taken as the spiral's own bulge direction.
    const double a = reverseAngle(normalizeAngle(startAngleArc()));
    const double b = reverseAngle(normalizeAngle(endAngleArc()));
    double mu = (a + b) / 2;
    // The mean of two angles can point to the opposite side of the circle, so half a turn is added
    // when their order disagrees with the direction: counter-clockwise from 30 to 90 the mean 60
    // becomes 240.
    if ((!clockwiseArc() && a < b) || (clockwiseArc() && a > b))
        mu += std::numbers::pi;
    const Point middle = onCircle(c, radiusArc(), mu);
    const Point start = onCircle(c, radiusArc(), startAngleArc());
    const Point end = onCircle(c, radiusArc(), endAngleArc());
    const Point h = c + vector;
    const double reach = pointDistance(middle, h);
    // The centre may move only along the line through the middle point in direction mu. Of the two
    // points there as far from the middle as the mouse is, the nearer to the mouse wins; a zero
    // vector gives the old centre back.
    const Point one{middle.x - reach * std::cos(mu), middle.y - reach * std::sin(mu)};
    const Point two{middle.x + reach * std::cos(mu), middle.y + reach * std::sin(mu)};
    const Point n = pointDistance(one, h) < pointDistance(two, h) ? one : two;
    // Angles and radius are measured again from the new centre to the old start and end points,
    // which had to be taken before any number changed. The start point therefore stays where it
    // was.
    setStartAngleArc(angleOfVector(start.x - n.x, start.y - n.y));
    setEndAngleArc(angleOfVector(end.x - n.x, end.y - n.y));
    setRadiusArc(pointDistance(n, start));
    setCenterArc(n);
    vector = n - c;
}

Index CLVSpiral::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    willChange();
    switch (knob) {
    case kSpiralInnerEndKnob:
        moveInnerEnd(vector);
        break;
    case kSpiralInnerControlKnob:
    case kSpiralOuterControlKnob: {
        const bool inner = knob == kSpiralInnerControlKnob;
        const Point before = pointForKnob(knob);
        // Where the place cannot be turned into fractions, the control stays and the vector is
        // zeroed to report no movement.
        const std::optional<Point> fractions =
            SpiralControl::fractionsAt(before + vector, centerArc(), radiusArc(), startAngleArc());
        if (!fractions) {
            vector = {};
            break;
        }
        (inner ? control_.innerRadius : control_.outerRadius) = fractions->x;
        (inner ? control_.innerTurns : control_.outerTurns) = fractions->y;
        vector = pointForKnob(knob) - before;
        break;
    }
    case kSpiralOuterEndKnob:
        moveOuterEnd(vector, modifierFlags);
        break;
    case kSpiralRadiusKnob: {
        const Point c = centerArc();
        const Point k = radiusKnobPoint();
        // The knob's own distance is not the radius, so only its change is added: pulled from 40
        // to 50 away, it makes the radius 10 larger.
        setRadiusArc(radiusArc() + pointDistance(c, k + vector) - pointDistance(c, k));
        break;
    }
    case kSpiralFlattenKnob:
        moveFlattenKnob(vector, modifierFlags);
        break;
    case kSpiralCenterKnob:
        moveCenterKnob(vector);
        break;
    default:
        break;
    }
    // moveOuterEnd(), moveCenterKnob() and the radius and control cases change numbers without
    // rebuilding the curve, so they depend on this call.
    bezCreate();
    didChange();
    return knob;
}

void CLVSpiral::drawHandlesInView(GraphicViewHost *view)
{
    const bool main = windowIsMain();
    // Without a current context only the control lines are skipped; the handles are still asked
    // for below.
    if (GraphicsContext *context = GraphicsContext::current()) {
        BezierPath controls;
        controls.moveTo(centerArc());
        controls.lineTo(pointForKnob(kSpiralInnerControlKnob));
        controls.lineTo(pointForKnob(kSpiralOuterControlKnob));
        controls.lineTo(pointForKnob(kSpiralOuterEndKnob));
        controls.setLineWidth(0.5 * halfHandleWidth());
        context->setStrokeColor(documentServices().theme.color(kSpiralControlLineThemeColor, main));
        context->strokePath(controls);
    }
    for (Index knob : {kSpiralCenterKnob, kSpiralInnerEndKnob, kSpiralInnerControlKnob, kSpiralOuterControlKnob})
        drawHandleAtPoint(pointForKnob(knob), view);
    // In a nested matched group the outer end, radius and flatten knobs are not drawn, though
    // knobUnderPoint() makes no such exception.
    if (matchedGroupNested())
        return;
    drawHandleAtPoint(pointForKnob(kSpiralOuterEndKnob), view);
    drawHandleAtPoint(pointForKnob(kSpiralRadiusKnob), view);
    drawHandleAtPoint(pointForKnob(kSpiralFlattenKnob), view, documentServices().theme.color(kSpiralFlattenThemeColor, main));
}

Rect CLVSpiral::generateSelectedBounds()
{
    Rect bounds = CLVBezier::generateSelectedBounds();
    // The handles can reach beyond the curve, so their rectangles are added before the result is
    // stored and marked valid.
    for (Index knob : kSpiralKnobHitOrder)
        bounds = rectUnion(bounds, handleRectAtPoint(pointForKnob(knob)));
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

// --- drawn out with the mouse ------------------------------------------------------------------

void CLVSpiral::beginSpiralCreation(CLVDocument *document, Point center)
{
    if (document)
        setGraphicDocument(document);
    setCenterArc(center);
    // Until the first spiralCreationTo() the spiral is a single point, and its bounds are set by
    // hand to an empty rectangle there.
    setRadiusArc(0);
    setHiddenBounds({center.x, center.y, 0, 0});
    setHiddenBoundsValid(true);
    setFirstCreateStep(true);
}

void CLVSpiral::spiralCreationTo(Point point)
{
    willChange();
    const Point c = centerArc();
    setStartAngleArc(angleOfVector(point.x - c.x, point.y - c.y));
    setRadiusArc(pointDistance(c, point));
    setFirstCreateStep(false);
    bezCreate();
    didChange();
}

void CLVSpiral::spiralCreationClockwise(bool clockwise)
{
    willChange();
    setClockwiseArc(clockwise);
    bezCreate();
    didChange();
}

bool CLVSpiral::spiralCreationKey(QStringView characters, std::uint64_t modifierFlags, int &pending)
{
    if (characters.isEmpty())
        return false;
    const char16_t key = characters.front().unicode();
    const bool digit = key >= u'0' && key <= u'9';
    const bool command = modifierFlags & kCommandKeyModifierFlag;
    const bool control = modifierFlags & kControlKeyModifierFlag;
    // 3 to 9 act at once, while 1 and 2 wait in pending as a tens digit: 1 then 2 gives 12 turns.
    // Command adds 30 and Control 40, so 5 gives 35 or 45, and a waiting digit is then ignored.
    if (digit && (key >= u'3' || pending >= 0 || command || control)) {
        double count = double(key - u'0');
        if (command)
            count += 30;
        else if (control)
            count += 40;
        else if (pending >= 0)
            count += 10 * pending;
        pending = -1;
        if (count < 3)
            return false;
        willChange();
        turns_ = count;
        // Fewer turns can leave the stop too far out, so it is pulled to the limit: a stop of 4
        // with 3 turns typed becomes 2.125.
        stopTurn_ = std::clamp(stopTurn_, 0.0, std::max(0.0, turns_ - kMinSpiralTurnDelta));
        bezCreate();
        didChange();
        return true;
    }
    // A waiting digit still returns false, since the spiral has not changed yet; any other key
    // here drops the one waiting.
    if (key == u'1' || key == u'2')
        pending = int(key - u'0');
    else
        pending = -1;
    return false;
}

bool CLVSpiral::endSpiralCreation(double zoomPercent) const
{
    // The radius is compared as seen on screen: 20 points at 50 percent are 10 pixels, which is
    // not enough.
    return zoomPercent / 100 * radiusArc() > kSpiralLeastCreationPixels;
}

} // namespace velloran
