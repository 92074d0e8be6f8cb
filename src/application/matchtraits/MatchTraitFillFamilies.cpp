// Color and Style, Gradient and Pattern: the families of what fills and strokes a graphic.
#include "application/matchtraits/MatchTraitFamilies.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/Color.h"
#include "attributes/ImageColorSpace.h"
#include "attributes/images/BitmapPixelTests.h"
#include "foundation/Angles.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/BitmapImageRep.h"

#include <cmath>
#include <utility>

namespace velloran {

namespace {

// Miter limits agree when the joins differ or are not miters (Join compares those), else
// within the tolerance.
bool miterLimitsAgree(LineJoin joinA, double limitA, LineJoin joinB, double limitB)
{
    if (joinA != joinB || joinA != LineJoin::Miter)
        return true;
    // Only two miter joins get here: limits 4 and 4.001 agree, 4 and 4.01 do not.
    return matchWithin(limitA, limitB, kMatchMiterLimitTolerance);
}

// Vertical and Horizontal fills have a fixed direction in radians, whatever angle they store;
// other types use the stored angle. A Vertical fill and an angled one at kPi / 2 therefore yield
// the same direction.
double gradientDirection(const CLVGradientFill &fill)
{
    switch (fill.gradientFillType()) {
    case GradientFillType::Vertical:
        return kPi / 2;
    case GradientFillType::Horizontal:
        return 0;
    default:
        return fill.gradientAngle();
    }
}

// A symmetry counts only when the type has one and the radius exceeds 0.002. At exactly 0.002 or
// below the fill is treated as having none, so its symmetry angle is never compared.
bool gradientHasSymmetry(const CLVGradientFill &fill)
{
    return gradientTypeHasSymmetry(fill.gradientFillType()) && fill.gradientRadius() > kMatchGradientSymmetryRadius;
}

// Compares by position, so the same colors in another order do not match. The color counts must be
// equal first, which keeps the index into the second list in range.
bool intermediatesMatch(const CLVGradientFill &a, const CLVGradientFill &b)
{
    const std::vector<Color> &colorsA = a.intermediateColors();
    const std::vector<Color> &colorsB = b.intermediateColors();
    if (colorsA.size() != colorsB.size())
        return false;
    const std::size_t count = colorsA.size();
    // Without intermediate colors the transitions are not looked at, even if some are stored.
    if (count == 0)
        return true;
    // The loop reads one transition per color from both fills, so a shorter transition list counts
    // as a mismatch here instead of being read past its end. Extra transitions are ignored.
    if (a.intermediateTransitions().size() < count || b.intermediateTransitions().size() < count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!colorsAreEqual(colorsA[i], colorsB[i]) ||
            !matchWithin(a.intermediateTransitions()[i], b.intermediateTransitions()[i], kMatchGradientTransitionTolerance))
            return false;
    }
    return true;
}

// A pattern counts as on when it fills or overlays and also has an image; a flag with an empty
// image is off.
bool patternOn(const CLVPattern &pattern)
{
    return (pattern.patternFill() || pattern.patternOverlay()) && !pattern.imagePattern().isEmpty();
}

// Whether the tile can hold transparency, and whether it uses it.
std::pair<bool, bool> patternTransparency(const CLVPattern &pattern)
{
    const BitmapImageRep bitmap = BitmapImageRep::fromQImage(pattern.imagePattern().image);
    return {bitmapSupportsTransparency(bitmap), bitmapHasTransparency(bitmap)};
}

} // namespace

