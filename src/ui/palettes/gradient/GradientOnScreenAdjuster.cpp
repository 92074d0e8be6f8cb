/*
 * Works out where the gradient handle's knobs lie on a graphic, draws them, finds which one is
 * under a point and turns a drag into a changed fill. GradientAdjusterGeometry::with supplies the
 * positions for drawing, dragging and cursor placement alike. Hit testing instead reads the
 * rectangles that drawing stored in knobRects_, so a graphic has to be drawn before its knobs can
 * be found. A drag step measures from the fill the graphic holds at that moment, changes a copy,
 * hands it back and then asks the visible gradient palettes to sync.
 */
#include "ui/palettes/gradient/GradientOnScreenAdjuster.h"

#include "foundation/Angles.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/EventTracking.h"
#include "platform/GraphicsContext.h"
#include "ui/palettes/gradient/CLVGFMini.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr Index kThemeGradientAdjusterColor = 16;
// A step in degrees, although the fill's angles are radians, as their use with std::cos shows.
constexpr double kAdjusterSnapDegrees = 30;
constexpr std::size_t kForgetKnobRectsAbove = 1024;

bool hasSymmetryKnob(GradientFillType type)
{
    return type == GradientFillType::Conical || type == GradientFillType::ConicBlend;
}

Rect squareAround(Point center, double halfSide)
{
    return {{center.x - halfSide, center.y - halfSide}, {2 * halfSide, 2 * halfSide}};
}

Point pointAtAngle(Point center, double distance, double angle)
{
    return {center.x + distance * std::cos(angle), center.y + distance * std::sin(angle)};
}

// The palettes show the new angle or radius once they are free to sync.
void resyncGradientPalettes()
{
    if (CLVGradientFillPanel::sharedPanelVisible())
        CLVGradientFillPanel::sharedPanelController().requestSync();
    if (CLVGFMini::sharedPanelController().isPanelVisible())
        CLVGFMini::sharedPanelController().requestSync();
}

} // namespace

double gradientAdjusterRadiusFraction(const CLVGradientFill &fill)
{
    // A kind without a radius gets a fixed place for its knob: 0.2 + 0.6 × 0.95 = 0.77 of r0 from
    // the centre.
    if (!gradientTypeHasRadius(fill.gradientFillType()))
        return 0.95;
    return std::clamp(fill.gradientRadius() / 100, 0.0, 1.0);
}

// For bounds of 200 by 100, r0 is 50. A radius of 50 puts the first knob 50 × (0.2 + 0.6 × 0.5) =
// 25 from the centre, and a radius of 100 puts it at 40. The symmetry circle is 88 across, so its
// knob, 44 from the centre, lies beyond the first knob's reach.
GradientAdjusterGeometry GradientAdjusterGeometry::with(const Rect &bounds, const CLVGradientFill &fill, double halfHandle)
{
    GradientAdjusterGeometry geometry;
    const double shorter = std::min(bounds.size.width, bounds.size.height);
    geometry.center = bounds.center();
    geometry.r0 = shorter / 2;
    geometry.halfHandle = halfHandle;
    geometry.knobDistance = geometry.knobDistanceForFraction(gradientAdjusterRadiusFraction(fill));
    geometry.knob = pointAtAngle(geometry.center, geometry.knobDistance, fill.gradientAngle());
    geometry.symmetryDiameter = 0.88 * shorter;
    geometry.symmetryKnob = pointAtAngle(geometry.center, geometry.symmetryDiameter / 2, fill.symmetryAngle());
    return geometry;
}

void dragGradientAdjusterKnob(CLVMutableGradientFill &fill, const GradientAdjusterGeometry &geometry, Index knob,
                              Point &vector, std::uint64_t modifierFlags)
{
    const bool shift = modifierFlags & kShiftKeyModifierFlag;
    if (knob == kSymmetryAdjustKnob) {
        const Point target = geometry.symmetryKnob + vector;
        double angle = angleBetweenPoints(geometry.center, target);
        if (shift)
            angle = roundAngleToStep(angle, kAdjusterSnapDegrees);
        fill.setSymmetryAngle(angle);
        // The knob stays on its circle however far the pointer is from it; the vector now tells
        // the caller how far the knob itself went.
        vector = pointAtAngle(geometry.center, geometry.symmetryDiameter / 2, angle) - geometry.symmetryKnob;
        return;
    }
    // Another code, such as the 0 that knobUnderPoint returns for a miss, moves nothing and leaves
    // the fill as it is.
    if (knob != kGradientAdjustKnob) {
        vector = Point{};
        return;
    }
    const GradientFillType type = fill.gradientFillType();
    const bool hasRadius = gradientTypeHasRadius(type);
    const bool control = modifierFlags & kControlKeyModifierFlag;
    const bool command = modifierFlags & kCommandKeyModifierFlag;
    const Point target = geometry.knob + vector;
    const double distance = std::hypot(target.x - geometry.center.x, target.y - geometry.center.y);
    // Near the centre the direction means nothing: the angle stays.
    if (distance > 3 * geometry.halfHandle && !(control && hasRadius)) {
        // With a half handle of 4 the pointer has to be more than 12 from the centre to turn the
        // angle. Control holds the angle just for kinds with a radius; the others still turn.
        double angle = angleBetweenPoints(geometry.center, target);
        if (shift)
            angle = roundAngleToStep(angle, kAdjusterSnapDegrees);
        fill.setGradientAngle(angle);
    }
    double knobDistance = geometry.knobDistance;
    // Control outranks Command: with both held the radius still changes. With Command alone the
    // knob keeps the distance it had before the step.
    if (!(command && !control)) {
        double fraction = 0.95;
        if (hasRadius && geometry.r0 > 0) {
            // The inverse of knobDistanceForFraction. With r0 50, a distance of 31 gives (31 - 10)
            // / 30 = 0.7, a radius of 70. The test of r0 keeps empty bounds from dividing by zero.
            fraction = std::clamp((distance - 0.2 * geometry.r0) / (0.6 * geometry.r0), 0.0, 1.0);
            fill.setGradientRadius(fraction * 100);
        }
        knobDistance = geometry.knobDistanceForFraction(fraction);
    }
    // Has to follow the changes of angle and radius: the call takes no arguments, so it can work
    // from nothing but the fill.
    if (isBurstGradientType(type))
        fill.setBurstRectFromRadiusAngle();
    // Reports where the knob ended, not where the pointer went. With r0 50, angle 0 and the knob
    // at 25, a vector of (30, 0) reaches 55; the fraction is clamped to 1, the knob stops at 40
    // and the vector becomes (15, 0).
    vector = pointAtAngle(geometry.center, knobDistance, fill.gradientAngle()) - geometry.knob;
}

