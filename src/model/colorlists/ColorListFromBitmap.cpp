#include "model/colorlists/ColorListFromBitmap.h"

#include "attributes/ColorListKeys.h"

#include <QImage>

#include <algorithm>
#include <bit>
#include <new>
#include <unordered_map>

namespace velloran {

namespace {

// Counting compares a pixel with every entry in use; this index over the entries answers the
// same question (the entry of that colour, if any) without the walk, which a photograph's
// hundreds of thousands of colours would make quadratic.
class PixelInfoIndex {
public:
    explicit PixelInfoIndex(std::size_t entries)
    {
        const std::size_t slots = std::bit_ceil(std::max<std::size_t>(16, entries * 2));
        keys_.assign(slots, kEmpty);
        values_.resize(slots);
        mask_ = slots - 1;
    }
    // The slot of the colour: its entry, or the free slot where it goes.
    std::size_t slotOf(std::uint32_t rgb) const
    {
        std::size_t slot = (rgb * 2654435761u) & mask_;
        while (keys_[slot] != kEmpty && keys_[slot] != rgb)
            slot = (slot + 1) & mask_;
        return slot;
    }
    [[nodiscard]] bool holds(std::size_t slot) const { return keys_[slot] != kEmpty; }
    [[nodiscard]] std::int64_t entryAt(std::size_t slot) const { return values_[slot]; }
    void store(std::size_t slot, std::uint32_t rgb, std::int64_t entry)
    {
        keys_[slot] = rgb;
        values_[slot] = entry;
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    std::vector<std::uint32_t> keys_;
    std::vector<std::int64_t> values_;
    std::size_t mask_ = 0;
};

std::uint32_t packedRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue;
}

// Counts the picture's colours into the table, interleaved by the spacer, until the table is full.
void fillPixelInfoTable(const QImage &image, int pixelLength, std::vector<PixelInfo> &table, int spacer)
{
    const std::int64_t width = image.width();
    const std::int64_t pixels = width * image.height();
    const std::int64_t perOffset = pixels / spacer;
    const auto tableSize = std::int64_t(table.size());
    PixelInfoIndex index(table.size());
    std::int64_t used = 0;
    for (; used < tableSize && table[std::size_t(used)].count != 0; ++used) {
        const PixelInfo &info = table[std::size_t(used)];
        const std::uint32_t rgb = packedRGB(info.red, info.green, info.blue);
        index.store(index.slotOf(rgb), rgb, used);
    }
    for (int offset = 0; offset < spacer; ++offset) {
        for (std::int64_t k = 0, at = offset; k < perOffset; ++k, at += spacer) {
            const std::uint8_t *pixel = image.constScanLine(int(at / width)) + (at % width) * pixelLength;
            const std::uint32_t rgb = packedRGB(pixel[0], pixel[1], pixel[2]);
            const std::size_t slot = index.slotOf(rgb);
            if (index.holds(slot)) {
                ++table[std::size_t(index.entryAt(slot))].count;
                continue;
            }
            if (used == tableSize)
                return; // full: colours not met yet are not counted
            table[std::size_t(used)] = {pixel[0], pixel[1], pixel[2], 1};
            index.store(slot, rgb, used++);
        }
    }
}

// Sorts entries from `first` to `last` by count, largest first, equal counts in their order.
void sortPixelInfo(std::vector<PixelInfo> &table, std::int64_t first, std::int64_t last)
{
    if (first >= last)
        return;
    std::stable_sort(table.begin() + first, table.begin() + last + 1,
                     [](const PixelInfo &a, const PixelInfo &b) { return a.count > b.count; });
}

// Merges entries from `last` down to `protectedIndex` + 1 into the nearest earlier entry whose
// colour agrees in the top 8 - bits bits, until `finalSize` entries are left; answers the count.
std::int64_t dropPixelInfo(std::vector<PixelInfo> &table, std::int64_t protectedIndex, int bits, std::int64_t last,
                           std::int64_t finalSize)
{
    std::int64_t count = last + 1;
    if (protectedIndex >= last || last < finalSize)
        return count;
    const std::uint8_t mask = std::uint8_t(0xFF << bits);
    // The nearest earlier entry of the same masked colour. Entries before j are never removed
    // while j is merged (merging goes from the end), so this is the entry the walk back would meet.
    std::vector<std::int64_t> previousSame(std::size_t(last + 1), -1);
    std::unordered_map<std::uint32_t, std::int64_t> lastSeen;
    lastSeen.reserve(std::size_t(last + 1));
    for (std::int64_t j = 0; j <= last; ++j) {
        const PixelInfo &info = table[std::size_t(j)];
        const std::uint32_t key = packedRGB(info.red & mask, info.green & mask, info.blue & mask);
        auto [it, inserted] = lastSeen.try_emplace(key, j);
        if (!inserted) {
            previousSame[std::size_t(j)] = it->second;
            it->second = j;
        }
    }
    std::vector<bool> removed(std::size_t(last + 1), false);
    for (std::int64_t j = last; j > protectedIndex && count > finalSize; --j) {
        const std::int64_t into = previousSame[std::size_t(j)];
        if (into < 0)
            continue;
        ++table[std::size_t(into)].count;
        removed[std::size_t(j)] = true;
        --count;
    }
    // Close the gaps in order and clear the entries that fall free.
    std::int64_t kept = 0;
    for (std::int64_t j = 0; j <= last; ++j) {
        if (!removed[std::size_t(j)])
            table[std::size_t(kept++)] = table[std::size_t(j)];
    }
    std::fill(table.begin() + kept, table.begin() + last + 1, PixelInfo());
    return count;
}

int pixelLengthOfFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBX8888:
        return 4;
    case QImage::Format_RGB888:
        return 3;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_Alpha8:
        return 0;
    default:
        return -1; // read as RGBA8888
    }
}

