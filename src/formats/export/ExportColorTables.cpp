/*
 * Turns a picture and a colour list into the palette side of an indexed image. The list comes
 * first, reduced from the picture or fixed; the table bytes and the pixel indexes are then made
 * from that same list and colour count. They fit together because both cut the list to the same
 * length and round its colours the same way. Transparency travels in the list alone: a first entry
 * with alpha 0 reserves index 0 for pixels with alpha below 128, and the table bytes carry no
 * trace of it.
 */
#include "formats/export/ExportColorTables.h"

#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/ColorListFromBitmap.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

namespace velloran {

namespace {

// Alpha below this counts as transparent in an indexed picture.
constexpr int kIndexedTransparentBelow = 128;
constexpr char kTransparentEntryKey[] = "Transparent";

// Components are clamped to 0..1 before scaling, so a colour outside that range still fits a byte;
// 0.5 becomes 127.5 and rounds to 128.
std::array<int, 4> exportRGBA8(const Color &color)
{
    const GraphicsColor c = graphicsColorFromColor(color);
    const auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return {byte(c.red), byte(c.green), byte(c.blue), byte(c.alpha)};
}

} // namespace

std::shared_ptr<const CLVColorList> colorListFromBitmap(const QImage &image, int limit)
{
    if (image.isNull() || limit < 2)
        return nullptr;
    const QImage straight = image.convertToFormat(QImage::Format_RGBA8888);
    bool transparent = false;
    for (int y = 0; y < straight.height() && !transparent; ++y) {
        const std::uint8_t *p = straight.constScanLine(y);
        for (int x = 0; x < straight.width(); ++x, p += 4) {
            if (p[3] < kIndexedTransparentBelow) {
                transparent = true;
                break;
            }
        }
    }
    // The transparent entry counts towards the limit: a limit of 16 leaves 15 places for the
    // colours of a picture with transparent pixels.
    const CLVColorList colors = CLVColorList::makeWithBitmapImageRep(&straight, transparent ? limit - 1 : limit);
    auto list = std::make_shared<CLVColorList>(QStringLiteral("%1 Best").arg(limit));
    // Set before the other colours, because exportIndexBitmap looks for transparency in the first
    // entry only.
    if (transparent)
        list->setColorForKey(QString::fromLatin1(kTransparentEntryKey), Color::srgb(1, 1, 1, 0));
    for (const QString &key : colors.allKeys())
        list->setColorForKey(key, *colors.colorWithKey(key));
    return list;
}

QByteArray colorTableWithColorTableSize(const CLVColorList &list, int colorCount)
{
    // The size follows the bit depth, not the list: a depth of 3 gives 8 entries and 24 bytes,
    // even if the list holds five colours.
    const int entries = 1 << colorTableBitDepth(colorCount);
    QByteArray table(3 * entries, '\0');
    const int used = int(std::min<Index>(list.count(), std::min(colorCount, 256)));
    for (int k = 0; k < used; ++k) {
        const std::optional<Color> color = list.colorWithKey(list.allKeys().at(k));
        // A key without a colour keeps its place as black, so later entries don't shift against
        // the pixel indexes.
        if (!color)
            continue;
        const std::array<int, 4> rgba = exportRGBA8(*color);
        table[3 * k] = char(rgba[0]);
        table[3 * k + 1] = char(rgba[1]);
        table[3 * k + 2] = char(rgba[2]);
    }
    return table;
}

std::vector<std::uint8_t> exportIndexBitmap(const CLVColorList &list, const QImage &image, int colorCount)
{
    if (image.isNull())
        return {};
    // This must be the same cut as in colorTableWithColorTableSize, or pixels could point at
    // padding. 256 is the most entries one byte can index.
    const int used = int(std::min<Index>(list.count(), std::min(colorCount, 256)));
    std::vector<std::array<int, 4>> table;
    table.reserve(std::size_t(used));
    for (int k = 0; k < used; ++k) {
        const std::optional<Color> color = list.colorWithKey(list.allKeys().at(k));
        // Black matches the zero bytes the table has there; alpha 255 keeps such an entry from
        // passing for a transparent first one.
        table.push_back(color ? exportRGBA8(*color) : std::array<int, 4>{0, 0, 0, 255});
    }
    const bool transparentFirst = !table.empty() && table.front()[3] == 0;
    // The transparent entry takes the transparent pixels alone; the others search the rest.
    const int searchFrom = transparentFirst ? 1 : 0;
    std::vector<std::uint8_t> packed;
    packed.reserve(3 * table.size());
    for (std::size_t k = std::size_t(searchFrom); k < table.size(); ++k) {
        for (int channel = 0; channel < 3; ++channel)
            packed.push_back(std::uint8_t(table[k][std::size_t(channel)]));
    }
    const std::span<const std::uint8_t> searched(packed);
    const QImage straight = image.convertToFormat(QImage::Format_RGBA8888);
    std::vector<std::uint8_t> indexes(std::size_t(straight.width()) * std::size_t(straight.height()));
    // Pictures repeat their colours: each colour is looked up once.
    std::unordered_map<std::uint32_t, std::uint8_t> known;
    PaletteSearch search;
    std::size_t out = 0;
    for (int y = 0; y < straight.height(); ++y) {
        const std::uint8_t *p = straight.constScanLine(y);
        for (int x = 0; x < straight.width(); ++x, p += 4) {
            if (table.empty()) {
                indexes[out++] = 0;
                continue;
            }
            if (transparentFirst && p[3] < kIndexedTransparentBelow) {
                indexes[out++] = 0;
                continue;
            }
            // The key leaves alpha out: pixels that differ only in alpha share one lookup.
            const std::uint32_t rgb = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
            const auto found = known.find(rgb);
            if (found != known.end()) {
                indexes[out++] = found->second;
                continue;
            }
            // The searched colours lack the transparent entry, so the result is shifted back:
            // position 4 there is entry 5 of the table.
            int best = searchFrom + nearestPaletteIndex(p, searched, used - searchFrom, search);
            if (best >= used)
                best = 0;
            known.emplace(rgb, std::uint8_t(best));
            indexes[out++] = std::uint8_t(best);
        }
    }
    return indexes;
}

} // namespace velloran