double GradientOnScreenAdjuster::halfHandleWidthOf(const CLVGraphic &graphic)
{
    const DocumentControllerHost *controller = graphic.graphicController();
    return controller ? controller->graphicHalfHandleWidth() : 4;
}

Index GradientOnScreenAdjuster::knobUnderPoint(const CLVGradientFill &fill, CLVGraphic &graphic, Point point)
{
    const auto found = knobRects_.find(&graphic);
    if (found == knobRects_.end())
        return 0;
    // Tested first, so the angle-and-radius knob wins where the two rectangles overlap.
    if (rectContainsPoint(found->second.adjust, point))
        return kGradientAdjustKnob;
    if (hasSymmetryKnob(fill.gradientFillType()) && rectContainsPoint(found->second.symmetry, point))
        return kSymmetryAdjustKnob;
    return 0;
}

void GradientOnScreenAdjuster::drawOnScreenAdjusterToGraphic(const CLVGradientFill &fill, CLVGraphic &graphic)
{
    if (knobRects_.size() > kForgetKnobRectsAbove)
        knobRects_.clear();
    KnobRects &rects = knobRects_[&graphic];
    const double hw = halfHandleWidthOf(graphic);
    const GradientAdjusterGeometry geometry = GradientAdjusterGeometry::with(graphic.hiddenBounds(), fill, hw);
    // Decided before the context is looked at, so a graphic that became too small loses its first
    // knob's rectangle even when there is nothing to draw into.
    if (geometry.hidden()) {
        // A symmetry knob drawn before keeps its rectangle until the next full drawing.
        rects.adjust = Rect();
        return;
    }
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const DocumentControllerHost *controller = graphic.graphicController();
    const GraphicsColor color = graphic.documentServices().theme.color(kThemeGradientAdjusterColor, controller ? controller->windowIsMain() : true);
    const double lineWidth = 0.333333333 * hw;
    const Point u{std::cos(fill.gradientAngle()), std::sin(fill.gradientAngle())};
    context->saveGraphicsState();
    context->setStrokeColor(color);
    context->setFillColor(color);
    BezierPath handle;
    handle.setLineWidth(lineWidth);
    handle.moveTo({geometry.center.x + 0.1 * geometry.r0 * u.x, geometry.center.y + 0.1 * geometry.r0 * u.y});
    handle.lineTo(geometry.knob);
    context->strokePath(handle);
    rects.adjust = squareAround(geometry.knob, hw);
    context->fillPath(BezierPath::withOval(rects.adjust));
    if (hasSymmetryKnob(fill.gradientFillType())) {
        BezierPath circle = BezierPath::withOval(squareAround(geometry.center, geometry.symmetryDiameter / 2));
        circle.setLineWidth(lineWidth);
        context->strokePath(circle);
        BezierPath knob = BezierPath::withOval(squareAround(geometry.symmetryKnob, hw));
        knob.setLineWidth(lineWidth);
        context->fillPath(knob);
        context->setStrokeColor(kBlackGraphicsColor);
        context->strokePath(knob);
        // The hit square is half as wide again as the knob: with a half handle of 4 the knob is 8
        // across and its target 12.
        rects.symmetry = squareAround(geometry.symmetryKnob, hw * 1.5);
    }
    context->restoreGraphicsState();
}

Index GradientOnScreenAdjuster::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags, CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVGradientFill> fill = graphic.gradientFill();
    if (!fill) {
        vector = Point{};
        return knob;
    }
    // Measured afresh from the graphic's present fill, so the vector counts from where the knob is
    // now, not from where the drag began.
    const GradientAdjusterGeometry geometry =
        GradientAdjusterGeometry::with(graphic.hiddenBounds(), *fill, halfHandleWidthOf(graphic));
    CLVMutableGradientFill working(*fill);
    dragGradientAdjusterKnob(working, geometry, knob, vector, modifierFlags);
    // The graphic holds its fill as shared and const, so the changed copy replaces it whole. This
    // comes before the palettes are asked to sync, so that the new fill is there to be read.
    graphic.setGradientFill(std::make_shared<const CLVGradientFill>(working));
    resyncGradientPalettes();
    return knob;
}

Point GradientOnScreenAdjuster::cursorPointForKnob(Index knob, CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVGradientFill> fill = graphic.gradientFill();
    if (!fill)
        return graphic.hiddenBounds().center();
    const GradientAdjusterGeometry geometry =
        GradientAdjusterGeometry::with(graphic.hiddenBounds(), *fill, halfHandleWidthOf(graphic));
    return knob == kSymmetryAdjustKnob ? geometry.symmetryKnob : geometry.knob;
}

} // namespace velloran