QString auHex(std::uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

int sampleSpacerWithImageSize(std::int64_t pixelCount)
{
    if (pixelCount > 65536)
        return 8;
    if (pixelCount > 8192)
        return 4;
    if (pixelCount > 2048)
        return 2;
    return 1;
}

std::int64_t compressPixelInfoTableData(std::vector<PixelInfo> &table, std::int64_t startSize, std::int64_t finalSize)
{
    std::int64_t count = startSize;
    if (finalSize >= count)
        return count;
    std::int64_t protectedIndex = finalSize / 16;
    for (int bits = 1; protectedIndex < finalSize && bits <= 6; ++bits) {
        sortPixelInfo(table, 2, count - 1);
        count = dropPixelInfo(table, protectedIndex, bits, count - 1, finalSize);
        protectedIndex += finalSize / 4;
        if (finalSize >= count)
            break;
    }
    return count;
}

QString colorNameWithPixelInfo(const PixelInfo &info)
{
    return QStringLiteral("AU_") + auHex(info.red) + auHex(info.green) + auHex(info.blue);
}

CLVColorList CLVColorList::makeWithBitmapImageRep(const QImage *image, int colorTableSizeLimit)
{
    CLVColorList list(QString{});
    if (!image || image->isNull()) {
        list.setColorForKey(QStringLiteral("Black"), colorFromWebSafeKey(QStringLiteral("WS_000000")));
        list.setColorForKey(QStringLiteral("White"), colorFromWebSafeKey(QStringLiteral("WS_FFFFFF")));
        return list;
    }
    const std::int64_t pixels = std::int64_t(image->width()) * image->height();
    const int spacer = sampleSpacerWithImageSize(pixels);
    // At least the two entries of black and white, whatever the picture's size.
    const std::int64_t tableSize = std::max<std::int64_t>(2, pixels / spacer);
    std::vector<PixelInfo> table;
    try {
        table.resize(std::size_t(tableSize));
    } catch (const std::bad_alloc &) {
        return list;
    }
    table[0] = {0, 0, 0, 1};
    table[1] = {255, 255, 255, 1};
    int pixelLength = pixelLengthOfFormat(image->format());
    if (pixelLength > 0) {
        fillPixelInfoTable(*image, pixelLength, table, spacer);
    } else if (pixelLength < 0) {
        fillPixelInfoTable(image->convertToFormat(QImage::Format_RGBA8888), 4, table, spacer);
    }
    std::int64_t used = std::count_if(table.begin(), table.end(), [](const PixelInfo &info) { return info.count != 0; });
    const std::int64_t limit = std::max(0, colorTableSizeLimit);
    if (limit < used) {
        if (limit > 2)
            compressPixelInfoTableData(table, used, limit);
        used = limit;
    }
    const CLVSupportedColorSpace space =
        defaultRGBColorSpace() == CLVSupportedColorSpace::DisplayP3 ? CLVSupportedColorSpace::DisplayP3 : CLVSupportedColorSpace::SRGB;
    for (std::int64_t i = 0; i < used; ++i) {
        const PixelInfo &info = table[std::size_t(i)];
        list.setColorForKey(colorNameWithPixelInfo(info), Color::rgb(space, info.red / 255.0, info.green / 255.0, info.blue / 255.0));
    }
    return list;
}

} // namespace velloran
