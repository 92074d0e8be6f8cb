/*
 * Classifies colours by space code, compares them within a tolerance and converts them between
 * grey, RGB and CMYK. A component colour's model follows from its space code, and the model
 * decides how many components count and which formula applies. Conversion splits two ways: RGB to
 * RGB goes through the space transforms, while a change of model uses plain component formulas.
 * Equality and the archive match key follow the same distinctions and must be changed together.
 * The default RGB space is the one piece of shared state.
 */
#include "attributes/Color.h"

#include "attributes/ArchiveMatchKey.h"

#include "attributes/ImageColorSpace.h"
#include "attributes/RGBColorTransforms.h"
#include "platform/DeviceCMYK.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace velloran {

namespace {

// Atomic so that threads can read and set it without a lock; relaxed order suffices while no other
// data is published along with it.
std::atomic<CLVSupportedColorSpace> gDefaultRGBColorSpace{CLVSupportedColorSpace::SRGB};

// Both ends belong to the range. A code outside 2 to 7 is refused as a conversion target and
// reported as None for a component colour.
bool isSupportedCode(CLVSupportedColorSpace space)
{
    const auto code = static_cast<std::int32_t>(space);
    return code >= 2 && code <= 7;
}

ColorModel modelOfCode(CLVSupportedColorSpace space)
{
    switch (space) {
    case CLVSupportedColorSpace::Gray:
        return ColorModel::Gray;
    case CLVSupportedColorSpace::CMYK:
        return ColorModel::CMYK;
    // Codes other than Gray and CMYK, unsupported ones included, count as RGB, so callers that
    // need a real space check isSupportedCode first.
    default:
        return ColorModel::RGB;
    }
}

int componentCountOfModel(ColorModel model)
{
    switch (model) {
    case ColorModel::Gray:
        return 1;
    case ColorModel::RGB:
        return 3;
    case ColorModel::CMYK:
        return 4;
    }
    return 3;
}

} // namespace

ColorModel Color::model() const
{
    return modelOfCode(space);
}

int Color::componentCount() const
{
    return componentCountOfModel(model());
}

CLVSupportedColorSpace defaultRGBColorSpace()
{
    return gDefaultRGBColorSpace.load(std::memory_order_relaxed);
}

void setDefaultRGBColorSpace(CLVSupportedColorSpace space)
{
    gDefaultRGBColorSpace.store(space, std::memory_order_relaxed);
}

CLVSupportedColorSpace supportedColorSpaceOfColor(const std::optional<Color> &color)
{
    if (!color)
        return CLVSupportedColorSpace::None;
    // Catalogue and pattern colours are answered before the space field is consulted; a pattern
    // takes its code from its tile.
    if (color->isCatalog())
        return CLVSupportedColorSpace::Various;
    if (const QImage *tile = color->patternImage())
        return tile->isNull() ? CLVSupportedColorSpace::Various : clvSupportedColorSpace(*tile);
    if (!isSupportedCode(color->space))
        return CLVSupportedColorSpace::None;
    return color->space;
}

// A missing colour is passed over, but a present colour whose code is None makes the result None.
// supportedColorSpaceOfCodes differs here, as it skips None: None with Gray gives Gray there.
CLVSupportedColorSpace supportedColorSpaceOfColors(const std::optional<Color> &a, const std::optional<Color> &b)
{
    if (!a)
        return supportedColorSpaceOfColor(b);
    if (!b)
        return supportedColorSpaceOfColor(a);
    const CLVSupportedColorSpace codeA = supportedColorSpaceOfColor(a);
    const CLVSupportedColorSpace codeB = supportedColorSpaceOfColor(b);
    if (codeA == CLVSupportedColorSpace::None || codeB == CLVSupportedColorSpace::None)
        return CLVSupportedColorSpace::None;
    return codeA == codeB ? codeA : CLVSupportedColorSpace::Various;
}

