/*
 * Packs a list of colours into a table of red, green and blue bytes and finds, for a pixel, the
 * index of the closest entry. A picture's format picks the three- or four-byte path; both build
 * the table, then run one search per pixel and write one index byte for it. The searches share one
 * template, whose flag decides whether channel balance counts beside plain distance. The state
 * carried between searches is the caller's PaletteSearch, so consecutive pixels of one colour are
 * answered from the last index. Colours reach the table through one conversion and one
 * byte-cutting step, which the RGBA form shares.
 */
#include "attributes/ColorTables.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace velloran {

namespace {

// An index is stored in one byte, so entries past 256 could not be addressed.
constexpr int kMaximumColorTableEntries = 256;

// Larger than the error of a component stored with six decimals, times 255.
constexpr double kStoredComponentSlack = 2e-4;

// The colour as a table takes it: RGB colours as they are, others converted to the default RGB
// space; none for a pattern colour or a failed conversion.
std::optional<Color> tableColor(const Color &color)
{
    if (color.isPattern())
        return std::nullopt;
    // The catalog test comes first, so a catalog colour goes through componentColor() and the
    // conversion whatever its model.
    if (!color.isCatalog() && color.model() == ColorModel::RGB)
        return color;
    return colorConvertedToSupportedColorSpace(color.componentColor(), defaultRGBColorSpace());
}

// How many entries a search may look at: what the caller says, within the table and 256.
int searchableCount(std::span<const std::uint8_t> table, int count)
{
    // The division drops a trailing partial entry: 50 bytes give 16 entries. A negative count
    // becomes 0, which the search answers with index 0.
    return std::clamp(count, 0, int(std::min<std::size_t>(table.size() / 3, kMaximumColorTableEntries)));
}

int plainDistance(const std::uint8_t *entry, const std::uint8_t *pixel)
{
    return std::abs(entry[0] - pixel[0]) + std::abs(entry[1] - pixel[1]) + std::abs(entry[2] - pixel[2]);
}

// The shared search: a remembered start answered at once on an exact match, else a scan of every
// entry that gives up on one as soon as its running sum reaches the best bound.
template<bool withOffset>
int nearestIndexFrom(const std::uint8_t *pixel, std::span<const std::uint8_t> table, int count, int &remembered)
{
    count = searchableCount(table, count);
    if (count == 0 || !pixel)
        return 0;
    const std::uint8_t *entries = table.data();
    // An index remembered from a longer table may lie past this one's end; the search then starts
    // from entry 0.
    const int start = remembered < count ? remembered : 0;
    const std::uint8_t *startEntry = entries + 3 * start;
    const int startDistance = plainDistance(startEntry, pixel);
    if (startDistance == 0)
        return start;
    int best = start;
    // With the flag set, the score is both distances added, so balance can outweigh closeness. For
    // pixel (100,100,100), entry (110,110,110) scores 30 + 0 and entry (120,100,100) scores 20 +
    // 20, so the first wins; by plain distance the second wins with 20.
    int bound = withOffset ? startDistance + channelOffsetDistance(startEntry, pixel) : startDistance;
    // The start entry is visited again but cannot replace itself, because its score equals the
    // bound and a strict improvement is needed. The same strictness makes ties go to the start,
    // then to the lowest index.
    for (int i = 0; i < count; ++i) {
        const std::uint8_t *entry = entries + 3 * i;
        int sum = std::abs(entry[0] - pixel[0]);
        // The terms still to come are never negative, so a partial sum at the bound cannot end
        // below it.
        if (sum >= bound)
            continue;
        sum += std::abs(entry[1] - pixel[1]);
        if (sum >= bound)
            continue;
        sum += std::abs(entry[2] - pixel[2]);
        if (sum >= bound)
            continue;
        // No score can beat an exact match, so the scan ends here. Among duplicate entries this is
        // the lowest, since the start was already found not to match.
        if (sum == 0) {
            best = i;
            break;
        }
        if constexpr (withOffset)
            sum += channelOffsetDistance(entry, pixel);
        if (sum < bound) {
            best = i;
            bound = sum;
        }
    }
    remembered = best;
    return best;
}

int bytesPerPixelOfFormat(QImage::Format format)
{
    // Zero stands for an unsupported layout and equals neither pixel length the callers ask for.
    switch (format) {
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return 4;
    case QImage::Format_RGB888:
        return 3;
    default:
        return 0;
    }
}

std::optional<QByteArray> indexBitmapOfPixelLength(std::span<const Color> colors, const QImage &image, int colorTableSize,
                                                   int pixelLength)
{
    if (image.isNull() || bytesPerPixelOfFormat(image.format()) != pixelLength)
        return std::nullopt;
    const QByteArray table = colorTableWithColorTableSizeCList(colors, colorTableSize);
    const auto tableBytes = std::span(reinterpret_cast<const std::uint8_t *>(table.constData()), std::size_t(table.size()));
    // The table is padded to a power of two, and padding past the list's length must not be
    // matched as black: 5 colours in an 8-entry table search 5 entries.
    const int count = int(std::min<std::size_t>(colors.size(), std::size_t(table.size() / 3)));
    if (count == 0)
        return std::nullopt;
    const int width = image.width();
    PaletteSearch search;
    // The bytes may start uninitialised because the loops below write width × height of them. The
    // product is taken in qsizetype so that it does not overflow int.
    QByteArray indexes(qsizetype(width) * image.height(), Qt::Uninitialized);
    auto *out = reinterpret_cast<std::uint8_t *>(indexes.data());
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t *pixel = image.constScanLine(y);
        for (int x = 0; x < width; ++x, pixel += pixelLength)
            *out++ = std::uint8_t(pixelLength == 4 ? indexForRGBAPixel(pixel, tableBytes, count, search)
                                                   : indexForRGBPixel(pixel, tableBytes, count, search));
    }
    return indexes;
}

