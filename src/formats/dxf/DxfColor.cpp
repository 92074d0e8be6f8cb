/*
 * Converts between the program's colours and the two forms a DXF colour takes here: an index into
 * a fixed table, or a 24-bit number whose byte order is kept beside it. The three factories build
 * a DxfColor through the two setters, and color() turns it back, preferring the true colour to the
 * index. On the way out, colours pass through byteSourceColor and roundedColorBytes, whose empty
 * result for a pattern travels up to the callers. DxfColorPalette instead matches a colour to the
 * nearest entry of a colour list.
 */
#include "formats/dxf/DxfColor.h"

#include "attributes/ColorBlending.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DXFColorList.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The index depends on the use: withColor sends black out as 0, while the palette's black and
// white mode gives it 7. White is 250 in both.
constexpr std::uint64_t kDxfWhiteExportIndex = 250;
constexpr std::uint64_t kDxfBlackExportIndex = 0;
constexpr int kDxfMaskWhiteIndex = 250;
constexpr int kDxfMaskBlackIndex = 7;

Color opaqueBlack()
{
    return Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 0);
}

// The colour as bytes are taken from it: RGB colours as they stand, catalog and grey or CMYK
// colours in the default RGB space; none for a pattern colour or a failed conversion.
std::optional<Color> byteSourceColor(const Color &color)
{
    if (color.isPattern())
        return std::nullopt;
    if (!color.isCatalog() && color.model() == ColorModel::RGB)
        return color;
    return colorConvertedToSupportedColorSpace(color.componentColor(), defaultRGBColorSpace());
}

// Rounded to the nearest byte (unlike the tables' cut toward zero), so that n/255 gives n back.
std::optional<std::array<std::uint32_t, 3>> roundedColorBytes(const Color &color)
{
    const std::optional<Color> source = byteSourceColor(color);
    if (!source)
        return std::nullopt;
    std::array<std::uint32_t, 3> bytes{};
    for (std::size_t i = 0; i < 3; ++i) {
        // A component of 0.5 scales to 127.5 and comes out as 128. Infinities and NaN become 0,
        // and the rest is clamped before the cast, because casting a negative double to an
        // unsigned type is undefined.
        const double scaled = std::floor(source->components[i] * 255 + 0.5);
        bytes[i] = std::uint32_t(std::isfinite(scaled) ? std::clamp(scaled, 0.0, 255.0) : 0.0);
    }
    return bytes;
}

} // namespace

DxfColor DxfColor::withColorIndex(std::uint64_t index)
{
    DxfColor color;
    color.setColorIndex(index);
    return color;
}

// Red is the low byte of such a number: 255 comes back from color() as pure red, where RGB order
// would make it blue.
DxfColor DxfColor::withTrueColorNumber(std::uint64_t number)
{
    DxfColor color;
    color.setTrueColor(number);
    color.byteFormat_ = DxfColorBytes::BGR;
    return color;
}

// Black and white are tested first, so they leave as indices and not as true colours. No colour,
// or one that yields no bytes such as a pattern, sets neither form, and color() then answers
// black.
DxfColor DxfColor::withColor(const std::optional<Color> &color)
{
    DxfColor result;
    result.state_ = DxfColorState::Program;
    if (!color)
        return result;
    if (colorIsBlack(color)) {
        result.setColorIndex(kDxfBlackExportIndex);
    } else if (colorIsWhite(color)) {
        result.setColorIndex(kDxfWhiteExportIndex);
    } else if (const std::optional<std::uint32_t> value = dxfTrueColorForColor(*color)) {
        result.setTrueColor(*value);
        result.byteFormat_ = DxfColorBytes::RGB;
    }
    return result;
}

void DxfColor::setColorIndex(std::uint64_t index)
{
    colorIndex_ = index;
    indexPresent_ = true;
}

void DxfColor::setTrueColor(std::uint64_t value)
{
    trueColor_ = value;
    trueColorPresent_ = true;
}