// None, Gray, Gray gives Gray; Gray, CMYK gives Various; an empty span or nothing but None gives
// None.
CLVSupportedColorSpace supportedColorSpaceOfCodes(std::span<const CLVSupportedColorSpace> codes)
{
    CLVSupportedColorSpace first = CLVSupportedColorSpace::None;
    for (const CLVSupportedColorSpace code : codes) {
        if (code == CLVSupportedColorSpace::None)
            continue;
        if (first == CLVSupportedColorSpace::None) {
            first = code;
            if (first == CLVSupportedColorSpace::Various)
                return first;
        } else if (code != first) {
            return CLVSupportedColorSpace::Various;
        }
    }
    return first;
}

// Two missing colours are not equal. Because of the tolerance equality does not chain: a may equal
// b and b equal c while a and c differ.
bool colorsAreEqual(const std::optional<Color> &a, const std::optional<Color> &b)
{
    if (!a || !b)
        return false;
    if (a->kind() != b->kind())
        return false;
    // Pattern and catalogue colours compare by identity alone; components and alpha are not looked
    // at.
    if (a->kind() != ColorKind::Component)
        return a->identity == b->identity;
    if (a->model() != b->model())
        return false;
    // Greys of any grey space and CMYK colours compare by their numbers; RGB numbers mean
    // different colours in different spaces.
    if (a->model() == ColorModel::RGB && a->space != b->space)
        return false;
    const auto near = [](double x, double y) { return std::fabs(x - y) < kColorComponentTolerance; };
    for (int i = 0; i < a->componentCount(); ++i) {
        if (!near(a->components[i], b->components[i]))
            return false;
    }
    return near(a->alpha, b->alpha);
}

// Takes in just what colorsAreEqual compares, so that equal colours are not filed apart. Adding
// the space for greys, for instance, would separate greys that count as equal.
void addColorToArchiveMatchKey(ArchiveMatchKey &key, const std::optional<Color> &color)
{
    // A missing colour equals nothing; filed apart from every present one.
    if (!color) {
        key.addWhole(std::uint64_t{0xC010});
        return;
    }
    key.addWhole(std::uint64_t(color->kind()) + 1);
    // Identity is left out, so different patterns share a key and the full comparison has to tell
    // them apart.
    if (color->kind() != ColorKind::Component)
        return;
    key.addWhole(std::uint64_t(color->model()));
    if (color->model() == ColorModel::RGB)
        key.addWhole(std::uint64_t(color->space));
    for (int i = 0; i < color->componentCount(); ++i)
        key.addNear(color->components[std::size_t(i)], kColorComponentTolerance);
    key.addNear(color->alpha, kColorComponentTolerance);
}

void convertColorComponents(ColorModel from, std::span<const double, 4> in, ColorModel to, std::span<double, 4> out)
{
    // The result is built aside and copied last, so in and out may be the same array.
    std::array<double, 4> result{};
    // Everything goes through RGB first, as the formulas are stated; grey from CMYK is the grey
    // of the RGB result.
    double r = 0;
    double g = 0;
    double b = 0;
    switch (from) {
    case ColorModel::Gray:
        r = g = b = in[0];
        break;
    case ColorModel::RGB:
        r = in[0];
        g = in[1];
        b = in[2];
        break;
    case ColorModel::CMYK: {
        // Inks show as the one device CMYK conversion shows them, pictures and fills alike.
        const std::array<double, 3> shown = deviceCMYKToRGB(in[0], in[1], in[2], in[3]);
        r = shown[0];
        g = shown[1];
        b = shown[2];
        break;
    }
    }
    // Same model copies the numbers untouched; CMYK taken through RGB and back could change its
    // split between black and the other inks.
    if (from == to) {
        std::copy(in.begin(), in.end(), result.begin());
    } else if (to == ColorModel::Gray) {
        // The weights add up to 1, so white stays 1, while pure red becomes 0.3.
        result[0] = from == ColorModel::Gray ? in[0] : 0.3 * r + 0.59 * g + 0.11 * b;
    } else if (to == ColorModel::RGB) {
        result = {r, g, b, 0};
    } else if (from == ColorModel::Gray) {
        // Grey becomes black ink alone: 0.25 gives K = 0.75.
        result = {0, 0, 0, 1 - in[0]};
    } else {
        const double c = 1 - r;
        const double m = 1 - g;
        const double y = 1 - b;
        // The share common to the three inks moves into black, leaving at least one of them at 0:
        // RGB (0.2, 0.5, 0.6) gives inks (0.8, 0.5, 0.4), k = 0.4, and so (0.4, 0.1, 0, 0.4).
        const double k = std::min({c, m, y});
        result = {c - k, m - k, y - k, k};
    }
    std::copy(result.begin(), result.end(), out.begin());
}

