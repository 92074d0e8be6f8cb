/*
 * Builds a complete uncompressed BMP file in memory from a picture and a colour depth.
 * bmpFileFromImage drives the work: it checks the size, settles the colour table, then appends
 * both headers, the table and the pixel rows in file order. The same layout object supplies the
 * sizes written in the headers and the positions of the rows, so the two cannot drift apart. The
 * pixel writer needs a zero-filled buffer and the table exactly as it was settled before the
 * headers.
 */
#include "formats/export/BmpEncoder.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace velloran {

namespace {

// 3780 × 0.0254 gives about 96 pixels per inch.
constexpr std::uint32_t kBmpPixelsPerMetre = 3780;
// The file header holds the file size in 32 bits; a larger size would be cut off when it is cast
// there.
constexpr std::uint64_t kBmpMaxFileSize = std::numeric_limits<std::uint32_t>::max();

// The bytes are put in little-endian order whatever the machine's own order. The explicit length
// keeps zero bytes, so 40 written by the 32-bit sibling becomes 28 00 00 00 in hexadecimal.
void bmpPut16(QByteArray &bytes, std::uint16_t value)
{
    char out[2];
    qToLittleEndian(value, out);
    bytes.append(out, 2);
}

void bmpPut32(QByteArray &bytes, std::uint32_t value)
{
    char out[4];
    qToLittleEndian(value, out);
    bytes.append(out, 4);
}

// The weights add up to 1000, so black gives 0 and white 255000. The result is good for comparing
// two colours, not as a channel value.
int bmpLuminance(const BmpColor &c)
{
    return 299 * c[0] + 587 * c[1] + 114 * c[2];
}

// The nearest entry of the table by the sum of the channels' differences; the first on ties.
// Drawings hold few distinct colours, so each colour is looked up once.
class BmpIndexFinder {
public:
    // Keeps a reference, so the table must outlive the finder and stay unchanged, or cached
    // answers would go stale. It may hold at most 256 entries because indexes are returned in 8
    // bits.
    BmpIndexFinder(const std::vector<BmpColor> &table) : table_(table) {}
    std::uint8_t indexOf(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        // Packs the channels into one distinct number for each colour: (255, 128, 0) becomes
        // 0xFF8000.
        const std::uint32_t key = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
        if (const auto found = cache_.find(key); found != cache_.end())
            return found->second;
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < table_.size(); ++i) {
            const BmpColor &c = table_[i];
            const int distance = std::abs(c[0] - r) + std::abs(c[1] - g) + std::abs(c[2] - b);
            // With a table of black and white, grey 128 is 384 from black and 381 from white, so
            // white wins. The strict comparison keeps the first of equal entries.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = int(i);
            }
        }
        cache_.emplace(key, std::uint8_t(best));
        return std::uint8_t(best);
    }

private:
    const std::vector<BmpColor> &table_;
    std::unordered_map<std::uint32_t, std::uint8_t> cache_;
};

// Expects four bytes a pixel in red, green, blue, alpha order and an output area already filled
// with zeros: the 1-bit and 4-bit cases merge bits into it, and row padding is never written.
void bmpWriteRows(const QImage &image, const BmpLayout &layout, const std::vector<BmpColor> &table, char *out)
{
    const int bits = layout.bitsPerPixel;
    const int width = int(layout.width);
    const int rows = std::min(int(layout.height), image.height());
    const std::uint64_t rowLength = layout.rowLength();
    BmpIndexFinder finder(table);
    std::uint8_t whiteIndex = 0;
    // Transparent pixels of the 4-bit and 8-bit depths take the table's entry nearest to white,
    // found once before the loop.
    if (bits == 4 || bits == 8)
        whiteIndex = finder.indexOf(255, 255, 255);
    for (int y = 0; y < rows; ++y) {
        const uchar *in = image.constScanLine(y);
        auto *row = reinterpret_cast<std::uint8_t *>(out + std::uint64_t(y) * rowLength);
        for (int x = 0; x < width; ++x) {
            const uchar *p = in + 4 * x; // red, green, blue, alpha
            const bool transparent = p[3] < kBmpOpaqueAlpha;
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 falls in byte 1 with mask 0x20.
                // All three channels must be 255, so 254 leaves the bit at 0.
                if (!transparent && p[0] == 255 && p[1] == 255 && p[2] == 255)
                    row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
                break;
            case 4: {
                const std::uint8_t index = transparent ? whiteIndex : finder.indexOf(p[0], p[1], p[2]);
                // The even pixel takes the high half of the byte: x = 4 and x = 5 share byte 2.
                // The index must stay below 16, which the trimmed table ensures.
                row[x >> 1] |= (x & 1) ? index : std::uint8_t(index << 4);
                break;
            }
            case 8:
                row[x] = transparent ? whiteIndex : finder.indexOf(p[0], p[1], p[2]);
                break;
            case 24: {
                std::uint8_t *o = row + 3 * x;
                // The file stores blue first, so red and blue change places.
                o[0] = transparent ? 255 : p[2];
                o[1] = transparent ? 255 : p[1];
                o[2] = transparent ? 255 : p[0];
                break;
            }
            case 32: {
                std::uint8_t *o = row + 4 * x;
                // A transparent pixel is left as four zero bytes, alpha included.
                if (!transparent) {
                    o[0] = p[2];
                    o[1] = p[1];
                    o[2] = p[0];
                    o[3] = p[3];
                }
                break;
            }
            default:
                break;
            }
        }
    }
}

} // namespace

