// The colour of a gradient at a fraction of its run: the fraction is limited to the start-finish
// range, bent by the convergence function and looked up among the stops.
#include "attributes/CLVGradientFill.h"

#include "attributes/ColorBlending.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Near the ends the stored colours themselves are answered, unblended.
constexpr double kGradientEndSnap = 0.02;
// Stops closer than this are taken as one place.
constexpr double kGradientStopTolerance = 0.0005;
constexpr double kGradientEMinusOne = 1.7182818284590453;

// An angle normalised into 0-2π, as the periodic convergences take it.
double lookupNormalizedAngle(double angle)
{
    // fmod keeps the sign of its first argument, so a negative angle needs a full turn added.
    constexpr double kFullTurn = 2 * std::numbers::pi;
    const double turned = std::fmod(angle, kFullTurn);
    return turned < 0 ? turned + kFullTurn : turned;
}

} // namespace

double CLVGradientFill::modulateFraction(double x) const
{
    // std::clamp would pass a NaN through, so it is caught first and counts as 0.
    const double c = std::isnan(x) ? 0 : std::clamp(x, 0.0, 1.0);
    double s = start_ / 100;
    double d = finish_ / 100 - s;
    // A start above the finish swaps the two and does not reverse the run: start 80 and finish 20
    // still go from 0.2 at x = 0 to 0.8 at x = 1.
    if (d < 0) {
        s = finish_ / 100;
        d = (start_ - finish_) / 100;
    }
    double y = std::fabs(c * d + s);
    if (!std::isfinite(y))
        return 0;
    // A triangle wave of period 2: beyond 1 the run comes back.
    y -= 2 * std::trunc(y / 2);
    // With start 0 and finish 150, x = 1 gives 1.5, which folds back to 0.5.
    if (y > 1)
        y = 2 - y;
    return y;
}

double CLVGradientFill::applyGradientConvergence(double x) const
{
    const double f = modulateFraction(x);
    switch (convergence_) {
    case GradientConvergence::Quadratic:
        return f * f;
    case GradientConvergence::Cubic:
        return f * f * f;
    case GradientConvergence::Quartic:
        return f * f * f * f;
    case GradientConvergence::Exponential:
        // Dividing by e − 1 makes the curve run from exactly 0 at f = 0 to 1 at f = 1.
        return 1 - (std::numbers::e - std::exp(f)) / kGradientEMinusOne;
    case GradientConvergence::Cosine:
        return (1 - std::cos(lookupNormalizedAngle(std::numbers::pi * f))) / 2;
    case GradientConvergence::Sine:
        // Starts and ends at 0.5 and dips to 0 at f = 0.5, unlike the cosine, which climbs from 0
        // to 1.
        return (1 - std::sin(lookupNormalizedAngle(std::numbers::pi * f))) / 2;
    case GradientConvergence::SineSquare:
        return (1 - std::sin(lookupNormalizedAngle(std::numbers::pi * f * f))) / 2;
    default:
        return f;
    }
}

std::optional<Color> CLVGradientFill::colorForPercent(double x) const
{
    if (pdfShading_) {
        const int outputs = pdfShading_->numberOutputValues();
        // The shading's outputs overwrite the start colour's components one for one, so the counts
        // must agree; otherwise the answer is a plain gray.
        if (outputs <= 0 || !startColor_ || startColor_->isPattern() || outputs != startColor_->componentCount())
            return Color::gray(1, 1);
        std::vector<double> &scratch = drawing_.pdfScratch;
        scratch.assign(static_cast<std::size_t>(outputs) + 1, 0);
        // The shading gets x as it came: the start-finish range and the convergence are not
        // applied on this path.
        pdfShading_->load(std::span<double>(scratch.data(), static_cast<std::size_t>(outputs)), x);
        scratch[static_cast<std::size_t>(outputs)] = 1;
        Color color = startColor_->componentColor();
        for (int i = 0; i < outputs; ++i)
            color.components[i] = scratch[static_cast<std::size_t>(i)];
        color.alpha = 1;
        return color;
    }
    const double t = applyGradientConvergence(x);
    if (t < kGradientEndSnap)
        return startColor_;
    if (t > 1 - kGradientEndSnap)
        return endColor_;
    const std::size_t k = intermediateColors_.size();
    // With fewer transitions than colours the intermediates are ignored and the two end colours
    // blend directly.
    if (k == 0 || intermediateTransitions_.size() < k)
        return blendColors(startColor_, endColor_, t);
    std::optional<Color> first;
    std::optional<Color> second;
    double lo = 0;
    double hi = 1;
    std::size_t i = 0;
    // Finds the first stop at or beyond t, which relies on ascending transitions. Written as a
    // negated <= so that a NaN transition is stepped over instead of ending the search.
    while (i < k && !(t <= intermediateTransitions_[i]))
        ++i;
    if (i == 0) {
        first = startColor_;
        second = intermediateColors_[0];
        hi = intermediateTransitions_[0];
    } else if (i < k) {
        first = intermediateColors_[i - 1];
        second = intermediateColors_[i];
        lo = intermediateTransitions_[i - 1];
        hi = intermediateTransitions_[i];
    } else {
        first = intermediateColors_[k - 1];
        second = endColor_;
        lo = intermediateTransitions_[k - 1];
    }
    // Rescales t to its place between the two stops: 0.35 between 0.25 and 0.75 gives 0.2. The
    // tolerance avoids dividing by a span near zero.
    const double u = std::fabs(hi - lo) > kGradientStopTolerance ? (t - lo) / (hi - lo) : (hi + lo) / 2;
    return blendColors(first, second, u);
}

} // namespace velloran
