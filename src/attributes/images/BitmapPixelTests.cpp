/*
 * Examines a bitmap's pixels, gathers those equal to a chosen one, and paints listed pixels in one
 * colour. A pixel's index is its row times the pixel width plus its column, so marks, lists and
 * the repainted copy share a numbering that leaves row padding out. Matching compares raw bytes
 * rather than colours: loadPixelsTouching spreads from a start pixel over an array of marks and
 * then lists them, while loadPixelsMatching scans the whole bitmap and lists directly.
 * modifiedBitmapRep takes such a list and builds a new bitmap. The functions on images do their
 * work on the bitmap that bestBitmapImageRep gives.
 */
#include "attributes/images/BitmapPixelTests.h"

#include "attributes/images/BitmapFlips.h"
#include "attributes/images/ImageDecoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace velloran {

namespace {

// The bytes of a pixel that take part in matching: every sample but a pad sample.
int comparedBytesOfBitmap(const BitmapImageRep &bitmap)
{
    // Padded RGB compares 3 bytes at 8 bits a sample and 6 at 16, so two pixels of one colour
    // match even when their pad samples differ.
    return bitmap.layout() == BitmapLayout::RGBX32 ? 3 * bitmap.bitsPerSample() / 8 : bitmap.bytesPerPixel();
}

// The layouts the questions and the marking answer for: RGB and CMYK, with or without alpha.
bool bitmapIsMarkable(const BitmapImageRep &bitmap)
{
    return !bitmap.isNull() && bitmap.colorModel() != BitmapColorModel::Gray;
}

// The position is not checked here: callers must have a bitmap that is not null and a pixel within
// it.
const std::uint8_t *pixelAt(const BitmapImageRep &bitmap, int x, int y)
{
    return bitmap.row(y) + qsizetype(x) * bitmap.bytesPerPixel();
}

// A sample as a fraction of its largest value (16-bit samples are machine-order words).
double sampleFraction(const std::uint8_t *sample, int bitsPerSample)
{
    if (bitsPerSample == 16) {
        std::uint16_t word;
        // Copied rather than read through a cast pointer, as a byte pointer promises no alignment
        // for a 16-bit word.
        std::memcpy(&word, sample, 2);
        return word / 65535.0;
    }
    return *sample / 255.0;
}

void writeSample(std::uint8_t *sample, int bitsPerSample, double component)
{
    // NaN and both infinities become 0, so positive infinity gives an empty sample and not a full
    // one. Finite values are held to 0 to 1, which keeps the casts below within range.
    const double c = std::clamp(std::isfinite(component) ? component : 0.0, 0.0, 1.0);
    if (bitsPerSample == 16) {
        // The fraction is cut off, not rounded: 0.5 gives 32767 here and 127 at 8 bits.
        const auto word = std::uint16_t(std::trunc(c * 65535));
        std::memcpy(sample, &word, 2);
    } else {
        *sample = std::uint8_t(std::trunc(c * 255));
    }
}

// The space a colour is put in to paint the bitmap, and the tag of the result.
struct RecolourSpace {
    // The two must name the same space, because the samples are computed in the first and the
    // finished bitmap is labelled with the second.
    CLVSupportedColorSpace space;
    BitmapColorTag tag;
};

RecolourSpace recolourSpaceOfBitmap(const BitmapImageRep &bitmap)
{
    switch (bitmap.colorModel()) {
    case BitmapColorModel::Gray: return {CLVSupportedColorSpace::Gray, BitmapColorTag::Gray};
    case BitmapColorModel::CMYK: return {CLVSupportedColorSpace::CMYK, BitmapColorTag::DeviceCMYK};
    case BitmapColorModel::RGB: break;
    }
    // Just RGB bitmaps come this far, so each answer below has three colour components, as many as
    // their layouts hold.
    switch (clvSupportedColorSpaceOfBitmap(bitmap)) {
    case CLVSupportedColorSpace::GenericRGB: return {CLVSupportedColorSpace::GenericRGB, BitmapColorTag::GenericRGB};
    case CLVSupportedColorSpace::AdobeRGB1998:
        return {CLVSupportedColorSpace::AdobeRGB1998, BitmapColorTag::AdobeRGB1998};
    case CLVSupportedColorSpace::DisplayP3: return {CLVSupportedColorSpace::DisplayP3, BitmapColorTag::DisplayP3};
    // RGB naming no space of these is written as sRGB, and the colour is put in sRGB for it.
    default: return {CLVSupportedColorSpace::SRGB, BitmapColorTag::SRGB};
    }
}

} // namespace

