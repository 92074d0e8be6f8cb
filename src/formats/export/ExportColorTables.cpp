#include "formats/export/ExportColorTables.h"

#include "model/colorlists/CLVColorList.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

namespace velloran {

namespace {

// Alpha below this counts as transparent in an indexed picture.
constexpr int kIndexedTransparentBelow = 128;
constexpr char kTransparentEntryKey[] = "Transparent";

std::array<int, 4> exportRGBA8(const Color &color)
{
    const GraphicsColor c = graphicsColorFromColor(color);
    const auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return {byte(c.red), byte(c.green), byte(c.blue), byte(c.alpha)};
}

struct ColorBox {
    std::size_t begin;
    std::size_t end;
};

// A colour of the picture and how many pixels have it.
struct CountedColor {
    std::uint32_t rgb;
    std::uint32_t count;
};

int exportChannel(std::uint32_t rgb, int channel)
{
    return int((rgb >> (16 - 8 * channel)) & 0xFF);
}

} // namespace

std::shared_ptr<const CLVColorList> colorListFromBitmap(const QImage &image, int limit)
{
    if (image.isNull() || limit < 2)
        return nullptr;
    const QImage straight = image.convertToFormat(QImage::Format_RGBA8888);
    std::unordered_map<std::uint32_t, std::uint32_t> counts;
    bool transparent = false;
    for (int y = 0; y < straight.height(); ++y) {
        const std::uint8_t *p = straight.constScanLine(y);
        for (int x = 0; x < straight.width(); ++x, p += 4) {
            if (p[3] < kIndexedTransparentBelow) {
                transparent = true;
                continue;
            }
            ++counts[(std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2]];
        }
    }
    const int room = transparent ? limit - 1 : limit;
    std::vector<CountedColor> colors;
    colors.reserve(counts.size());
    for (const auto &[rgb, count] : counts)
        colors.push_back({rgb, count});
    // The most frequent first, so that equal inputs give equal tables.
    std::sort(colors.begin(), colors.end(),
              [](const CountedColor &a, const CountedColor &b) { return a.count != b.count ? a.count > b.count : a.rgb < b.rgb; });
    std::vector<std::uint32_t> chosen;
    if (int(colors.size()) <= room) {
        for (const CountedColor &c : colors)
            chosen.push_back(c.rgb);
    } else {
        // Median cut: split the box with the widest channel range at its weighted median until
        // there are as many boxes as room; each box gives its weighted mean colour.
        std::vector<ColorBox> boxes{{0, colors.size()}};
        while (int(boxes.size()) < room) {
            int bestBox = -1;
            int bestChannel = 0;
            int bestRange = 0;
            for (std::size_t b = 0; b < boxes.size(); ++b) {
                if (boxes[b].end - boxes[b].begin < 2)
                    continue;
                for (int channel = 0; channel < 3; ++channel) {
                    int low = 255;
                    int high = 0;
                    for (std::size_t k = boxes[b].begin; k < boxes[b].end; ++k) {
                        const int v = exportChannel(colors[k].rgb, channel);
                        low = std::min(low, v);
                        high = std::max(high, v);
                    }
                    if (high - low > bestRange) {
                        bestRange = high - low;
                        bestBox = int(b);
                        bestChannel = channel;
                    }
                }
            }
            if (bestBox < 0)
                break;
            ColorBox &box = boxes[std::size_t(bestBox)];
            const auto first = colors.begin() + std::ptrdiff_t(box.begin);
            const auto last = colors.begin() + std::ptrdiff_t(box.end);
            std::sort(first, last, [bestChannel](const CountedColor &a, const CountedColor &b) {
                return exportChannel(a.rgb, bestChannel) < exportChannel(b.rgb, bestChannel);
            });
            std::uint64_t total = 0;
            for (auto it = first; it != last; ++it)
                total += it->count;
            std::uint64_t running = 0;
            std::size_t split = box.begin + 1;
            for (std::size_t k = box.begin; k + 1 < box.end; ++k) {
                running += colors[k].count;
                split = k + 1;
                if (running * 2 >= total)
                    break;
            }
            const ColorBox upper{split, box.end};
            box.end = split;
            boxes.push_back(upper);
        }
        for (const ColorBox &box : boxes) {
            std::uint64_t sums[3] = {0, 0, 0};
            std::uint64_t total = 0;
            for (std::size_t k = box.begin; k < box.end; ++k) {
                for (int channel = 0; channel < 3; ++channel)
                    sums[channel] += std::uint64_t(exportChannel(colors[k].rgb, channel)) * colors[k].count;
                total += colors[k].count;
            }
            if (total == 0)
                continue;
            chosen.push_back(std::uint32_t(((sums[0] + total / 2) / total) << 16) | std::uint32_t(((sums[1] + total / 2) / total) << 8)
                             | std::uint32_t((sums[2] + total / 2) / total));
        }
    }
    auto list = std::make_shared<CLVColorList>(QStringLiteral("%1 Best").arg(limit));
    if (transparent)
        list->setColorForKey(QString::fromLatin1(kTransparentEntryKey), Color::srgb(1, 1, 1, 0));
    for (std::uint32_t rgb : chosen) {
        const QString key = QStringLiteral("RGB_%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
        list->setColorForKey(key, Color::srgb(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0));
    }
    return list;
}

QByteArray colorTableWithColorTableSize(const CLVColorList &list, int colorCount)
{
    const int entries = 1 << colorTableBitDepth(colorCount);
    QByteArray table(3 * entries, '\0');
    const int used = int(std::min<Index>(list.count(), std::min(colorCount, 256)));
    for (int k = 0; k < used; ++k) {
        const std::optional<Color> color = list.colorWithKey(list.allKeys().at(k));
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
    const int used = int(std::min<Index>(list.count(), std::min(colorCount, 256)));
    std::vector<std::array<int, 4>> table;
    table.reserve(std::size_t(used));
    for (int k = 0; k < used; ++k) {
        const std::optional<Color> color = list.colorWithKey(list.allKeys().at(k));
        table.push_back(color ? exportRGBA8(*color) : std::array<int, 4>{0, 0, 0, 255});
    }
    const bool transparentFirst = !table.empty() && table.front()[3] == 0;
    const QImage straight = image.convertToFormat(QImage::Format_RGBA8888);
    std::vector<std::uint8_t> indexes(std::size_t(straight.width()) * std::size_t(straight.height()));
    // Pictures repeat their colours: each colour is looked up once.
    std::unordered_map<std::uint32_t, std::uint8_t> known;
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
            const std::uint32_t rgb = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
            const auto found = known.find(rgb);
            if (found != known.end()) {
                indexes[out++] = found->second;
                continue;
            }
            int best = transparentFirst ? 1 : 0;
            int bestDistance = 1 << 30;
            for (int k = transparentFirst ? 1 : 0; k < used; ++k) {
                const int distance = std::abs(table[std::size_t(k)][0] - p[0]) + std::abs(table[std::size_t(k)][1] - p[1])
                    + std::abs(table[std::size_t(k)][2] - p[2]);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = k;
                    if (distance == 0)
                        break;
                }
            }
            if (best >= used)
                best = 0;
            known.emplace(rgb, std::uint8_t(best));
            indexes[out++] = std::uint8_t(best);
        }
    }
    return indexes;
}

} // namespace velloran
