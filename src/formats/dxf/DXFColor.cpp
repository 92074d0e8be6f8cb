/*
 * Carries colours between DXF pairs, index numbers and packed 24-bit numbers on one side and the
 * program's Color on the other. Reading collects an index, a true colour or both from a run of
 * pairs; turning the result into a Color lets the true colour win, and its byte order decides
 * which end of the number is red. The other way, a Color becomes an index or a true colour here,
 * or the nearest entry of the export palette. That palette belongs to the current export context,
 * or to the thread when there is none, so it has to be loaded under the same one that later asks
 * for indexes.
 */
#include "formats/dxf/DXFColor.h"

#include "attributes/ColorBlending.h"
#include "formats/dxf/DXFExportContext.h"
#include "model/colorlists/CLVColorList.h"
#include "formats/dxf/DXFPairArena.h"
#include "model/colorlists/DXFColorList.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velloran {

namespace {

constexpr std::uint64_t kDXFWhiteExportIndex = 250;
constexpr std::uint64_t kDXFBlackExportIndex = 0;
constexpr int kDXFMaskWhiteIndex = 250;
constexpr int kDXFMaskBlackIndex = 7;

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
    // RGB components are taken without regard to which RGB space they belong to, so 1, 0, 0 gives
    // the bytes 255, 0, 0 in any of them.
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
        // A component of 0.5 becomes 127.5 + 0.5, so byte 128. Components outside 0 to 1 are
        // clamped, and one that is not finite counts as 0, because casting it to an integer would
        // be undefined.
        const double scaled = std::floor(source->components[i] * 255 + 0.5);
        bytes[i] = std::uint32_t(std::isfinite(scaled) ? std::clamp(scaled, 0.0, 255.0) : 0.0);
    }
    return bytes;
}

// The pair's text as a 64-bit integer: leading spaces and a "+" skipped, the leading digits;
// 0 when there are none.
std::int64_t integerOfText(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const char *at = bytes.constData();
    const char *end = at + bytes.size();
    while (at < end && *at == ' ')
        ++at;
    // std::from_chars takes a minus sign but neither spaces nor a plus, hence the skipping by
    // hand. "  +12abc" gives 12; a number too large for 64 bits gives 0.
    if (at < end && *at == '+')
        ++at;
    std::int64_t value = 0;
    if (std::from_chars(at, end, value).ec != std::errc())
        return 0;
    return value;
}

bool writtenCode(std::int32_t code)
{
    return code != 0 && code != kDXFNoGroupCode;
}

} // namespace

DXFColor DXFColor::fromLinePairs(const DXFPairList &pairs, std::size_t start, std::size_t end, std::int32_t indexCode,
                                 std::int32_t rgbCode, std::int32_t endWatchCode, std::size_t *stoppedAt)
{
    DXFColor color;
    end = std::min(end, pairs.size());
    std::size_t at = start;
    for (; at < end; ++at) {
        // The watch looks at the pair before this one, so the pair with the watched code is itself
        // still read for a colour. At the start there is no earlier pair of this run to look at.
        if (at > start && pairs[at - 1]->codeLinePair() == endWatchCode)
            break;
        if (color.indexPresent_ && color.trueColorPresent_)
            break;
        const DXFLinePair *pair = pairs[at];
        if (pair->codeLinePair() == indexCode) {
            // A pair with empty text still marks the index as present but leaves its value as it
            // was.
            if (!pair->stringLinePair().isEmpty())
                color.colorIndex_ = std::uint64_t(integerOfText(pair->stringLinePair()));
            color.indexPresent_ = true;
        } else if (pair->codeLinePair() == rgbCode) {
            if (!pair->stringLinePair().isEmpty())
                color.trueColor_ = std::uint64_t(integerOfText(pair->stringLinePair()));
            color.trueColorPresent_ = true;
            color.byteFormat_ = DXFColorBytes::RGB;
        }
    }
    // The position handed back is that of the first pair not examined, or the clamped end.
    if (stoppedAt)
        *stoppedAt = at;
    return color;
}

void DXFColor::loadEntityLinePairs(DXFPairList &pairs, DXFPairArena &arena, std::int32_t indexCode,
                                   std::int32_t rgbCode) const
{
    if (indexPresent_ && writtenCode(indexCode))
        pairs.push_back(arena.add(DXFLinePair::integer(indexCode, std::int64_t(colorIndex_))));
    if (trueColorPresent_ && writtenCode(rgbCode))
        pairs.push_back(arena.add(DXFLinePair::integer(rgbCode, std::int64_t(trueColor_))));
}

DXFColor DXFColor::withColorIndex(std::uint64_t index)
{
    DXFColor color;
    color.setColorIndex(index);
    return color;
}

DXFColor DXFColor::withTrueColorNumber(std::uint64_t number)
{
    DXFColor color;
    color.setTrueColor(number);
    // Red sits in the low byte here, the order mtextColorValueForColor packs: 255 is pure red.
    color.byteFormat_ = DXFColorBytes::BGR;
    return color;
}

DXFColor DXFColor::withColor(const std::optional<Color> &color)
{
    DXFColor result;
    result.state_ = DXFColorState::Program;
    if (!color)
        return result;
    // Black and white are settled first and leave as indexes; only other colours get a true
    // colour. With no colour, or one no bytes can be made from, neither is set and
    // loadEntityLinePairs writes nothing.
    if (colorIsBlack(color)) {
        result.setColorIndex(kDXFBlackExportIndex);
    } else if (colorIsWhite(color)) {
        result.setColorIndex(kDXFWhiteExportIndex);
    } else if (const std::optional<std::uint32_t> value = dxfTrueColorForColor(*color)) {
        result.setTrueColor(*value);
        result.byteFormat_ = DXFColorBytes::RGB;
    }
    return result;
}