// --- questions ------------------------------------------------------------------------------------

std::optional<Color> bitmapIsSolidColor(const BitmapImageRep &bitmap)
{
    if (!bitmapIsMarkable(bitmap))
        return std::nullopt;
    const int compared = comparedBytesOfBitmap(bitmap);
    // Equality with the first pixel is enough to show that all pixels are equal, and the scan ends
    // at the first that differs.
    const std::uint8_t *first = pixelAt(bitmap, 0, 0);
    for (int y = 0; y < bitmap.pixelsHigh(); ++y) {
        // The pointer is fetched anew for each row, since rows may be padded and the end of one
        // need not be the start of the next.
        const std::uint8_t *pixel = bitmap.row(y);
        for (int x = 0; x < bitmap.pixelsWide(); ++x, pixel += bitmap.bytesPerPixel())
            if (std::memcmp(pixel, first, std::size_t(compared)) != 0)
                return std::nullopt;
    }
    const int bits = bitmap.bitsPerSample();
    const int step = bits / 8;
    const auto component = [&](int sample) { return sampleFraction(first + sample * step, bits); };
    // CMYK keeps alpha as its fifth sample, after the four inks; a bitmap without alpha gives an
    // opaque colour.
    if (bitmap.colorModel() == BitmapColorModel::CMYK)
        return Color::cmyk(component(0), component(1), component(2), component(3),
                           bitmap.hasAlpha() ? component(4) : 1.0);
    // The sample fractions become components of the working RGB space as they stand, with no
    // conversion.
    const CLVSupportedColorSpace space = defaultRGBColorSpace() == CLVSupportedColorSpace::DisplayP3
                                           ? CLVSupportedColorSpace::DisplayP3
                                           : CLVSupportedColorSpace::SRGB;
    return Color::rgb(space, component(0), component(1), component(2), bitmap.hasAlpha() ? component(3) : 1.0);
}

std::optional<Color> imageIsSolidColor(const ImageValue &image)
{
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image);
    return bitmap ? bitmapIsSolidColor(*bitmap) : std::nullopt;
}

bool bitmapHasTransparency(const BitmapImageRep &bitmap)
{
    if (bitmap.isNull() || !bitmap.hasAlpha())
        return false;
    const int step = bitmap.bitsPerSample() / 8;
    // Alpha is the last sample of a pixel: with RGBA at 16 bits it lies (4 − 1) × 2 = 6 bytes in.
    const int alphaAt = (bitmap.samplesPerPixel() - 1) * step;
    for (int y = 0; y < bitmap.pixelsHigh(); ++y) {
        const std::uint8_t *pixel = bitmap.row(y);
        // A full sample divides to exactly 1.0 at either depth, so even 254 of 255 counts as
        // transparent. The first such pixel settles the answer.
        for (int x = 0; x < bitmap.pixelsWide(); ++x, pixel += bitmap.bytesPerPixel())
            if (sampleFraction(pixel + alphaAt, bitmap.bitsPerSample()) < 1.0)
                return true;
    }
    return false;
}

bool imageHasTransparency(const ImageValue &image)
{
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image);
    return bitmap && bitmapHasTransparency(*bitmap);
}

bool bitmapSupportsTransparency(const BitmapImageRep &bitmap)
{
    return !bitmap.isNull() && bitmap.hasAlpha();
}

bool imageSupportsTransparency(const ImageValue &image)
{
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image);
    return bitmap && bitmapSupportsTransparency(*bitmap);
}

// --- marking ----------------------------------------------------------------------------------------