std::optional<Color> colorConvertedToSupportedColorSpace(const Color &color, CLVSupportedColorSpace space)
{
    if (!isSupportedCode(space))
        return std::nullopt;
    if (const QImage *tile = color.patternImage()) {
        const std::optional<QImage> converted = imageConvertedToSupportedColorSpace(*tile, space);
        return converted ? std::optional(Color::pattern(*converted)) : std::nullopt;
    }
    if (color.isCatalog())
        return colorConvertedToSupportedColorSpace(color.componentColor(), space);
    // Returned as it is, before any arithmetic, so converting to the same space again causes no
    // drift.
    if (color.space == space)
        return color;
    const ColorModel target = modelOfCode(space);
    Color converted;
    converted.space = space;
    converted.alpha = color.alpha;
    // Equal RGB numbers mean different colours in different spaces, so the transform is needed
    // here, and its failure yields no colour.
    if (color.model() == ColorModel::RGB && target == ColorModel::RGB) {
        const std::array<double, 3> in{color.components[0], color.components[1], color.components[2]};
        std::array<double, 3> out{};
        if (!convertRGBComponentsBetweenSpaces(color.space, in, space, out))
            return std::nullopt;
        converted.components = {out[0], out[1], out[2], 0};
        return converted;
    }
    // These formulas ignore which RGB space is involved: grey 0.5 becomes (0.5, 0.5, 0.5) in sRGB
    // and Display P3 alike. Alpha was carried over above.
    convertColorComponents(color.model(), color.components, target, converted.components);
    return converted;
}

void unifyColorSpacesOfColors(std::vector<Color> &colors)
{
    if (colors.size() < 2)
        return;
    const auto hasModel = [&colors](ColorModel model) {
        return std::any_of(colors.begin(), colors.end(), [model](const Color &c) { return c.model() == model; });
    };
    const ColorModel first = colors.front().model();
    // Compares models, not spaces, so a list mixing sRGB and Display P3 is left alone.
    if (std::all_of(colors.begin(), colors.end(), [first](const Color &c) { return c.model() == first; }))
        return;
    ColorModel target = ColorModel::Gray;
    CLVSupportedColorSpace space = CLVSupportedColorSpace::Gray;
    // RGB wins over CMYK, and CMYK over grey. Colours already in the winning model keep their own
    // space: sRGB red with a grey leaves the red in sRGB and puts the grey in Display P3.
    if (hasModel(ColorModel::RGB)) {
        target = ColorModel::RGB;
        space = CLVSupportedColorSpace::DisplayP3;
    } else if (hasModel(ColorModel::CMYK)) {
        target = ColorModel::CMYK;
        space = CLVSupportedColorSpace::CMYK;
    }
    for (Color &color : colors) {
        if (color.model() == target)
            continue;
        // A colour that cannot be converted stays as it was, so the list may still be mixed
        // afterwards.
        if (const std::optional<Color> converted = colorConvertedToSupportedColorSpace(color, space))
            color = *converted;
    }
}

GraphicsColor graphicsColorFromColor(const Color &color)
{
    const std::optional<Color> srgb = colorConvertedToSupportedColorSpace(color, CLVSupportedColorSpace::SRGB);
    // Falls back to black but keeps the alpha, so a transparent colour does not turn opaque.
    if (!srgb)
        return {0, 0, 0, color.alpha};
    return {srgb->components[0], srgb->components[1], srgb->components[2], srgb->alpha};
}

} // namespace velloran
