#include "ui/palettes/transform/TransformSheetRanges.h"

#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace velloran {

namespace {

// Below this the current scale is too small to divide the request by.
constexpr double kTransformScaleFloor = 0.01;
constexpr double kTransformScaleFloorTolerance = 1e-9;
constexpr double kTransformScaleStepUp = 1.05;
constexpr double kTransformScaleStepDown = 0.95;
// A diagonal entry this close to 0 gets a fixed range around 0.
constexpr double kDiagonalNearZero = 0.2;

bool bothStrictlyBetween(double a, double b, double low, double high)
{
    return a > low && a < high && b > low && b < high;
}

// The fine range of m11 or m22, in percent: 20 % either side of the entry, or ±20 near 0.
TransformSliderRange fineDiagonalRange(double entry)
{
    if (entry > kDiagonalNearZero)
        return {80 * entry, 120 * entry};
    if (entry < -kDiagonalNearZero)
        return {120 * entry, 80 * entry};
    return {-20, 20};
}

// The coarse range of m11 or m22, in percent: three times the entry's size either side of 0, or
// ±150 near 0. The magnitude is taken so that a negative entry (a flipped shape) stays inside
// its own range.
TransformSliderRange coarseDiagonalRange(double entry)
{
    const double reach = std::fabs(entry) > kDiagonalNearZero ? 3 * std::fabs(entry) : 1.5;
    return {-100 * reach, 100 * reach};
}

// The four entries' ranges: the diagonal ones as given, the skews by their bands.
void setMatrixEntryRanges(TransformSheetRanges &ranges, const AffineTransform &t,
                          TransformSliderRange (*diagonal)(double entry))
{
    ranges.m11 = diagonal(t.m11);
    ranges.m12 = skewSliderBand(t.m12);
    ranges.m21 = skewSliderBand(t.m21);
    ranges.m22 = diagonal(t.m22);
}

} // namespace

double definedScaleWithXScale(double a, double b)
{
    if (std::fabs(a - b) < 0.1 || (a > 1 && b > 1) || (a < -1 && b < -1))
        return (a + b) / 2;
    if (bothStrictlyBetween(a, b, 0, 1) || bothStrictlyBetween(a, b, -1, 0))
        return (a + b) / 2;
    return std::fabs(a) > std::fabs(b) ? a : b;
}

double derivedTransformScale(const AffineTransform &transform)
{
    const TransformScales scales = transformScalesAndRotation(transform);
    return std::fabs(definedScaleWithXScale(scales.xScale, scales.yScale));
}

AffineTransform transformWithScalePercent(const AffineTransform &transform, double percent)
{
    const double requested = std::max(std::fabs(percent) / 100, kTransformScaleFloor);
    const double current = derivedTransformScale(transform);
    double factor = 0;
    // A transform at the floor itself (which a request of 0 gives) can be divided by: without
    // the tolerance it could only grow back in 5 % steps.
    if (std::fabs(current) >= kTransformScaleFloor * (1 - kTransformScaleFloorTolerance))
        factor = std::fabs(requested / current);
    else
        factor = requested > std::fabs(current) ? kTransformScaleStepUp : kTransformScaleStepDown;
    AffineTransform scaled = transform;
    scaled.m11 *= factor;
    scaled.m12 *= factor;
    scaled.m21 *= factor;
    scaled.m22 *= factor;
    return scaled;
}

AffineTransform transformWithRotationDegrees(const AffineTransform &transform, double degrees)
{
    const double current = transformScalesAndRotation(transform).rotationDegrees;
    AffineTransform rotated = transform;
    rotated.append(AffineTransform::rotationDegrees(degrees - current));
    rotated.tX = transform.tX;
    rotated.tY = transform.tY;
    return rotated;
}

TransformSliderRange skewSliderBand(double m)
{
    if (m >= -0.4 && m <= 0.4)
        return {-30, 30};
    if (m > 0.4 && m <= 1.1)
        return {0, 50};
    if (m > 1.1 && m <= 1.65)
        return {30, 60};
    if (m > 1.65)
        return {45, 85};
    if (m >= -1.1 && m < -0.4)
        return {-50, 0};
    if (m >= -1.65 && m < -1.1)
        return {-60, -30};
    return {-80, -45};
}

TransformSheetRanges fineTransformRanges(const AffineTransform &t)
{
    const double s = derivedTransformScale(t);
    const double r = transformScalesAndRotation(t).rotationDegrees;
    TransformSheetRanges ranges;
    ranges.scale = s > 1 ? TransformSliderRange{90 * s, 110 * s} : TransformSliderRange{90, 110};
    ranges.rotation = {r - 15, r + 15};
    // Small positive values get a lower limit just below 0 so that 0 stays reachable. A negative
    // value gets the same 5 points below it as a large one: any limit built from its magnitude
    // would lie above the value itself.
    double alongMinimum = t.tX - 5;
    if (t.tX >= 0 && t.tX < 5)
        alongMinimum = t.tX > 1 ? -0.15 * t.tX : -0.15;
    ranges.along = {alongMinimum, t.tX + 5};
    ranges.offset = {t.tY - 5, t.tY + 5};
    setMatrixEntryRanges(ranges, t, fineDiagonalRange);
    return ranges;
}

TransformSheetRanges coarseTransformRanges(const AffineTransform &t)
{
    const double s = derivedTransformScale(t);
    const double r = transformScalesAndRotation(t).rotationDegrees;
    TransformSheetRanges ranges;
    ranges.scale = s <= 1 ? TransformSliderRange{1, 150} : TransformSliderRange{50, 250 * s};
    ranges.rotation = {r - 90, r + 90};
    ranges.along = {t.tX - 30, t.tX + 30};
    ranges.offset = {t.tY - 30, t.tY + 30};
    setMatrixEntryRanges(ranges, t, coarseDiagonalRange);
    return ranges;
}

} // namespace velloran
