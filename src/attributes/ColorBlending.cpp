/*
 * Tests colours for black, white and near white, and mixes two colours at a fraction. The tests
 * read just the model and the components, so a catalog or pattern colour is judged by the
 * components it carries. A blend first settles missing ends, then looks for a space both colours
 * can be mixed in, converts them there if needed and mixes number by number. When colours of
 * different models cannot be converted, the nearer end stands in for the mix.
 */
#include "attributes/ColorBlending.h"

namespace velloran {

namespace {

// In 8-bit steps, 2/255 (about 0.008) still passes as black and 3/255 (about 0.012) does not.
constexpr double kColorTestTolerance = 0.01;

// Both in one space already.
Color blendSameSpace(const Color &start, const Color &end, double fraction)
{
    // A blend is a plain colour, whatever kind its ends are.
    Color blended = start.componentColor();
    // The end is read with the start's component count, so both must share a model. From 0.2 to
    // 0.6 at 0.25 gives 0.15 + 0.15 = 0.3.
    for (int i = 0; i < start.componentCount(); ++i)
        blended.components[i] = start.components[i] * (1 - fraction) + end.components[i] * fraction;
    blended.alpha = start.alpha * (1 - fraction) + end.alpha * fraction;
    return blended;
}

CLVSupportedColorSpace sharedRGBSpace(CLVSupportedColorSpace a, CLVSupportedColorSpace b)
{
    // The order decides: generic RGB with Adobe RGB gives Adobe RGB, as that is reached first.
    for (const CLVSupportedColorSpace preferred :
         {CLVSupportedColorSpace::DisplayP3, CLVSupportedColorSpace::SRGB, CLVSupportedColorSpace::AdobeRGB1998,
          CLVSupportedColorSpace::GenericRGB}) {
        if (a == preferred || b == preferred)
            return preferred;
    }
    // Reached when neither code is one of the four, since model() also answers RGB for None and
    // Various.
    return defaultRGBColorSpace();
}

std::optional<Color> blendInSpace(const Color &start, const Color &end, CLVSupportedColorSpace space,
                                  double fraction)
{
    const std::optional<Color> from = colorConvertedToSupportedColorSpace(start, space);
    const std::optional<Color> toward = colorConvertedToSupportedColorSpace(end, space);
    if (!from || !toward)
        return std::nullopt;
    return blendSameSpace(*from, *toward, fraction);
}

} // namespace

bool colorIsBlack(const std::optional<Color> &color)
{
    if (!color)
        return false;
    const auto &c = color->components;
    switch (color->model()) {
    case ColorModel::Gray:
        return c[0] < kColorTestTolerance;
    case ColorModel::RGB:
        return c[0] <= kColorTestTolerance && c[1] <= kColorTestTolerance && c[2] <= kColorTestTolerance;
    case ColorModel::CMYK:
        return c[3] > 1 - kColorTestTolerance;
    }
    return false;
}

bool colorIsWhite(const std::optional<Color> &color)
{
    if (!color)
        return false;
    const auto &c = color->components;
    switch (color->model()) {
    case ColorModel::Gray:
        return c[0] > 1 - kColorTestTolerance;
    case ColorModel::RGB:
        return colorIsNearWhite(color, kColorTestTolerance);
    case ColorModel::CMYK:
        return c[0] < kColorTestTolerance && c[1] < kColorTestTolerance && c[2] < kColorTestTolerance &&
               c[3] < kColorTestTolerance;
    }
    return false;
}

bool colorIsNearWhite(const std::optional<Color> &color, double tolerance)
{
    if (!color)
        return false;
    const auto &c = color->components;
    // Bounded on both sides, so at a tolerance of 0.01 a component of 1.005 passes and one of 1.2
    // does not.
    const auto nearOne = [tolerance](double value) { return 1 - value < tolerance && value - 1 < tolerance; };
    switch (color->model()) {
    case ColorModel::Gray:
        return c[0] > 1 - tolerance;
    case ColorModel::RGB:
        return nearOne(c[0]) && nearOne(c[1]) && nearOne(c[2]);
    case ColorModel::CMYK:
        return c[3] < tolerance;
    }
    return false;
}

std::optional<Color> blendColors(const std::optional<Color> &start, const std::optional<Color> &end,
                                 double fraction)
{
    if (!start)
        return end;
    if (!end)
        return fraction > 0.5 ? std::nullopt : start;
    const ColorModel startModel = start->model();
    const ColorModel endModel = end->model();
    if (startModel == endModel) {
        // Grey and CMYK have one code each, so only RGB colours can share a model and differ in
        // space.
        if (startModel != ColorModel::RGB || start->space == end->space)
            return blendSameSpace(*start, *end, fraction);
        return blendInSpace(*start, *end, sharedRGBSpace(start->space, end->space), fraction);
    }
    const CLVSupportedColorSpace target = startModel == ColorModel::RGB ? start->space
                                          : endModel == ColorModel::RGB ? end->space
                                                                        : defaultRGBColorSpace();
    if (const std::optional<Color> blended = blendInSpace(*start, *end, target, fraction))
        return blended;
    // At exactly 0.5 the start is kept.
    return fraction > 0.5 ? end : start;
}

} // namespace velloran
