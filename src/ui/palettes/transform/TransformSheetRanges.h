// The numbers behind the shape transform sheet, without its window: how one affine transform is
// read as a single scale, how the scale and rotation edits change it, and the slider ranges the
// sheet sets around the current values.
//
// Ranges are in the sheet's native terms: percentages for the scale and the two diagonal
// entries, degrees for the rotation and the two skews, points for along and offset. The sheet
// converts them to the host's units.
#pragma once

#include "platform/AffineTransform.h"

namespace velloran {

struct TransformSliderRange {
    double minimum = 0;
    double maximum = 0;

    friend constexpr bool operator==(const TransformSliderRange &, const TransformSliderRange &) = default;
};

struct TransformSheetRanges {
    TransformSliderRange scale;
    TransformSliderRange rotation;
    TransformSliderRange along;
    TransformSliderRange offset;
    TransformSliderRange m11;
    TransformSliderRange m12;
    TransformSliderRange m21;
    TransformSliderRange m22;
};

// One scale for two: their mean when they are close (within 0.1) or on the same side of 1 (both
// above, or both strictly inside (0, 1), and likewise for the negatives), else the one of larger
// magnitude (b when the magnitudes are equal).
[[nodiscard]] double definedScaleWithXScale(double xScale, double yScale);
// The transform's scale as the sheet shows it: the magnitude of the defined scale of the lengths
// of its transformed unit vectors.
[[nodiscard]] double derivedTransformScale(const AffineTransform &transform);

// The linear part scaled uniformly so that the derived scale becomes percent / 100 (at least
// 1 %); the translation is kept. A current scale below 1 % is not divided by: it grows or
// shrinks by 5 % towards the request instead.
[[nodiscard]] AffineTransform transformWithScalePercent(const AffineTransform &transform, double percent);
// A rotation appended so that the transformed x axis points at `degrees`; the translation is kept.
[[nodiscard]] AffineTransform transformWithRotationDegrees(const AffineTransform &transform, double degrees);

// The skew sliders' band for a matrix entry m (m12 or m21), in degrees.
[[nodiscard]] TransformSliderRange skewSliderBand(double entry);

// Narrow ranges around the current values (sequence transforms), and wide ones (shape
// transforms).
[[nodiscard]] TransformSheetRanges fineTransformRanges(const AffineTransform &transform);
[[nodiscard]] TransformSheetRanges coarseTransformRanges(const AffineTransform &transform);

} // namespace velloran