std::optional<BmpLayout> bmpLayout(WinImageColorDepth depth, std::uint32_t width, std::uint32_t height)
{
    const int bits = CLVWinImageSpec::bitsPerPixel(depth);
    if (bits == 0 || width == 0 || height == 0)
        return std::nullopt;
    return BmpLayout{width, height, bits, CLVWinImageSpec::colorTableEntries(depth)};
}

QByteArray bmpFileHeader(const BmpLayout &layout)
{
    QByteArray bytes("BM");
    // The cast relies on bmpFileFromImage having refused sizes above 32 bits.
    bmpPut32(bytes, std::uint32_t(layout.fileSize()));
    bmpPut16(bytes, 0);
    bmpPut16(bytes, 0);
    // With 256 table entries the pixels start at 54 + 1024 = 1078; without a table they start at
    // 54.
    bmpPut32(bytes, layout.offsetToBitmap());
    return bytes;
}

QByteArray bmpInfoHeader(const BmpLayout &layout)
{
    QByteArray bytes;
    bytes.reserve(40);
    bmpPut32(bytes, 40);
    bmpPut32(bytes, layout.width);
    // A positive height tells readers that the first stored row is the bottom one, which is why
    // rows are written in the order they arrive.
    bmpPut32(bytes, layout.height);
    bmpPut16(bytes, 1);
    bmpPut16(bytes, std::uint16_t(layout.bitsPerPixel));
    // Zero for the compression field means plain pixels, and the image size after it may then be
    // zero too.
    bmpPut32(bytes, 0);
    bmpPut32(bytes, 0);
    bmpPut32(bytes, kBmpPixelsPerMetre);
    bmpPut32(bytes, kBmpPixelsPerMetre);
    bmpPut32(bytes, std::uint32_t(layout.colorTableEntries));
    bmpPut32(bytes, std::uint32_t(layout.colorTableEntries));
    return bytes;
}

std::optional<QByteArray> bmpFileFromImage(const QImage &bottomUp, WinImageColorDepth depth, std::vector<BmpColor> colorTable)
{
    if (bottomUp.isNull())
        return std::nullopt;
    const std::optional<BmpLayout> layout = bmpLayout(depth, std::uint32_t(bottomUp.width()), std::uint32_t(bottomUp.height()));
    // The width must also fit a signed 32-bit number, since the row writer counts pixels with int.
    if (!layout || layout->fileSize() > kBmpMaxFileSize || layout->width > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    const auto entries = std::size_t(layout->colorTableEntries);
    if (entries > 0) {
        if (colorTable.empty())
            return std::nullopt;
        // Extra colours are cut off here, before any index is looked up, so no pixel can refer to
        // an entry the file lacks.
        if (colorTable.size() > entries)
            colorTable.resize(entries);
        // White pixels are the 1 bits: the lighter colour goes second.
        if (entries == 2 && colorTable.size() == 2 && bmpLuminance(colorTable[0]) > bmpLuminance(colorTable[1]))
            std::swap(colorTable[0], colorTable[1]);
    } else {
        colorTable.clear();
    }
    const QImage image = bottomUp.convertToFormat(QImage::Format_RGBA8888);
    QByteArray file;
    file.reserve(qsizetype(layout->fileSize()));
    file.append(bmpFileHeader(*layout));
    file.append(bmpInfoHeader(*layout));
    for (std::size_t i = 0; i < entries; ++i) {
        // The table in the file always has the full number of entries, as the pixel offset
        // assumes. Three colours at 16 entries are followed by 13 black ones, and pixels never use
        // those because the finder sees the shorter table.
        const BmpColor c = i < colorTable.size() ? colorTable[i] : BmpColor{0, 0, 0};
        const char entry[4] = {char(c[2]), char(c[1]), char(c[0]), 0};
        file.append(entry, 4);
    }
    const qsizetype pixels = file.size();
    // Sets the zeros the row writer depends on. The data pointer is taken after this resize, as
    // growing the array may move it.
    file.resize(pixels + qsizetype(layout->bitmapLength()), '\0');
    bmpWriteRows(image, *layout, colorTable, file.data() + pixels);
    return file;
}

} // namespace velloran
