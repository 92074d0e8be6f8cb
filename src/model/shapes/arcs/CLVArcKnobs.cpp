// The arc's knobs and handles: the centre, the two ends and the middle on the drawn arc, and the
// two axis knobs and the orientation knob that stretch and turn it, with the reference lines that
// show the stretched axes. Also the arc drawn out with the mouse, in the steps a canvas session
// takes: the radius and start in a drag, then the end following the pointer.
#include "model/hosts/DocumentServices.h"
#include "model/shapes/arcs/CLVArc.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"
#include "platform/ModifierFlags.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The theme colour of the axis and orientation knobs and of the reference lines.
constexpr Index kArcVirtualHandleThemeColor = 15;
// Axis factors this close to 1 leave the orientation without effect.
constexpr double kArcUnitAxesTolerance = 1e-4;
// Unmapping through a factor this small would blow up: the point stays.
constexpr double kArcUnmapLeastFactor = 0.001;
// The reference lines run this far past the axis base length.
constexpr double kArcReferenceReach = 1.15;
// The stub of arc drawn while the radius is dragged out.
constexpr double kArcCreationStubRadians = 10 * std::numbers::pi / 180;
// A drawn-out radius of this many screen pixels or less makes no arc.
constexpr double kArcLeastCreationPixels = 10;
constexpr Index kArcKnobHitOrder[] = {kArcCenterKnob,  kArcStartKnob,       kArcMiddleKnob,     kArcEndKnob,
                                      kArcXAxisKnob,   kArcYAxisKnob,       kArcOrientationKnob};

Point pointAtAngle(Point center, double radius, double angle)
{
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

bool unitAxes(Point axes)
{
    return std::abs(axes.x - 1) <= kArcUnitAxesTolerance && std::abs(axes.y - 1) <= kArcUnitAxesTolerance;
}

} // namespace

Point CLVArc::unmapPoint(Point point) const
{
    if (std::abs(axes_.x) <= kArcUnmapLeastFactor || std::abs(axes_.y) <= kArcUnmapLeastFactor)
        return point;
    if (orientationTransform().isIdentity())
        return point;
    const double d = pointDistance(center_, point);
    const double gamma = normalizeAngle(angleOfVector(point.x - center_.x, point.y - center_.y) - orientation_);
    return {center_.x + d * std::cos(gamma) / axes_.x, center_.y + d * std::sin(gamma) / axes_.y};
}

Point CLVArc::mappedArcPoint(double angle) const
{
    return orientationTransform().transformPoint(pointAtAngle(center_, radius_, angle));
}

// A circle's turn means nothing: its axis knobs lie on the unturned axes. The stored turn is
// reset only when an axis is dragged, never by a query, so that an undo that puts back the turn
// before the axes keeps it.
Point CLVArc::xAxisKnob() const
{
    const double turn = unitAxes(axes_) ? 0 : orientation_;
    return pointAtAngle(center_, axisBaseLength() * axes_.x, turn);
}

Point CLVArc::yAxisKnob() const
{
    const double turn = unitAxes(axes_) ? 0 : orientation_;
    return pointAtAngle(center_, axisBaseLength() * axes_.y, normalizeAngle(turn - std::numbers::pi / 2));
}

Point CLVArc::orientKnob() const
{
    // Halfway along the quarter from the first axis back to the second, stretched and turned.
    const double h = axisBaseLength();
    return orientationTransform().transformPoint(pointAtAngle(center_, h, -std::numbers::pi / 4));
}

BezierPath CLVArc::referencePath() const
{
    const double h = axisBaseLength();
    BezierPath path;
    path.moveTo({center_.x + kArcReferenceReach * h, center_.y});
    path.lineTo(center_);
    path.lineTo({center_.x, center_.y - kArcReferenceReach * h});
    path.moveTo(center_);
    path.appendArc(center_, h, 0, -90, true);
    const AffineTransform map = orientationTransform();
    return map.isIdentity() ? path : map.transformPath(path);
}

