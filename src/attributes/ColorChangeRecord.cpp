#include "attributes/ColorChangeRecord.h"

#include "attributes/AttributeValues_p.h"
#include "attributes/ColorPropertyList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace velloran {

using namespace attributevalues;

namespace {

// Up to four components and the alpha, alpha last, as the record counts them.
struct CountedComponents {
    std::array<double, 5> values{};
    int count = 0;
};

CountedComponents componentsWithAlpha(const Color &color)
{
    CountedComponents counted;
    const int n = color.componentCount();
    for (int i = 0; i < n; ++i)
        counted.values[i] = color.components[i];
    counted.values[n] = color.alpha;
    counted.count = n + 1;
    return counted;
}

// Hue, saturation, brightness of an RGB colour, each 0-1 (hue 0 for greys), then the alpha.
std::array<double, 4> hsbaOfRGB(const Color &color)
{
    const double r = color.components[0];
    const double g = color.components[1];
    const double b = color.components[2];
    const double maximum = std::max({r, g, b});
    const double minimum = std::min({r, g, b});
    const double chroma = maximum - minimum;
    double hue = 0;
    if (chroma > 0) {
        if (maximum == r)
            hue = (g - b) / chroma;
        else if (maximum == g)
            hue = 2 + (b - r) / chroma;
        else
            hue = 4 + (r - g) / chroma;
        hue /= 6;
        if (hue < 0)
            hue += 1;
    }
    const double saturation = maximum > 0 ? chroma / maximum : 0;
    return {hue, saturation, maximum, color.alpha};
}

Color rgbOfHSBA(CLVSupportedColorSpace space, const std::array<double, 4> &hsba)
{
    const double hue = hsba[0] >= 1 ? 0 : hsba[0];
    const double saturation = hsba[1];
    const double brightness = hsba[2];
    const double sector = hue * 6;
    const int whole = std::clamp(static_cast<int>(std::floor(sector)), 0, 5);
    const double fraction = sector - whole;
    const double p = brightness * (1 - saturation);
    const double q = brightness * (1 - saturation * fraction);
    const double t = brightness * (1 - saturation * (1 - fraction));
    static constexpr int kOrder[6][3] = {{0, 3, 2}, {1, 0, 2}, {2, 0, 3}, {2, 1, 0}, {3, 2, 0}, {0, 2, 1}};
    // Brightness, q, p and t picked per sector of the hue circle.
    const double pick[4] = {brightness, q, p, t};
    return Color::rgb(space, pick[kOrder[whole][0]], pick[kOrder[whole][1]], pick[kOrder[whole][2]], hsba[3]);
}

bool colorChangeInUnitRange(double value)
{
    return value >= 0 && value <= 1;
}

PlistDictionary colorChangeRecordBase(const Color &newColor, int componentCount, std::int64_t index)
{
    PlistDictionary record = propertyListFromColor(newColor).value_or(PlistDictionary());
    record.insert(keyString(kColorChangeComponentCountKey), PlistValue::integer(componentCount));
    record.insert(keyString(kColorChangeColorSpaceKey), PlistValue::integer(static_cast<std::int64_t>(newColor.space)));
    record.insert(keyString(kColorChangeComponentIndexKey), PlistValue::integer(index));
    return record;
}

// The one index among `count` whose values differ by more than the tolerance; none when no
// value or more than one does.
std::optional<int> singleChangedIndex(std::span<const double> a, std::span<const double> b, double tolerance)
{
    std::optional<int> changed;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (!(std::fabs(a[i] - b[i]) > tolerance))
            continue;
        if (changed)
            return std::nullopt;
        changed = static_cast<int>(i);
    }
    return changed;
}

} // namespace

std::optional<PlistDictionary> colorChangeDictionary(const std::optional<Color> &oldColor,
                                                     const std::optional<Color> &newColor)
{
    if (!oldColor || !newColor || oldColor->model() != newColor->model())
        return std::nullopt;
    const CountedComponents before = componentsWithAlpha(*oldColor);
    const CountedComponents after = componentsWithAlpha(*newColor);
    if (const auto index = singleChangedIndex(std::span(before.values).first(after.count),
                                              std::span(after.values).first(after.count), kColorChangeComponentTolerance)) {
        PlistDictionary record = colorChangeRecordBase(*newColor, after.count, *index);
        record.insert(keyString(kColorChangeNewValueKey), PlistValue::real(after.values[*index]));
        return record;
    }
    if (newColor->model() != ColorModel::RGB)
        return std::nullopt;
    auto hsbBefore = hsbaOfRGB(*oldColor);
    const auto hsbAfter = hsbaOfRGB(*newColor);
    // Hue is a circle: 0.99 and 0.01 are near neighbours, not far apart. Compared straight, a
    // red nudged towards blue would carry a "new hue" that turns other graphics' colours red.
    if (std::fabs(hsbBefore[0] - hsbAfter[0]) > 0.5)
        hsbBefore[0] += hsbBefore[0] < hsbAfter[0] ? 1 : -1;
    if (const auto index = singleChangedIndex(std::span(hsbBefore).first(3), std::span(hsbAfter).first(3),
                                              kColorChangeHSBTolerance)) {
        PlistDictionary record = colorChangeRecordBase(*newColor, after.count, *index);
        record.insert(keyString(kColorChangeHSBComponentKey), PlistValue::real(hsbAfter[*index]));
        return record;
    }
    return std::nullopt;
}

void applyColorChangeDictionary(const PlistDictionary &record, std::optional<Color> &heldColor)
{
    const auto space = wholeNumber(record.value(keyString(kColorChangeColorSpaceKey)));
    const auto recordCount = wholeNumber(record.value(keyString(kColorChangeComponentCountKey)));
    const auto index = wholeNumber(record.value(keyString(kColorChangeComponentIndexKey)));
    if (heldColor && space && recordCount && index) {
        Color &held = *heldColor;
        const int n = held.componentCount() + 1;
        const auto newValue = finiteDouble(record.value(keyString(kColorChangeNewValueKey)));
        if (newValue) {
            const Color recordSpace{static_cast<CLVSupportedColorSpace>(*space), {}, 1};
            if (colorChangeInUnitRange(*newValue) && held.model() == recordSpace.model() && *index >= 0 && *index < n &&
                n == *recordCount) {
                // A changed catalog or pattern colour is no longer the list's colour or the tile.
                held = held.componentColor();
                if (*index == n - 1)
                    held.alpha = *newValue;
                else
                    held.components[static_cast<std::size_t>(*index)] = *newValue;
                return;
            }
        } else if (const auto hsbValue = finiteDouble(record.value(keyString(kColorChangeHSBComponentKey)))) {
            if (held.model() == ColorModel::RGB && *index >= 0 && *index < 4) {
                auto hsba = hsbaOfRGB(held);
                hsba[static_cast<std::size_t>(*index)] = std::clamp(*hsbValue, 0.0, 1.0);
                // The colour stays in its own RGB space: the same numbers in another space
                // would be another colour.
                held = rgbOfHSBA(held.space, hsba);
                return;
            }
        }
        // A change of the alpha, the last component, carries over to a colour of any model.
        if (newValue && *index > 0 && colorChangeInUnitRange(*newValue) && *index + 1 == *recordCount) {
            held = held.withAlpha(*newValue);
            return;
        }
    }
    heldColor = colorFromPropertyList(PlistValue(record));
}

} // namespace velloran