bool pixelWithinTolerance(const std::uint8_t *first, const std::uint8_t *second, int channels, int tolerance)
{
    for (int i = 0; i < channels; ++i) {
        if (std::abs(first[i] - second[i]) >= tolerance)
            return false;
    }
    return true;
}

} // namespace

std::uint8_t colorComponentByte(double component)
{
    // Written as a negated comparison so that NaN also gives 0; converting NaN to an integer is
    // undefined.
    if (!(component > 0))
        return 0;
    // 0.062745 × 255 is 15.999975, which the slack lifts to 16.000175 and the cut turns into 16.
    // The outer limit holds a full component at exactly 255.
    return std::uint8_t(std::min(std::min(component, 1.0) * 255 + kStoredComponentSlack, 255.0));
}

int colorTableBitDepth(int colorCount)
{
    // 8 colours or fewer give 3 bits, 9 give 4, 17 give 5, and 300 stop at 8 bits.
    int depth = 3;
    while (depth < 8 && (1 << depth) < colorCount)
        ++depth;
    return depth;
}

void colorToRGBA8(std::uint8_t out[4], const Color &color)
{
    std::fill(out, out + 4, 0);
    const std::optional<Color> rgb = tableColor(color);
    if (!rgb)
        return;
    for (int i = 0; i < 3; ++i)
        out[i] = colorComponentByte(rgb->components[std::size_t(i)]);
    out[3] = colorComponentByte(rgb->alpha);
}

QByteArray rgbColorTableData(std::span<const Color> colors)
{
    // Sized for the whole list up front, while the write position moves on only for a colour that
    // converts. Red, a pattern, blue therefore gives red, blue and three zero bytes.
    QByteArray table(qsizetype(3 * colors.size()), '\0');
    qsizetype at = 0;
    for (const Color &color : colors) {
        const std::optional<Color> rgb = tableColor(color);
        if (!rgb)
            continue;
        for (int i = 0; i < 3; ++i)
            table[at++] = char(colorComponentByte(rgb->components[std::size_t(i)]));
    }
    return table;
}

QByteArray colorTableWithColorTableSizeCList(std::span<const Color> colors, int colorTableSize)
{
    // The requested size sets the table's length, not the list: 20 colours with a size of 16 give
    // 16 entries holding the first 16 colours. Since no more colours are taken than there are
    // entries, the padding length below is never negative.
    const int entries = 1 << colorTableBitDepth(colorTableSize);
    const std::size_t used = std::min<std::size_t>(colors.size(), std::size_t(entries));
    QByteArray table = rgbColorTableData(colors.first(used));
    table.append(QByteArray(3 * entries - table.size(), '\0'));
    return table;
}

int channelOffsetDistance(const std::uint8_t first[3], const std::uint8_t second[3])
{
    // Taking away the lowest channel removes the shared brightness: (10,20,30) and (110,120,130)
    // both become (0,10,20), so their distance is 0.
    const int firstLow = std::min({first[0], first[1], first[2]});
    const int secondLow = std::min({second[0], second[1], second[2]});
    int sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += std::abs((first[i] - firstLow) - (second[i] - secondLow));
    return sum;
}

int nearestPaletteIndex(const std::uint8_t *pixel, std::span<const std::uint8_t> table, int count, PaletteSearch &search)
{
    return nearestIndexFrom<true>(pixel, table, count, search.rememberedIndex);
}

int indexForRGBAPixel(const std::uint8_t pixel[4], std::span<const std::uint8_t> table, int count, PaletteSearch &search)
{
    // The search reads the first three bytes, so alpha has no influence on the index.
    return nearestIndexFrom<true>(pixel, table, count, search.rememberedIndex);
}

int indexForRGBPixel(const std::uint8_t pixel[3], std::span<const std::uint8_t> table, int count, PaletteSearch &search)
{
    return nearestIndexFrom<false>(pixel, table, count, search.rememberedIndex);
}

std::optional<QByteArray> indexBitmapFromRGBAImageRep(std::span<const Color> colors, const QImage &image, int colorTableSize)
{
    return indexBitmapOfPixelLength(colors, image, colorTableSize, 4);
}

std::optional<QByteArray> indexBitmapFromRGBImageRep(std::span<const Color> colors, const QImage &image, int colorTableSize)
{
    return indexBitmapOfPixelLength(colors, image, colorTableSize, 3);
}

std::optional<QByteArray> indexBitmapFromBitmapRep(std::span<const Color> colors, const QImage &image, int colorTableSize)
{
    switch (bytesPerPixelOfFormat(image.format())) {
    case 4:
        return indexBitmapFromRGBAImageRep(colors, image, colorTableSize);
    case 3:
        return indexBitmapFromRGBImageRep(colors, image, colorTableSize);
    default:
        return std::nullopt;
    }
}

bool pixelWithinTolerance4(const std::uint8_t first[4], const std::uint8_t second[4], int tolerance)
{
    return pixelWithinTolerance(first, second, 4, tolerance);
}

bool pixelWithinTolerance3(const std::uint8_t first[3], const std::uint8_t second[3], int tolerance)
{
    return pixelWithinTolerance(first, second, 3, tolerance);
}

bool pixelWithinTolerance1(const std::uint8_t first[1], const std::uint8_t second[1], int tolerance)
{
    return pixelWithinTolerance(first, second, 1, tolerance);
}

} // namespace velloran