void DXFColor::setColorIndex(std::uint64_t index)
{
    colorIndex_ = index;
    indexPresent_ = true;
}

void DXFColor::setTrueColor(std::uint64_t value)
{
    // The byte order is not touched here: a caller has to set it as well, since color() gives
    // black for a number whose order is None.
    trueColor_ = value;
    trueColorPresent_ = true;
}

Color DXFColor::color(bool allowWhite, CLVSupportedColorSpace trueColorSpace) const
{
    if (trueColorPresent_) {
        const auto channel = [this](int shift) { return double((trueColor_ >> shift) & 0xFF) / 255; };
        switch (byteFormat_) {
        case DXFColorBytes::RGB:
            // With 0xFF0000 this order gives red, while BGR below gives blue.
            return Color::rgb(trueColorSpace, channel(16), channel(8), channel(0));
        case DXFColorBytes::BGR:
            return Color::rgb(trueColorSpace, channel(0), channel(8), channel(16));
        case DXFColorBytes::None:
            return opaqueBlack();
        }
    }
    if (indexPresent_) {
        // Index 7 turns black only when white is not allowed; other indexes come from the table,
        // and those beyond it fall back to black.
        if (!allowWhite && colorIndex_ == 7)
            return opaqueBlack();
        return indexColor().value_or(opaqueBlack());
    }
    return opaqueBlack();
}

std::optional<Color> DXFColor::indexColor() const
{
    if (!indexPresent_ || colorIndex_ >= std::uint64_t(kDXFColorIndexCount))
        return std::nullopt;
    return dxfIndexColorTable()[std::size_t(colorIndex_)];
}

void DXFColor::swapBlackWhiteToColorState(DXFColorState state)
{
    if (!indexPresent_ || state == state_)
        return;
    if (colorIndex_ == 7)
        colorIndex_ = 0;
    else if (colorIndex_ == 0)
        colorIndex_ = 7;
}

const std::array<Color, kDXFColorIndexCount> &dxfIndexColorTable()
{
    // Built once, on first use; the language makes that initialisation safe when several threads
    // ask together.
    static const std::array<Color, kDXFColorIndexCount> table = [] {
        std::array<Color, kDXFColorIndexCount> colors{};
        for (int i = 0; i < kDXFColorIndexCount; ++i) {
            const auto bytes = dxfColorIndexBytes(i);
            colors[std::size_t(i)] =
                Color::rgb(CLVSupportedColorSpace::DisplayP3, bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0);
        }
        return colors;
    }();
    return table;
}

DXFColorPalette::DXFColorPalette(const CLVColorList &list)
    : table_(rgbColorTableData(list.colors()))
    , count_(int(std::min<Index>(list.count(), table_.size() / 3)))
{
}

int DXFColorPalette::indexForColor(const Color &color, bool blackAndWhite)
{
    // Asked for, this test comes before the palette, so black and white get their fixed indexes
    // even when the palette is empty. Any other colour then gets 0.
    if (blackAndWhite) {
        if (colorIsWhite(color))
            return kDXFMaskWhiteIndex;
        if (colorIsBlack(color))
            return kDXFMaskBlackIndex;
    }
    if (count_ == 0)
        return 0;
    std::uint8_t bytes[4];
    colorToRGBA8(bytes, color);
    const auto table = std::span(reinterpret_cast<const std::uint8_t *>(table_.constData()), std::size_t(table_.size()));
    return std::clamp(nearestPaletteIndex(bytes, table, count_, search_), 0, kDXFColorIndexCount - 1);
}

namespace {

DXFColorPalette &exportPalette()
{
    if (DXFExportContext *context = DXFExportContext::current())
        return context->palette();
    // Without a context each thread has its own palette, empty until loaded, so one loaded on
    // another thread is not seen here.
    thread_local DXFColorPalette palette;
    return palette;
}

} // namespace

void loadDXFExportPalette(const CLVColorList *list)
{
    // Assigns through the reference, replacing the palette in place; a null list empties it.
    exportPalette() = list ? DXFColorPalette(*list) : DXFColorPalette();
}

int dxfColorIndexForColor(const Color &color, bool blackAndWhite)
{
    return exportPalette().indexForColor(color, blackAndWhite);
}

std::optional<std::uint32_t> dxfTrueColorForColor(const Color &color)
{
    const auto bytes = roundedColorBytes(color);
    if (!bytes)
        return std::nullopt;
    // Red goes in the high byte: 255, 128, 0 packs to 0xFF8000, which is 16744448.
    return ((*bytes)[0] << 16) | ((*bytes)[1] << 8) | (*bytes)[2];
}

std::optional<std::uint32_t> mtextColorValueForColor(const Color &color)
{
    const auto bytes = roundedColorBytes(color);
    if (!bytes)
        return std::nullopt;
    return ((*bytes)[2] << 16) | ((*bytes)[1] << 8) | (*bytes)[0];
}

QString mtextColorNumberString(const Color &color, bool zeroAllowed)
{
    const std::optional<std::uint32_t> value = mtextColorValueForColor(color);
    // Black packs to 0, so it yields an empty string unless zero is allowed, just as a colour that
    // cannot be converted does.
    if (!value || (*value == 0 && !zeroAllowed))
        return {};
    return QString::number(*value);
}

} // namespace velloran
