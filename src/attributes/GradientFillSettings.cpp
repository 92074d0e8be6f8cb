// The settings of a gradient fill that its palette edits: the colour space its colours are
// picked in, intermediate colours and their transitions, and the burst rectangle.
#include "attributes/CLVGradientFill.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr double kGradientEvenTolerance = 0.01;
// The smallest side and the greatest origin add up to 1, so a rectangle held to both limits still
// ends inside the unit square.
constexpr double kGradientBurstMinimumSide = 0.1;
constexpr double kGradientBurstMaximumOrigin = 0.9;

// The code both colours share, or the one wide enough for both.
CLVSupportedColorSpace gradientConcreteSpace(CLVSupportedColorSpace a, CLVSupportedColorSpace b)
{
    using S = CLVSupportedColorSpace;
    if (a == b)
        return a;
    // The order of this list is the preference, and one match on either side is enough: SRGB with
    // AdobeRGB1998 gives SRGB, and DisplayP3 wins over both.
    for (const S preferred : {S::DisplayP3, S::SRGB, S::AdobeRGB1998}) {
        if (a == preferred || b == preferred)
            return preferred;
    }
    // Reached when neither space is in the list, as for Gray with CMYK.
    return S::SRGB;
}

} // namespace

CLVSupportedColorSpace CLVGradientFill::clvSupportedColorSpace(bool allowVarious) const
{
    const CLVSupportedColorSpace code = clvSupportedColorSpace();
    // Codes above 1 are answered as they stand. The lower ones are worked out from the end
    // colours, unless the caller accepts them.
    if (allowVarious || static_cast<int>(code) > 1)
        return code;
    if (!startColor_ && !endColor_)
        return CLVSupportedColorSpace::SRGB;
    if (!startColor_ || !endColor_)
        return supportedColorSpaceOfColor(startColor_ ? startColor_ : endColor_);
    return gradientConcreteSpace(supportedColorSpaceOfColor(startColor_), supportedColorSpaceOfColor(endColor_));
}

std::optional<Color> CLVGradientFill::vettedGradientColor(const Color &color) const
{
    CLVSupportedColorSpace target = clvSupportedColorSpace();
    // Various is no space to convert into, so the default RGB space stands in for it.
    if (target == CLVSupportedColorSpace::Various)
        target = defaultRGBColorSpace();
    // This check comes before the comparison with the target, so a colour with a code outside 2 to
    // 7 is refused even when the codes are equal.
    if (static_cast<int>(color.space) < 2 || static_cast<int>(color.space) > 7)
        return std::nullopt;
    if (color.space == target)
        return color;
    switch (target) {
    case CLVSupportedColorSpace::GenericRGB:
    case CLVSupportedColorSpace::DisplayP3:
        if (auto converted = colorConvertedToSupportedColorSpace(color, target))
            return converted;
        return colorConvertedToSupportedColorSpace(color, defaultRGBColorSpace());
    case CLVSupportedColorSpace::CMYK:
        // CMYK has no second attempt in RGB, unlike the two cases above: if the conversion fails,
        // the caller gets that result.
        return colorConvertedToSupportedColorSpace(color, CLVSupportedColorSpace::CMYK);
    default:
        return colorConvertedToSupportedColorSpace(color, defaultRGBColorSpace());
    }
}

Color CLVGradientFill::defaultGradientIntermediateColor() const
{
    // Passing false resolves a mixed fill to one space first, so the mid grey is made in a space
    // that suits both end colours.
    switch (const CLVSupportedColorSpace space = clvSupportedColorSpace(false)) {
    case CLVSupportedColorSpace::Gray:
        return Color::gray(0.5, 1);
    case CLVSupportedColorSpace::CMYK:
        return Color::cmyk(0, 0, 0, 0.5, 1);
    case CLVSupportedColorSpace::GenericRGB:
    case CLVSupportedColorSpace::DisplayP3:
    case CLVSupportedColorSpace::AdobeRGB1998:
        return Color::rgb(space, 0.5, 0.5, 0.5, 1);
    default:
        return Color::srgb(0.5, 0.5, 0.5, 1);
    }
}

