// A gradient fill carried along when its graphic is flipped or turned. The fill is drawn against
// the graphic's bounds in the canvas's own directions, so a graphic that mirrors or turns its
// outline in place must turn the fill's directions with it, or the colours stay where they were.
#include "attributes/CLVGradientFill.h"

#include "foundation/Angles.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The direction of the angle under the linear part; none when it collapses.
std::optional<double> gradientMappedAngle(const AffineTransform &linear, double angle)
{
    const Size d = linear.transformSize({std::cos(angle), std::sin(angle)});
    if (!std::isfinite(d.width) || !std::isfinite(d.height) || std::hypot(d.width, d.height) < 1e-12)
        return std::nullopt;
    return normalizeAngle(angleOfVector(d.width, d.height));
}

// The linear part about the middle of the unit square the bounds are taken as.
AffineTransform gradientUnitSquareTransform(const AffineTransform &linear)
{
    AffineTransform unit = AffineTransform::translation(-0.5, -0.5);
    unit.append(linear);
    unit.append(AffineTransform::translation(0.5, 0.5));
    return unit;
}

bool isAxisGradientType(GradientFillType type)
{
    return type == GradientFillType::Vertical || type == GradientFillType::Horizontal
           || type == GradientFillType::BitmapVertical || type == GradientFillType::BitmapHorizontal;
}

} // namespace

void CLVMutableGradientFill::applyTransform(const AffineTransform &transform)
{
    AffineTransform linear = transform;
    linear.tX = 0;
    linear.tY = 0;
    const double determinant = linear.determinant();
    if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-12 || !std::isfinite(linear.m11)
        || !std::isfinite(linear.m12) || !std::isfinite(linear.m21) || !std::isfinite(linear.m22))
        return;

    if (isAxisGradientType(type_)) {
        // The run from the start colour to the end colour: up the bounds for the vertical kinds,
        // left to right for the horizontal ones.
        const bool vertical = type_ == GradientFillType::Vertical || type_ == GradientFillType::BitmapVertical;
        const bool bitmap = isBitmapGradientType(type_);
        const Size run = linear.transformSize(vertical ? Size{0, -1} : Size{1, 0});
        const bool nowVertical = std::fabs(run.height) > std::fabs(run.width);
        const bool backwards = nowVertical ? run.height > 0 : run.width < 0;
        if (nowVertical)
            type_ = bitmap ? GradientFillType::BitmapVertical : GradientFillType::Vertical;
        else
            type_ = bitmap ? GradientFillType::BitmapHorizontal : GradientFillType::Horizontal;
        if (backwards) {
            flipColors();
            const double start = start_;
            start_ = 100 - finish_;
            finish_ = 100 - start;
        }
        drawing_.bitmapGradient.reset();
        drawing_.forgetPictures();
        return;
    }
    if (!gradientFillIsOn())
        return;

    // The angle and the radial shape are set directly: setGradientAngle would drop the radial
    // shape, which is mapped here with the rest.
    if (gradientTypeAdjustsOnScreen(type_))
        if (const std::optional<double> angle = gradientMappedAngle(linear, angle_))
            angle_ = *angle;
    if (gradientTypeHasSymmetry(type_))
        if (const std::optional<double> angle = gradientMappedAngle(linear, symmetryAngle_))
            symmetryAngle_ = *angle;
    const AffineTransform unit = gradientUnitSquareTransform(linear);
    if (isBurstGradientType(type_)) {
        if (burstRect_.width() > 0 || burstRect_.height() > 0) {
            const Rect moved = unit.transformPath(BezierPath::withRect(burstRect_)).bounds();
            burstRect_ = moved;
        }
        // A shape kept only as its stored text cannot be mapped, and stays.
        if (!burstPath_.isEmpty())
            setBurstPath(linear.transformPath(burstPath_));
    }
    if (radialShape_) {
        GradientRadialShape shape = *radialShape_;
        shape.ellipse.append(unit);
        setRadialShape(shape);
    }
    drawing_.bitmapGradient.reset();
    drawing_.forgetPictures();
}

} // namespace velloran
