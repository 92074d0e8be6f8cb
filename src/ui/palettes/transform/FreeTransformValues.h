// The numbers behind the free transform palette, apart from its widgets: the one scale that
// stands for a transform's two axis scales, the slider ranges a transform gets, the rotation
// slider's snapping and the factor a typed size multiplies the linear part by. Angles here are in
// degrees; the palette turns them into the user's angle form.
#pragma once

#include "platform/AffineTransform.h"
// The one scale of two (definedScaleWithXScale) is the transform sheet's.
#include "ui/palettes/transform/TransformSheetRanges.h"

namespace velloran {

// The smallest size the size controls set (1 %).
inline constexpr double kFreeTransformSizeFloor = 0.01;
// A rotation slider value this near one of the snapping angles (and not exactly this far) lands
// on it.
inline constexpr double kFreeTransformSnapDegrees = 8;

struct FreeTransformRange {
    double minimum = 0;
    double maximum = 0;
    friend bool operator==(const FreeTransformRange &, const FreeTransformRange &) = default;
};

// The shear slider range, in degrees, of a pitch (m12) or tilt (m21) coefficient.
[[nodiscard]] FreeTransformRange freeTransformShearRange(double coefficient);

// Every slider's range for a transform: size and the two distortions in percent, rotation and
// the shears in degrees.
struct FreeTransformSliderRanges {
    FreeTransformRange size;
    FreeTransformRange rotation;
    FreeTransformRange across;
    FreeTransformRange down;
    FreeTransformRange pitch;
    FreeTransformRange tilt;
};
[[nodiscard]] FreeTransformSliderRanges freeTransformSliderRanges(const AffineTransform &transform);

// The rotation slider's angle snapped: -90, -60, -45, -30, 0, 90, 60, 45 and 30 are tried in
// that order, and the first less than 8 degrees away wins.
[[nodiscard]] double snappedFreeTransformRotation(double degrees);

// What a typed size (percent) multiplies the linear part of a transform of defined scale d by:
// the size over |d|, or a step of 5 % up or down when |d| is 0.01 or less.
[[nodiscard]] double freeTransformSizeFactor(double typedPercent, double definedScale);

// The transform's defined scale (of its axis scales) and the direction of its x axis.
struct FreeTransformShape {
    double definedScale = 1;
    double rotationDegrees = 0;
};
[[nodiscard]] FreeTransformShape freeTransformShape(const AffineTransform &transform);

// The palette's five values of a transform's linear part: it scales by across and down (as
// fractions), then shears (pitch leans the x axis, m12 = tan(-pitch); tilt leans the y axis,
// m21 = tan(-tilt)), then turns by the rotation. Each is its own: typing one leaves the others,
// and five numbers for four coefficients means a transform made elsewhere reads with no pitch.
struct FreeTransformParameters {
    double rotationDegrees = 0;
    double across = 1;
    double down = 1;
    double pitchDegrees = 0;
    double tiltDegrees = 0;
    friend bool operator==(const FreeTransformParameters &, const FreeTransformParameters &) = default;
};
// The values read from a transform: the rotation of its x axis, the length of that axis across,
// no pitch, and the down scale and tilt that remain once the rotation is taken out. A transform
// whose x axis has collapsed reads its raw coefficients.
[[nodiscard]] FreeTransformParameters freeTransformParameters(const AffineTransform &transform);
// The transform of the values, with the translation given.
[[nodiscard]] AffineTransform freeTransformWithParameters(const FreeTransformParameters &values, double tX, double tY);
// The size the values stand for (the defined scale of across and down, unsigned).
[[nodiscard]] double freeTransformParametersSize(const FreeTransformParameters &values);
// Whether two transforms' linear parts agree to within rounding.
[[nodiscard]] bool freeTransformLinearPartsAgree(const AffineTransform &a, const AffineTransform &b);

// The transform followed by the other one (translation included).
[[nodiscard]] AffineTransform freeTransformFollowedBy(const AffineTransform &transform, const AffineTransform &after);

} // namespace velloran