Point CLVArc::pointForKnob(Index knob)
{
    switch (knob) {
    case kArcCenterKnob:
        return center_;
    case kArcStartKnob:
        return mappedArcPoint(startAngle_);
    case kArcEndKnob:
        return mappedArcPoint(endAngle_);
    case kArcMiddleKnob:
        return mappedArcPoint(middleAngleArc());
    case kArcXAxisKnob:
        return xAxisKnob();
    case kArcYAxisKnob:
        return yAxisKnob();
    case kArcOrientationKnob:
        return orientKnob();
    default:
        return {};
    }
}

Index CLVArc::knobUnderPoint(Point point)
{
    for (Index knob : kArcKnobHitOrder) {
        if (rectContainsPoint(handleHitRectAtPoint(pointForKnob(knob)), point))
            return knob;
    }
    return 0;
}

Point CLVArc::snappedKnobPoint(Index knob, Point vector, std::uint64_t modifierFlags)
{
    const Point from = pointForKnob(knob);
    GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr;
    if (grid && grid->snappingGuidelines()) {
        setSnapRequest(4);
        Point snapped = vector;
        grid->snapVectorPointer(&snapped, from, *this, modifierFlags);
        return from + snapped;
    }
    return from + vector;
}

void CLVArc::resizeRadiusByMovingKnob(Point &vector, std::uint64_t modifierFlags)
{
    // The centre slides along the line through the middle knob, so both ends stay where they are
    // and the bulge changes.
    const Point c = center_;
    const Point s = pointForKnob(kArcStartKnob);
    const Point m = pointForKnob(kArcMiddleKnob);
    const Point e = pointForKnob(kArcEndKnob);
    const Point h = snappedKnobPoint(kArcCenterKnob, vector, modifierFlags);
    const double a = angleOfVector(c.x - m.x, c.y - m.y);
    const double reach = pointDistance(m, h);
    const Point one{m.x - reach * std::cos(a), m.y - reach * std::sin(a)};
    const Point two{m.x + reach * std::cos(a), m.y + reach * std::sin(a)};
    const Point n = pointDistance(one, h) < pointDistance(two, h) ? one : two;
    const Point u = unmapPoint(n), us = unmapPoint(s), ue = unmapPoint(e);
    startAngle_ = angleOfVector(us.x - u.x, us.y - u.y);
    endAngle_ = angleOfVector(ue.x - u.x, ue.y - u.y);
    radius_ = pointDistance(u, ue);
    center_ = n;
    bezCreate();
    vector = n - c;
}

Index CLVArc::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob < kArcCenterKnob || knob > kArcOrientationKnob)
        return knob;
    // A collapsed axis would make every unmapped point meaningless: the drag takes a circle.
    if (axes_.x < kArcUnmapLeastFactor || axes_.y < kArcUnmapLeastFactor)
        axes_ = {1, 1};
    const bool shift = modifierFlags & kShiftKeyModifierFlag;
    const bool command = modifierFlags & kCommandKeyModifierFlag;
    willChange();
    const Point before = pointForKnob(knob);
    const auto angleTo = [this](Point p) {
        const Point u = unmapPoint(p);
        return angleOfVector(u.x - center_.x, u.y - center_.y);
    };
    switch (knob) {
    case kArcCenterKnob:
        resizeRadiusByMovingKnob(vector, modifierFlags);
        didChange();
        return knob;
    case kArcStartKnob:
    case kArcEndKnob: {
        double angle = angleTo(snappedKnobPoint(knob, vector, modifierFlags));
        if (shift)
            angle = normalizeAngle(roundAngleToStep(angle, 15));
        (knob == kArcStartKnob ? startAngle_ : endAngle_) = angle;
        break;
    }
    case kArcMiddleKnob:
        if (command) {
            const Point u = unmapPoint(before + vector);
            radius_ = pointDistance(center_, u);
        } else {
            const double d = middleAngleArc() - angleTo(snappedKnobPoint(knob, vector, modifierFlags));
            endAngle_ = normalizeAngle(endAngle_ - d);
            startAngle_ = normalizeAngle(startAngle_ - d);
        }
        break;
    case kArcXAxisKnob:
    case kArcYAxisKnob: {
        if (unitAxes(axes_))
            orientation_ = 0;
        double &factor = knob == kArcXAxisKnob ? axes_.x : axes_.y;
        factor = shift ? 1 : std::max(kArcLeastAxisFactor, pointDistance(center_, before + vector) / axisBaseLength());
        break;
    }
    case kArcOrientationKnob: {
        const Point to = before + vector;
        orientation_ = normalizeAngle(orientation_ + angleDifference(angleOfVector(to.x - center_.x, to.y - center_.y),
                                                                     angleOfVector(before.x - center_.x,
                                                                                   before.y - center_.y)));
        break;
    }
    default:
        break;
    }
    bezCreate();
    didChange();
    vector = pointForKnob(knob) - before;
    return knob;
}

