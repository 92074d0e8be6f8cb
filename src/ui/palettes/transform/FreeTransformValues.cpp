/*
 * Turns an affine transform into slider ranges and into rotation, scale and shear values, and
 * builds a transform back from those values. Throughout, m11 and m12 hold the image of the x axis,
 * m21 and m22 that of the y axis, and append applies its argument after what is already there.
 * freeTransformParameters and freeTransformWithParameters are a pair: the first undoes the steps
 * of the second in reverse, so a change to the order or the shear sign in one must be made in the
 * other.
 */
#include "ui/palettes/transform/FreeTransformValues.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"

#include <algorithm>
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
    // A defined scale of 2 gives 50 to 500 percent, while 0.5 gives 1 to 150.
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
    // Neighbouring marks can both be near enough, so the order decides: 37.5 is 7.5 from 45 and
    // from 30, and lands on 45.
    for (const double mark : {-90.0, -60.0, -45.0, -30.0, 0.0, 90.0, 60.0, 45.0, 30.0}) {
        if (std::abs(degrees - mark) < kFreeTransformSnapDegrees)
            return mark;
    }
    return degrees;
}

// The typed sign is dropped. Typing 50 at a scale of 2 gives 0.5 / 2 = 0.25; typing 0 is raised to
// the 1 % floor and gives 0.005.
double freeTransformSizeFactor(double typedPercent, double definedScale)
{
    const double size = std::max(kFreeTransformSizeFloor, std::abs(typedPercent) / 100);
    const double d = std::abs(definedScale);
    if (d > kFreeTransformSizeFloor)
        return std::abs(size / d);
    return size > d ? 1.05 : 0.95;
}

namespace {

// Below this an axis has collapsed and no rotation can be read from it.
constexpr double kFreeTransformAxisFloor = 1e-12;
// Linear parts that differ by no more than this (relative to their size) are one transform.
constexpr double kFreeTransformAgreement = 1e-9;

double shearCoefficient(double degrees)
{
    return std::tan(radiansFromDegrees(-degrees));
}

double shearDegrees(double coefficient)
{
    return -degreesFromRadians(std::atan(coefficient));
}

} // namespace

FreeTransformParameters freeTransformParameters(const AffineTransform &t)
{
    FreeTransformParameters values;
    const double across = std::hypot(t.m11, t.m12);
    // Written as a negated test so that a NaN length also takes this branch.
    if (!(across > kFreeTransformAxisFloor)) {
        values.across = t.m11;
        values.down = t.m22;
        values.pitchDegrees = shearDegrees(t.m12);
        values.tiltDegrees = shearDegrees(t.m21);
        return values;
    }
    // Turning back by the x axis's direction leaves it on the x axis: what remains is the scale
    // and the tilt, upper triangular.
    values.rotationDegrees = signedDegreesFromRadians(angleOfVector(t.m11, t.m12));
    AffineTransform rest = t;
    rest.tX = 0;
    rest.tY = 0;
    // The length across is never negative, so a mirror shows in down: m11 = -1, m22 = 1 reads as a
    // half turn with down -1.
    rest.append(AffineTransform::rotationDegrees(-values.rotationDegrees));
    values.across = across;
    values.down = rest.m22;
    // The shear follows the scale, so m21 is down times tan(-tilt) and must be divided by down
    // first; a collapsed y axis would divide by zero.
    values.tiltDegrees = std::abs(rest.m22) > kFreeTransformAxisFloor ? shearDegrees(rest.m21 / rest.m22) : 0;
    return values;
}

AffineTransform freeTransformWithParameters(const FreeTransformParameters &values, double tX, double tY)
{
    AffineTransform made = AffineTransform::scaling(values.across, values.down);
    made.append(AffineTransform{1, shearCoefficient(values.pitchDegrees), shearCoefficient(values.tiltDegrees), 1, 0, 0});
    made.append(AffineTransform::rotationDegrees(values.rotationDegrees));
    // Set after the last append, so the rotation does not turn the given translation.
    made.tX = tX;
    made.tY = tY;
    return made;
}

double freeTransformParametersSize(const FreeTransformParameters &values)
{
    return std::abs(definedScaleWithXScale(std::abs(values.across), std::abs(values.down)));
}

bool freeTransformLinearPartsAgree(const AffineTransform &a, const AffineTransform &b)
{
    // The floor of 1 keeps the tolerance from shrinking to nothing for tiny coefficients; a
    // coefficient of 1000 widens it to 1e-6.
    const double size = std::max({1.0, std::abs(a.m11), std::abs(a.m12), std::abs(a.m21), std::abs(a.m22)});
    const double tolerance = kFreeTransformAgreement * size;
    return std::abs(a.m11 - b.m11) <= tolerance && std::abs(a.m12 - b.m12) <= tolerance
           && std::abs(a.m21 - b.m21) <= tolerance && std::abs(a.m22 - b.m22) <= tolerance;
}

AffineTransform freeTransformFollowedBy(const AffineTransform &transform, const AffineTransform &after)
{
    AffineTransform combined = transform;
    combined.append(after);
    return combined;
}

} // namespace velloran