// The bound is inclusive, and a NaN on either side never matches because the comparison is then
// false.
bool matchWithin(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

bool matchAnglesWithin(double a, double b, double tolerance)
{
    return compareAngles(a, b, tolerance) == 0;
}

// --- Color and Style ----------------------------------------------------------------------------

MatchTraitObject CLVMatchTrait_Style::traits(const CLVGraphic &graphic) const
{
    // An empty result leaves no style pointer in the variant, so the family's traitsMatch returns
    // false before it reaches styleTraitsMatch.
    if (auto style = graphic.graphicStyle())
        return style;
    return {};
}

bool styleTraitsMatch(const CLVGraphicStyle &a, const CLVGraphicStyle &b, std::uint32_t groupTag, std::uint32_t traitTag)
{
    // The root number is dropped. For Fill Color the group tag 0x010100 gives group 1 and the
    // trait tag 0x010101 gives item 1.
    const int group = matchTagGroup(groupTag);
    const int item = matchTagItem(traitTag);
    // The gate needs the same combination of line and fill, so two graphics that draw neither pass
    // it.
    if (group == 0)
        return a.drawsLine() == b.drawsLine() && a.drawsFill() == b.drawsFill();
    if (group == 1) {
        // Both must draw a fill. Two graphics without one fail every item of this group, although
        // they agree at the gate.
        if (a.drawsFill() != b.drawsFill() || !a.drawsFill())
            return false;
        switch (item) {
        case 1:
            return colorsAreEqual(a.fillColor(), b.fillColor());
        case 2:
            return a.clvWindingRule() == b.clvWindingRule();
        default:
            return true;
        }
    }
    // The remaining groups describe the stroke and need a line on both sides, by the same rule as
    // the fill group.
    if (a.drawsLine() != b.drawsLine() || !a.drawsLine())
        return false;
    if (group == 2) {
        switch (item) {
        case 1:
            return colorsAreEqual(a.lineColor(), b.lineColor());
        case 2:
            return matchWithin(a.lineWidth(), b.lineWidth(), kMatchStyleLineWidthTolerance);
        case 3:
            return a.strokePosition() == b.strokePosition();
        default:
            return true;
        }
    }
    switch (item) {
    case 1:
        return a.lineCapStyle() == b.lineCapStyle();
    case 2:
        return a.lineJoinStyle() == b.lineJoinStyle();
    case 3:
        // A Miter and a Round join pass this item whatever their limits; only item 2 tells them
        // apart.
        return miterLimitsAgree(a.lineJoinStyle(), a.miterLimit(), b.lineJoinStyle(), b.miterLimit());
    default:
        return true;
    }
}

// --- Gradient -----------------------------------------------------------------------------------

MatchTraitObject CLVMatchTrait_Gradient::traits(const CLVGraphic &graphic) const
{
    if (const auto &fill = graphic.gradientFill())
        return fill;
    return {};
}

bool gradientTraitsMatch(const CLVGradientFill &a, const CLVGradientFill &b, std::uint32_t groupTag,
                         std::uint32_t traitTag)
{
    const GradientFillType typeA = a.gradientFillType();
    const GradientFillType typeB = b.gradientFillType();
    const bool onA = typeA != GradientFillType::None;
    const bool onB = typeB != GradientFillType::None;
    const int group = matchTagGroup(groupTag);
    const int item = matchTagItem(traitTag);
    // The gate is stricter than the items: two fills of type None fail here but pass the next
    // test, where both being off counts as agreement.
    if (group == 0)
        return onA && onB;
    // Past this point both types are something other than None, so the groups below compare two
    // active gradients.
    if (!onA || !onB)
        return !onA && !onB;
    switch (group) {
    case 1:
        switch (item) {
        case 1:
            return typeA == typeB;
        case 2:
            return colorsAreEqual(a.startGradientColor(), b.startGradientColor());
        case 3:
            return colorsAreEqual(a.endGradientColor(), b.endGradientColor());
        case 4:
            return intermediatesMatch(a, b);
        case 5:
            return a.clvSupportedColorSpace() == b.clvSupportedColorSpace();
        default:
            return true;
        }
    case 2:
        // Tested before the item is looked at, so a bitmap gradient and a non-bitmap one differ in
        // every item of this group.
        if (isBitmapGradientType(typeA) != isBitmapGradientType(typeB))
            return false;
        if (item == 1)
            return a.levelsOfGradient() == b.levelsOfGradient();
        // Item 2 compares the overlap; any other item number left here sets no condition and
        // passes.
        return item != 2 || matchWithin(a.overlap(), b.overlap(), kMatchGradientFractionTolerance);
    case 3:
        switch (item) {
        case 1:
            // Equal angles are not enough: both types must also agree on whether they adjust on
            // screen.
            return gradientTypeAdjustsOnScreen(typeA) == gradientTypeAdjustsOnScreen(typeB) &&
                   matchAnglesWithin(gradientDirection(a), gradientDirection(b), kMatchGradientAngleTolerance);
        case 2:
            // Radii are compared only when both types have one. Two types without a radius match,
            // and one with against one without does not.
            if (gradientTypeHasRadius(typeA) && gradientTypeHasRadius(typeB))
                return matchWithin(a.gradientRadius(), b.gradientRadius(), kMatchGradientFractionTolerance);
            return !gradientTypeHasRadius(typeA) && !gradientTypeHasRadius(typeB);
        case 3: {
            const bool symmetryA = gradientHasSymmetry(a);
            const bool symmetryB = gradientHasSymmetry(b);
            // Unless both have a symmetry there is no pair of angles to compare: neither having
            // one is a match, only one having it is not.
            if (!symmetryA || !symmetryB)
                return symmetryA == symmetryB;
            return matchAnglesWithin(a.symmetryAngle(), b.symmetryAngle(), kMatchGradientAngleTolerance);
        }
        default:
            return true;
        }
    case 4:
        switch (item) {
        case 1:
            return isBitmapGradientType(typeA) == isBitmapGradientType(typeB) &&
                   a.gradientConvergence() == b.gradientConvergence();
        case 2:
            return matchWithin(a.startGradient(), b.startGradient(), kMatchGradientFractionTolerance);
        case 3:
            return matchWithin(a.finishGradient(), b.finishGradient(), kMatchGradientFractionTolerance);
        default:
            return true;
        }
    case 5: {
        // Both types must be bursts or both not. The rectangles are then compared in either case,
        // one coordinate or dimension per item, so origins 10 and 10.05 match and 10 and 10.2 do
        // not.
        if (isBurstGradientType(typeA) != isBurstGradientType(typeB))
            return false;
        const Rect &burstA = a.burstRect();
        const Rect &burstB = b.burstRect();
        switch (item) {
        case 1:
            return matchWithin(burstA.origin.x, burstB.origin.x, kMatchBurstTolerance);
        case 2:
            return matchWithin(burstA.origin.y, burstB.origin.y, kMatchBurstTolerance);
        case 3:
            return matchWithin(burstA.size.width, burstB.size.width, kMatchBurstTolerance);
        case 4:
            return matchWithin(burstA.size.height, burstB.size.height, kMatchBurstTolerance);
        default:
            return true;
        }
    }
    default:
        return true;
    }
}

// --- Pattern ------------------------------------------------------------------------------------

MatchTraitObject CLVMatchTrait_Pattern::traits(const CLVGraphic &graphic) const
{
    if (const auto &pattern = graphic.graphicPattern())
        return pattern;
    return {};
}

bool patternTraitsMatch(const CLVPattern &a, const CLVPattern &b, std::uint32_t groupTag, std::uint32_t traitTag)
{
    const bool onA = patternOn(a);
    const bool onB = patternOn(b);
    const int group = matchTagGroup(groupTag);
    const int item = matchTagItem(traitTag);
    if (group == 0)
        return onA && onB;
    // From here one active and one inactive pattern differ in every item, while two inactive ones
    // agree in every item, unlike at the gate.
    if (onA != onB)
        return false;
    if (!onA)
        return true;
    const QImage &imageA = a.imagePattern().image;
    const QImage &imageB = b.imagePattern().image;
    if (group == 1) {
        switch (item) {
        case 1:
            return a.patternFill() == b.patternFill();
        case 2:
            return a.patternOverlay() == b.patternOverlay();
        case 3:
            // Both answers must agree, so a tile that could hold transparency but uses none
            // differs from one that cannot hold it.
            return patternTransparency(a) == patternTransparency(b);
        default:
            return true;
        }
    }
    // Reached for any group other than 0 and 1. The image and its pattern size are separate items,
    // so the same image at widths 64 and 80 passes item 1 and fails item 2.
    switch (item) {
    case 1:
        return imagesAreEqual(imageA, imageB);
    case 2:
        return matchWithin(a.imageSizePattern().width, b.imageSizePattern().width, kMatchPatternPixelTolerance);
    case 3:
        return matchWithin(a.imageSizePattern().height, b.imageSizePattern().height, kMatchPatternPixelTolerance);
    default:
        return true;
    }
}

} // namespace velloran