double CLVGradientFill::transitionsAtIndex(std::size_t index, double &before, double &after) const
{
    before = 0;
    after = 1;
    // These defaults stand for the ends of the run, so an index without a colour answers 0 between
    // 0 and 1. With transitions 0.25, 0.5 and 0.75, index 1 answers 0.5 between 0.25 and 0.75,
    // while index 0 keeps 0 as its lower limit.
    if (intermediateColors_.empty() || intermediateTransitions_.empty() || index >= intermediateColors_.size())
        return 0;
    if (index > 0)
        before = transitionValueAtIndex(index - 1);
    if (index + 1 < intermediateColors_.size())
        after = transitionValueAtIndex(index + 1);
    return transitionValueAtIndex(index);
}

double CLVGradientFill::transitionValueAtIndex(std::size_t index) const
{
    return index < intermediateTransitions_.size() ? intermediateTransitions_[index] : 0;
}

double CLVGradientFill::inspectingTransitionValue() const
{
    // Colours may have been removed since the index was set, so it is pulled back to the last one
    // and kept there: index 4 with three colours becomes 2. The check for an empty list stops
    // size() - 1 from wrapping around.
    if (!intermediateColors_.empty() && inspectedIntermediate_ >= intermediateColors_.size())
        inspectedIntermediate_ = intermediateColors_.size() - 1;
    return transitionValueAtIndex(inspectedIntermediate_);
}

bool CLVGradientFill::pointAppliesToStartColor(Point, const BezierPath &) const
{
    return true;
}

void CLVMutableGradientFill::setBurstRectFromRadiusAngle()
{
    // The radius is a percentage of the unit square's side, measured from its middle. Radius 50 at
    // angle 0 with a 0.2 by 0.2 rectangle puts x at 0.9 and y at 0.4, and the width is then cut to
    // 0.1 to end at 1.
    const double r = radius_ / 100;
    Rect rect = burstRect_;
    double x = std::max(0.0, 0.5 + r * std::cos(angle_) - rect.width() / 2);
    double y = std::max(0.0, 0.5 + r * std::sin(angle_) - rect.height() / 2);
    double width = rect.width();
    double height = rect.height();
    if (x + width > 1)
        width = 1 - x;
    if (y + height > 1)
        height = 1 - y;
    // The minimum side comes after the cut, and the origin limit after that: x at 0.95 leaves a
    // width of 0.05, which is raised to 0.1 and fits only once x is moved back to 0.9.
    width = std::max(width, kGradientBurstMinimumSide);
    height = std::max(height, kGradientBurstMinimumSide);
    x = std::min(x, kGradientBurstMaximumOrigin);
    y = std::min(y, kGradientBurstMaximumOrigin);
    setBurstRect(Rect{x, y, width, height});
}

bool transitionsAreEven(const std::vector<Color> &colors, const std::vector<double> &transitions)
{
    const std::size_t n = colors.size();
    if (n == 0 || transitions.empty())
        return true;
    for (std::size_t i = 0; i < n; ++i) {
        // The colours divide the run into n + 1 equal parts, so three belong at 0.25, 0.5 and
        // 0.75.
        const double even = static_cast<double>(i + 1) / static_cast<double>(n + 1);
        // The comparison is written as a negated <= so that a NaN transition counts as uneven, as
        // a missing one does. Transitions beyond the last colour are not looked at.
        if (i >= transitions.size() || !(std::fabs(transitions[i] - even) <= kGradientEvenTolerance))
            return false;
    }
    return true;
}

void setEvenTransitions(std::size_t count, std::vector<double> &transitions)
{
    // The list is never grown here: a caller must size it first, or it stays unchanged. Entries
    // past count keep their values.
    if (transitions.size() < count)
        return;
    for (std::size_t i = 0; i < count; ++i)
        transitions[i] = static_cast<double>(i + 1) / static_cast<double>(count + 1);
}

Rect clampUnitBurstRect(const Rect &rect)
{
    // A negative origin moves to 0 without shortening the side, so x -0.2 with width 0.5 becomes 0
    // to 0.5. The limits that follow run in the same order as in setBurstRectFromRadiusAngle.
    double x = std::max(0.0, rect.minX());
    double y = std::max(0.0, rect.minY());
    double width = rect.width();
    double height = rect.height();
    if (x + width > 1)
        width = 1 - x;
    if (y + height > 1)
        height = 1 - y;
    width = std::max(width, kGradientBurstMinimumSide);
    height = std::max(height, kGradientBurstMinimumSide);
    x = std::min(x, kGradientBurstMaximumOrigin);
    y = std::min(y, kGradientBurstMaximumOrigin);
    return Rect{x, y, width, height};
}

} // namespace velloran