namespace {

// The fill over pixels compared in their first N bytes (N fixed, so each comparison is a load or
// two, not a call).
template <int N>
void markTouchingPixelsComparing(std::uint8_t *marks, const std::uint8_t *pixels, int wide, int high,
                                 qsizetype bytesPerRow, int pixelBytes, int x, int y)
{
    // The seed holds the bytes that take part in matching, and N may be smaller than the pixel;
    // the distance between pixels still comes from pixelBytes.
    std::uint8_t seed[N];
    std::memcpy(seed, pixels + qsizetype(y) * bytesPerRow + qsizetype(x) * pixelBytes, N);
    const auto matches = [&](int px, int py) {
        return std::memcmp(pixels + qsizetype(py) * bytesPerRow + qsizetype(px) * pixelBytes, seed, N) == 0;
    };
    // Marks are packed, one byte a pixel, even where the bitmap's rows are padded, so their
    // offsets differ from those of the pixels.
    const auto marked = [&](int px, int py) -> std::uint8_t & {
        return marks[std::size_t(py) * std::size_t(wide) + std::size_t(px)];
    };
    // A scanline fill: each run of a row is marked whole, and the rows above and below are
    // searched one pixel past either end, which is what makes diagonal neighbours touch.
    std::vector<std::pair<int, int>> open{{x, y}};
    while (!open.empty()) {
        const auto [sx, sy] = open.back();
        open.pop_back();
        // One run can be pushed more than once, from different neighbouring runs, and is then
        // already marked when its later entries come up. An entry that is not marked is known to
        // match, being either the start pixel or one tested before it was pushed.
        if (marked(sx, sy))
            continue;
        int left = sx;
        while (left > 0 && !marked(left - 1, sy) && matches(left - 1, sy))
            --left;
        int right = sx;
        while (right + 1 < wide && !marked(right + 1, sy) && matches(right + 1, sy))
            ++right;
        // Marking before the neighbours are searched is what ends the fill: a pass that gets this
        // far marks at least one new pixel, and marked pixels are not pushed again.
        std::memset(&marked(left, sy), 1, std::size_t(right - left + 1));
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= high)
                continue;
            bool inRun = false;
            // A run over columns 3 to 5 looks at columns 2 to 6 of the row above and the row
            // below, cut off at the bitmap's sides.
            for (int nx = std::max(0, left - 1); nx <= std::min(wide - 1, right + 1); ++nx) {
                const bool take = !marked(nx, ny) && matches(nx, ny);
                // One entry for each stretch of matching pixels is enough, because it is widened
                // to both ends when its turn comes.
                if (take && !inRun)
                    open.emplace_back(nx, ny);
                inRun = take;
            }
        }
    }
}

using MarkFunction = void (*)(std::uint8_t *, const std::uint8_t *, int, int, qsizetype, int, int, int);

// Entry i compares i + 1 bytes.
template <int... Sizes>
constexpr std::array<MarkFunction, sizeof...(Sizes)> markFunctions(std::integer_sequence<int, Sizes...>)
{
    return {&markTouchingPixelsComparing<Sizes + 1>...};
}

} // namespace

void markTouchingPixels(std::vector<std::uint8_t> &marks, const std::uint8_t *pixels, int wide, int high,
                        qsizetype bytesPerRow, int pixelBytes, int compareBytes, int x, int y)
{
    static constexpr auto kFunctions = markFunctions(std::make_integer_sequence<int, 16>());
    // The marks must already have one entry for each pixel, as they are written without further
    // checks. Comparing more bytes than a pixel has would run into its neighbour, and past the
    // buffer at the last one. A refused call leaves the marks as they were.
    if (!pixels || wide <= 0 || high <= 0 || x < 0 || y < 0 || x >= wide || y >= high || compareBytes < 1
        || compareBytes > 16 || compareBytes > pixelBytes || marks.size() != std::size_t(wide) * std::size_t(high))
        return;
    kFunctions[std::size_t(compareBytes - 1)](marks.data(), pixels, wide, high, bytesPerRow, pixelBytes, x, y);
}

void loadArrayWithMarks(PixelIndexList &list, const std::vector<std::uint8_t> &marks)
{
    // New indexes are appended behind what the list already holds, in ascending order, so the room
    // needed is the old size plus the number of marks.
    list.reserve(list.size() + std::size_t(std::count(marks.begin(), marks.end(), std::uint8_t(1))));
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i] == 1)
            list.push_back(std::int64_t(i));
}

void loadPixelsTouching(const BitmapImageRep &bitmap, PixelIndexList &list, std::int64_t x, std::int64_t y)
{
    // The range is tested on the 64-bit values, before they are narrowed to int; a large position
    // could otherwise wrap round to a valid one.
    if (!bitmapIsMarkable(bitmap) || x < 0 || y < 0 || x >= bitmap.pixelsWide() || y >= bitmap.pixelsHigh())
        return;
    // The fill treats a marked pixel as a border, so it has to start with every mark at 0.
    std::vector<std::uint8_t> marks(std::size_t(bitmap.pixelsWide()) * std::size_t(bitmap.pixelsHigh()), 0);
    markTouchingPixels(marks, bitmap.row(0), bitmap.pixelsWide(), bitmap.pixelsHigh(), bitmap.bytesPerRow(),
                       bitmap.bytesPerPixel(), comparedBytesOfBitmap(bitmap), int(x), int(y));
    loadArrayWithMarks(list, marks);
}