Color DxfColor::color(bool allowWhite, CLVSupportedColorSpace trueColorSpace) const
{
    if (trueColorPresent_) {
        const auto channel = [this](int shift) { return double((trueColor_ >> shift) & 0xFF) / 255; };
        switch (byteFormat_) {
        case DxfColorBytes::RGB:
            return Color::rgb(trueColorSpace, channel(16), channel(8), channel(0));
        case DxfColorBytes::BGR:
            return Color::rgb(trueColorSpace, channel(0), channel(8), channel(16));
        case DxfColorBytes::None:
            return opaqueBlack();
        }
    }
    if (indexPresent_) {
        // Index 7 is caught before the table is asked, for callers that cannot use white. An index
        // past the table's end also gives black.
        if (!allowWhite && colorIndex_ == 7)
            return opaqueBlack();
        return indexColor().value_or(opaqueBlack());
    }
    return opaqueBlack();
}

std::optional<Color> DxfColor::indexColor() const
{
    if (!indexPresent_ || colorIndex_ >= std::uint64_t(kDxfColorIndexCount))
        return std::nullopt;
    return dxfIndexColorTable()[std::size_t(colorIndex_)];
}

// Only 0 and 7 trade places, and only when the state asked for differs from the colour's own.
void DxfColor::swapBlackWhiteToColorState(DxfColorState state)
{
    if (!indexPresent_ || state == state_)
        return;
    if (colorIndex_ == 7)
        colorIndex_ = 0;
    else if (colorIndex_ == 0)
        colorIndex_ = 7;
}

const std::array<Color, kDxfColorIndexCount> &dxfIndexColorTable()
{
    static const std::array<Color, kDxfColorIndexCount> table = [] {
        std::array<Color, kDxfColorIndexCount> colors{};
        for (int i = 0; i < kDxfColorIndexCount; ++i) {
            const auto bytes = dxfColorIndexBytes(i);
            colors[std::size_t(i)] =
                Color::rgb(CLVSupportedColorSpace::DisplayP3, bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0);
        }
        return colors;
    }();
    return table;
}

// The table holds three bytes per colour, so the count is cut to the entries it really has and the
// search is not sent past its end.
DxfColorPalette::DxfColorPalette(const CLVColorList &list)
    : table_(rgbColorTableData(list.colors()))
    , count_(int(std::min<Index>(list.count(), table_.size() / 3)))
{
}

// The mask colours are answered before the empty palette is, so black and white keep their indices
// even without a list.
int DxfColorPalette::indexForColor(const Color &color, bool blackAndWhite)
{
    if (blackAndWhite) {
        if (colorIsWhite(color))
            return kDxfMaskWhiteIndex;
        if (colorIsBlack(color))
            return kDxfMaskBlackIndex;
    }
    if (count_ == 0)
        return 0;
    std::uint8_t bytes[4];
    colorToRGBA8(bytes, color);
    const auto table = std::span(reinterpret_cast<const std::uint8_t *>(table_.constData()), std::size_t(table_.size()));
    return std::clamp(nearestPaletteIndex(bytes, table, count_, search_), 0, kDxfColorIndexCount - 1);
}

// Red is the high byte here: (1, 0.5, 0) gives the bytes 255, 128, 0 and so 16744448.
std::optional<std::uint32_t> dxfTrueColorForColor(const Color &color)
{
    const auto bytes = roundedColorBytes(color);
    if (!bytes)
        return std::nullopt;
    return ((*bytes)[0] << 16) | ((*bytes)[1] << 8) | (*bytes)[2];
}

// The reverse order of dxfTrueColorForColor: the same (1, 0.5, 0) gives 33023.
std::optional<std::uint32_t> mtextColorValueForColor(const Color &color)
{
    const auto bytes = roundedColorBytes(color);
    if (!bytes)
        return std::nullopt;
    return ((*bytes)[2] << 16) | ((*bytes)[1] << 8) | (*bytes)[0];
}

// An empty string means that no number should be used: the colour has no bytes, or its value is 0
// and zeroAllowed is off.
QString mtextColorNumberString(const Color &color, bool zeroAllowed)
{
    const std::optional<std::uint32_t> value = mtextColorValueForColor(color);
    if (!value || (*value == 0 && !zeroAllowed))
        return {};
    return QString::number(*value);
}

} // namespace velloran