void CLVArc::drawHandlesInView(GraphicViewHost *view)
{
    for (Index knob : {kArcCenterKnob, kArcStartKnob, kArcMiddleKnob, kArcEndKnob})
        drawHandleAtPoint(pointForKnob(knob), view);
    if (matchedGroupNested())
        return;
    const GraphicsColor color = documentServices().theme.color(kArcVirtualHandleThemeColor, windowIsMain());
    drawHandleAtPoint(pointForKnob(kArcXAxisKnob), view, color);
    drawHandleAtPoint(pointForKnob(kArcYAxisKnob), view, color);
    // While the arc is a circle, turning its axes does nothing: the knob shows it, in the plain
    // handle colour rather than the live one.
    if (unitAxes(axes_))
        drawHandleAtPoint(pointForKnob(kArcOrientationKnob), view, documentServices().theme.color(kThemeGraphicHandleHighlightColor,
                                                                                   windowIsMain()));
    else
        drawHandleAtPoint(pointForKnob(kArcOrientationKnob), view, color);
    if (GraphicsContext *context = GraphicsContext::current()) {
        BezierPath reference = referencePath();
        reference.setLineWidth(0.2 * halfHandleWidth());
        context->setStrokeColor(color);
        context->strokePath(reference);
    }
}

Rect CLVArc::generateSelectedBounds()
{
    // The knobs and the reference lines stand off the drawn arc: all of them are repainted.
    Rect bounds = CLVBezier::generateSelectedBounds();
    for (Index knob : kArcKnobHitOrder)
        bounds = rectUnion(bounds, handleRectAtPoint(pointForKnob(knob)));
    if (const BezierPath reference = referencePath(); !reference.isEmpty())
        bounds = rectUnion(bounds, adjustBoundsRect(reference.bounds()));
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

// --- drawn out with the mouse ------------------------------------------------------------------

void CLVArc::beginArcCreation(CLVDocument *document, Point center)
{
    if (document)
        setGraphicDocument(document);
    center_ = center;
    radius_ = 0;
    startAngle_ = 0;
    endAngle_ = 0;
    setHiddenBounds({center.x, center.y, 0, 0});
    setHiddenBoundsValid(true);
    setFirstCreateStep(true);
}

void CLVArc::arcRadiusCreationTo(Point point)
{
    willChange();
    startAngle_ = angleOfVector(point.x - center_.x, point.y - center_.y);
    endAngle_ = normalizeAngle(clockwise_ ? startAngle_ + kArcCreationStubRadians : startAngle_ - kArcCreationStubRadians);
    radius_ = pointDistance(center_, point);
    bezCreate();
    didChange();
}

bool CLVArc::endArcRadiusCreation(double zoomPercent)
{
    if (zoomPercent / 100 * radius_ <= kArcLeastCreationPixels) {
        setFirstCreateStep(false);
        return false;
    }
    willChange();
    setFirstCreateStep(false);
    bezCreate();
    didChange();
    return true;
}

void CLVArc::arcEndCreationTo(std::optional<Point> point, bool clockwise)
{
    willChange();
    clockwise_ = clockwise;
    if (point)
        endAngle_ = angleOfVector(point->x - center_.x, point->y - center_.y);
    bezCreate();
    didChange();
}

} // namespace velloran