void loadPixelsMatching(const BitmapImageRep &bitmap, PixelIndexList &list, std::int64_t x, std::int64_t y)
{
    if (!bitmapIsMarkable(bitmap) || x < 0 || y < 0 || x >= bitmap.pixelsWide() || y >= bitmap.pixelsHigh())
        return;
    const int compared = comparedBytesOfBitmap(bitmap);
    const std::uint8_t *reference = pixelAt(bitmap, int(x), int(y));
    // Counts pixels and not bytes, so padding does not shift it: in a bitmap 10 wide, column 3 of
    // row 2 has index 23. The indexes agree with those that loadPixelsTouching makes.
    std::int64_t index = 0;
    for (int row = 0; row < bitmap.pixelsHigh(); ++row) {
        const std::uint8_t *pixel = bitmap.row(row);
        for (int column = 0; column < bitmap.pixelsWide(); ++column, ++index, pixel += bitmap.bytesPerPixel())
            if (std::memcmp(pixel, reference, std::size_t(compared)) == 0)
                list.push_back(index);
    }
}

// --- recolouring ------------------------------------------------------------------------------------

std::optional<BitmapImageRep> modifiedBitmapRep(const BitmapImageRep &bitmap, const PixelIndexList &list,
                                                const Color &color)
{
    if (bitmap.isNull())
        return std::nullopt;
    const int wide = bitmap.pixelsWide();
    const int high = bitmap.pixelsHigh();
    const int pixelBytes = bitmap.bytesPerPixel();
    const qsizetype rowBytes = qsizetype(wide) * pixelBytes;
    // The copy has packed rows, which lets a list index times the pixel size address a pixel
    // directly. The source bitmap is only read.
    QByteArray copy(rowBytes * high, Qt::Uninitialized);
    for (int y = 0; y < high; ++y)
        std::memcpy(copy.data() + qsizetype(y) * rowBytes, bitmap.row(y), std::size_t(rowBytes));
    const RecolourSpace target = recolourSpaceOfBitmap(bitmap);
    // A pattern has no single value to write, so it paints nothing and the copy goes on with its
    // pixels unchanged.
    if (!color.isPattern()) {
        const std::optional<Color> converted = colorConvertedToSupportedColorSpace(color.componentColor(), target.space);
        if (!converted)
            return std::nullopt;
        // The samples every listed pixel takes, written once and copied.
        std::uint8_t value[16] = {};
        // The buffer above has room for the widest pixel, four inks and alpha at 16 bits, which
        // takes 10 bytes.
        const int bits = bitmap.bitsPerSample();
        const int step = bits / 8;
        const int colorSamples = converted->componentCount();
        for (int i = 0; i < colorSamples; ++i)
            writeSample(value + i * step, bits, converted->components[std::size_t(i)]);
        // Alpha follows the colour samples, and the colour's own alpha replaces that of the pixel;
        // nothing is blended.
        if (bitmap.hasAlpha())
            writeSample(value + colorSamples * step, bits, converted->alpha);
        // The pad sample of padded RGB is left as it is.
        const int written = (colorSamples + (bitmap.hasAlpha() ? 1 : 0)) * step;
        const std::int64_t count = std::int64_t(wide) * high;
        for (const std::int64_t index : list) {
            // Indexes outside the bitmap are passed over, which keeps the copy below within the
            // buffer. A repeated index writes the same bytes again and does no harm.
            if (index < 0 || index >= count)
                continue;
            std::memcpy(copy.data() + index * pixelBytes, value, std::size_t(written));
        }
    }
    // The source's profile is kept just when the tag stays the same; under another tag it would
    // describe a space the result no longer claims.
    return BitmapImageRep::make(wide, high, bitmap.layout(), bitmap.bitsPerSample(), 0, std::move(copy), target.tag,
                                target.tag == bitmap.colorTag() ? bitmap.iccProfile() : QByteArray());
}

ImageValue modifyPixelsWithColor(const ImageValue &image, const PixelIndexList &list, const Color &color)
{
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image);
    if (!bitmap)
        return image;
    const std::optional<BitmapImageRep> modified = modifiedBitmapRep(*bitmap, list, color);
    // When the bitmap cannot be repainted, for instance because the colour has no form in its
    // space, the image comes back as it was.
    return modified ? ImageValue::withBitmap(*modified) : image;
}

} // namespace velloran
