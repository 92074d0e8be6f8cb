#include "ui/palettes/transform/FreeTransformValues.h"

#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace velloran {

FreeTransformRange freeTransformShearRange(double v)
{
    if (std::abs(v) <= 0.4)
        return {-30, 30};
    if (v >= -1.1 && v < -0.4)
        return {0, 50};
    if (v >= -1.65 && v < -1.1)
        return {30, 60};
    if (v < -1.65)
        return {45, 85};
    if (v > 0.4 && v <= 1.1)
        return {-50, 0};
    if (v > 1.1 && v <= 1.65)
        return {-60, -30};
    return {-80, -45};
}

FreeTransformShape freeTransformShape(const AffineTransform &transform)
{
    const TransformScales scales = transformScalesAndRotation(transform);
    return {definedScaleWithXScale(scales.xScale, scales.yScale), scales.rotationDegrees};
}

FreeTransformSliderRanges freeTransformSliderRanges(const AffineTransform &t)
{
    const FreeTransformShape shape = freeTransformShape(t);
    const double d = std::abs(shape.definedScale);
    FreeTransformSliderRanges ranges;
    ranges.size = d > 1 ? FreeTransformRange{50, d * 2.5 * 100} : FreeTransformRange{1, 150};
    ranges.rotation = {shape.rotationDegrees - 90, shape.rotationDegrees + 90};
    const double f = t.m11 > 0.2 ? 1.5 * t.m11 : 1.3;
    const double g = t.m22 > 0.2 ? 1.5 * t.m22 : 1.3;
    ranges.across = {-100 * f, 100 * f};
    ranges.down = {-100 * g, 100 * g};
    ranges.pitch = freeTransformShearRange(t.m12);
    ranges.tilt = freeTransformShearRange(t.m21);
    return ranges;
}

double snappedFreeTransformRotation(double degrees)
{
    for (const double mark : {-90.0, -60.0, -45.0, -30.0, 0.0, 90.0, 60.0, 45.0, 30.0}) {
        if (std::abs(degrees - mark) < kFreeTransformSnapDegrees)
            return mark;
    }
    return degrees;
}

double freeTransformSizeFactor(double typedPercent, double definedScale)
{
    const double size = std::max(kFreeTransformSizeFloor, std::abs(typedPercent) / 100);
    const double d = std::abs(definedScale);
    if (d > kFreeTransformSizeFloor)
        return std::abs(size / d);
    return size > d ? 1.05 : 0.95;
}

AffineTransform freeTransformRotatedTo(const AffineTransform &transform, double degrees)
{
    const double turn = degrees - freeTransformShape(transform).rotationDegrees;
    AffineTransform linear = transform;
    linear.tX = 0;
    linear.tY = 0;
    linear.append(AffineTransform::rotationDegrees(turn));
    linear.tX = transform.tX;
    linear.tY = transform.tY;
    return linear;
}

AffineTransform freeTransformScaledBy(const AffineTransform &transform, double factor)
{
    AffineTransform scaled = transform;
    scaled.m11 *= factor;
    scaled.m12 *= factor;
    scaled.m21 *= factor;
    scaled.m22 *= factor;
    return scaled;
}

AffineTransform freeTransformFollowedBy(const AffineTransform &transform, const AffineTransform &after)
{
    AffineTransform combined = transform;
    combined.append(after);
    return combined;
}

} // namespace velloran
