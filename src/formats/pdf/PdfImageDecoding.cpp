/*
 * Turns the raw sample bytes of a PDF image into packed 8-bit bitmaps. The colour space's root
 * type picks one of three decoders (grey, colour, indexed), and a one-bit stencil is painted by a
 * function of its own. A decoder checks size limits and data length before it allocates, then
 * works row by row: samples become doubles from 0 to 1 or table indices, then pixels, with alpha
 * from the soft mask. The single-pixel readers use the same unpacking and converters as whole
 * images. A Decode array rewrites the samples in place, so it must be applied before they are
 * decoded.
 */
#include "formats/pdf/PdfImageDecoding.h"

#include "formats/pdf/PdfColorSpaces.h"
#include "foundation/ArchivedImage.h"
#include "platform/DeviceCMYK.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velloran {

namespace {

// Both range tests must stay ahead of the cast, because converting an out-of-range double to an
// 8-bit integer is undefined. The negated test also catches NaN, which becomes 0. Nothing is
// rounded here: 127.5 gives 127, so callers that want the nearest byte add 0.5 first.
std::uint8_t byteOf(double v)
{
    // Truncated toward zero, then clamped.
    if (!(v > 0))
        return 0;
    if (v >= 255)
        return 255;
    return std::uint8_t(v);
}

// The largest sample value at a bit depth, used as the divisor that brings samples to 0 to 1. It
// is a double because the 32-bit maximum does not fit an int. A result of 0 marks a depth that
// cannot be unpacked.
double maxSample(int bits)
{
    switch (bits) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 4:
        return 15;
    case 8:
        return 255;
    case 16:
        return 65535;
    case 24:
        return 16777215;
    case 32:
        return 4294967295.0;
    default:
        return 0;
    }
}

// Unpacks the components of one row into values 0 to 1 (count × width of them).
void unpackRow(const std::uint8_t *row, std::int64_t count, int bits, double *out)
{
    const double max = maxSample(bits);
    // An unknown depth gives a row of zeros. Leaving here also avoids a division by zero and keeps
    // the last case below to depths of 1, 2 and 4, where 8 / bits is exact.
    if (max == 0) {
        std::fill(out, out + count, 0.0);
        return;
    }
    switch (bits) {
    case 8: {
        // Built once, on first use, and shared by later calls; the language makes that
        // initialisation thread-safe. An entry is the same quotient the division would give.
        static const auto table = [] {
            std::array<double, 256> t{};
            for (int i = 0; i < 256; ++i)
                t[std::size_t(i)] = i / 255.0;
            return t;
        }();
        for (std::int64_t i = 0; i < count; ++i)
            out[i] = table[row[i]];
        return;
    }
    case 16:
        // Samples of several bytes are stored high byte first: 0x80 0x00 is 32768, which gives
        // about 0.50001.
        for (std::int64_t i = 0; i < count; ++i)
            out[i] = ((unsigned(row[2 * i]) << 8) | row[2 * i + 1]) / max;
        return;
    case 24:
        for (std::int64_t i = 0; i < count; ++i)
            out[i] = ((std::uint32_t(row[3 * i]) << 16) | (std::uint32_t(row[3 * i + 1]) << 8) | row[3 * i + 2]) / max;
        return;
    case 32:
        // The casts come before the shifts because a byte promotes to signed int, and a value of
        // 128 or more shifted left by 24 would not fit it.
        for (std::int64_t i = 0; i < count; ++i)
            out[i] = ((std::uint32_t(row[4 * i]) << 24) | (std::uint32_t(row[4 * i + 1]) << 16)
                      | (std::uint32_t(row[4 * i + 2]) << 8) | row[4 * i + 3])
                     / max;
        return;
    default: {
        // 1, 2 and 4 bits: most significant first within each byte.
        const int perByte = 8 / bits;
        const unsigned mask = (1u << bits) - 1;
        // The count runs over components, not pixels, so one pixel may straddle two bytes. With 2
        // bits, sample 5 lies in byte 1 at shift 8 - 2 * 2 = 4; if that byte is 0xE4 the sample is
        // 2 and the result 2/3.
        for (std::int64_t i = 0; i < count; ++i) {
            const std::uint8_t b = row[i / perByte];
            const int shift = 8 - bits * int(i % perByte + 1);
            out[i] = ((b >> shift) & mask) / max;
        }
        return;
    }
    }
}

// The integer samples of one row (indices of indexed images).
void unpackIndices(const std::uint8_t *row, std::int64_t count, int bits, std::uint32_t *out)
{
    // Unlike unpackRow, this keeps whole numbers, since they are positions in a table and must not
    // be scaled. At 4 bits the byte 0xA3 yields indices 10 and 3.
    if (bits == 8) {
        std::copy(row, row + count, out);
        return;
    }
    if (bits == 1 || bits == 2 || bits == 4) {
        const int perByte = 8 / bits;
        const unsigned mask = (1u << bits) - 1;
        for (std::int64_t i = 0; i < count; ++i) {
            const int shift = 8 - bits * int(i % perByte + 1);
            out[i] = (row[i / perByte] >> shift) & mask;
        }
        return;
    }
    if (bits == 16) {
        for (std::int64_t i = 0; i < count; ++i)
            out[i] = (unsigned(row[2 * i]) << 8) | row[2 * i + 1];
        return;
    }
    // At other depths each index is 0, so the row refers to the table's first entry.
    std::fill(out, out + count, 0u);
}

// Converts one pixel; `c` must hold as many values as the space has components, and `px` takes
// four bytes. Grey and RGB are scaled directly and truncated, device CMYK is rounded, and other
// models ask the space for the colour.
void rgbaOf(const CLVColorSpace &space, const double *c, std::uint8_t *px)
{
    switch (space.model()) {
    case ColorSpaceModel::Gray: {
        const std::uint8_t g = byteOf(255 * c[0]);
        px[0] = px[1] = px[2] = g;
        // A second component of a grey space is used as the pixel's alpha.
        px[3] = space.componentCount() > 1 ? byteOf(255 * c[1]) : 255;
        return;
    }
    case ColorSpaceModel::RGB:
        px[0] = byteOf(255 * c[0]);
        px[1] = byteOf(255 * c[1]);
        px[2] = byteOf(255 * c[2]);
        px[3] = 255;
        return;
    case ColorSpaceModel::CMYK:
        // Device inks as every CMYK colour shows; a profiled CMYK space through its profile.
        if (!dynamic_cast<const PdfConvertedColorSpace *>(&space) || &space == pdfDeviceCMYKColorSpace().get()) {
            const std::array<double, 3> rgb = deviceCMYKToRGB(c[0], c[1], c[2], c[3]);
            px[0] = byteOf(255 * rgb[0] + 0.5);
            px[1] = byteOf(255 * rgb[1] + 0.5);
            px[2] = byteOf(255 * rgb[2] + 0.5);
            px[3] = 255;
            return;
        }
        // Reached by a converted CMYK space that is not the shared device CMYK object, which is
        // recognised by its address. The space itself then supplies the colour.
        [[fallthrough]];
    default: {
        const auto color = space.colorWithComponents(std::span<const double>(c, std::size_t(space.componentCount())));
        // A colour the space cannot make shows as opaque black.
        const GraphicsColor g = color ? graphicsColorFromColor(*color) : GraphicsColor{0, 0, 0, 1};
        px[0] = byteOf(255 * g.red);
        px[1] = byteOf(255 * g.green);
        px[2] = byteOf(255 * g.blue);
        px[3] = byteOf(255 * g.alpha);
        return;
    }
    }
}

// The counterpart of rgbaOf for CMYK output: it writes four inks and an alpha, five bytes in all.
// The alpha is full here; a soft mask is applied later by cmykaRow.
void cmykaOf(const CLVColorSpace &space, const double *c, std::uint8_t *px)
{
    px[4] = 255;
    switch (space.model()) {
    case ColorSpaceModel::Gray:
        // Grey is printed with black ink alone: grey 0.25 gives K = 255 * 0.75, truncated to 191.
        px[0] = px[1] = px[2] = 0;
        px[3] = byteOf(255 * (1 - c[0]));
        return;
    case ColorSpaceModel::RGB: {
        // The part common to the three complements moves into black. RGB (0.5, 0.25, 0) has
        // complements 0.5, 0.75 and 1, so k is 0.5 and the bytes are C 0, M 63, Y 127, K 127.
        const double k = std::min({1 - c[0], 1 - c[1], 1 - c[2]});
        px[0] = byteOf(255 * (1 - c[0] - k));
        px[1] = byteOf(255 * (1 - c[1] - k));
        px[2] = byteOf(255 * (1 - c[2] - k));
        px[3] = byteOf(255 * k);
        return;
    }
    case ColorSpaceModel::CMYK:
        for (int i = 0; i < 4; ++i)
            px[i] = byteOf(255 * c[i]);
        return;
    default: {
        const auto color = space.colorWithComponents(std::span<const double>(c, std::size_t(space.componentCount())));
        // If the colour cannot be made or converted, the four inks stay 0 under full alpha.
        const auto cmyk = color ? colorConvertedToSupportedColorSpace(*color, CLVSupportedColorSpace::CMYK) : std::nullopt;
        for (int i = 0; i < 4; ++i)
            px[i] = cmyk ? byteOf(255 * cmyk->components[std::size_t(i)]) : 0;
        return;
    }
    }
}

// The mask's alpha for the image when it is usable there: one sample a pixel, the same size.
const BitmapImageRep *usableMask(const BitmapImageRep *mask, std::int64_t width, std::int64_t height)
{
    // The size must match exactly because the decoders index mask rows with the image's own x and
    // y, without scaling or a further bounds check.
    if (!mask || mask->isNull() || mask->samplesPerPixel() != 1 || mask->bitsPerSample() != 8
        || mask->pixelsWide() != width || mask->pixelsHigh() != height)
        return nullptr;
    return mask;
}

// Common end of the decoders. The pixels must already be 8-bit rows packed without padding; the
// array is moved in, so callers give it up.
std::optional<BitmapImageRep> finish(std::int64_t width, std::int64_t height, BitmapLayout layout, QByteArray pixels,
                                     BitmapColorTag tag)
{
    return BitmapImageRep::make(int(width), int(height), layout, 8, 0, std::move(pixels), tag);
}

// Each side is limited before the two are multiplied, which bounds the product. Decoders pass the
// bytes per output pixel and call this before allocating; a true result also guarantees that both
// sides are positive.
bool withinCaps(std::int64_t width, std::int64_t height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0 || width > kArchivedImageMaxPixels || height > kArchivedImageMaxPixels)
        return false;
    if (width * height > kArchivedImageMaxPixels)
        return false;
    return width * height * bytesPerPixel <= kPdfImageMaxBytes;
}

} // namespace

// Paints the colour where a bit equals `paintsOnes` and leaves the other pixels transparent. It
// gives none when the size is out of limits or the data is shorter than its padded rows.
std::optional<BitmapImageRep> decodePdfStencilMask(std::int64_t width, std::int64_t height, const QByteArray &bytes,
                                                   bool paintsOnes, const GraphicsColor &color)
{
    const std::int64_t rowBytes = pdfImageRowBytes(width, 1, 1);
    if (rowBytes == 0 || !withinCaps(width, height, 4) || bytes.size() < rowBytes * height)
        return std::nullopt;
    // The paint colour is converted once, rounded to the nearest byte, and then copied to each
    // painted pixel.
    const std::uint8_t rgba[4] = {byteOf(255 * color.red + 0.5), byteOf(255 * color.green + 0.5),
                                  byteOf(255 * color.blue + 0.5), byteOf(255 * color.alpha + 0.5)};
    // The zero fill matters: pixels that are not painted are never written and keep alpha 0.
    QByteArray pixels(qsizetype(width * height * 4), '\0');
    auto *out = reinterpret_cast<std::uint8_t *>(pixels.data());
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    for (std::int64_t y = 0; y < height; ++y) {
        const std::uint8_t *row = data + y * rowBytes;
        std::uint8_t *o = out + y * width * 4;
        for (std::int64_t x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 at shift 5.
            const bool one = (row[x / 8] >> (7 - x % 8)) & 1U;
            if (one == paintsOnes)
                std::copy(rgba, rgba + 4, o + 4 * x);
        }
    }
    return finish(width, height, BitmapLayout::RGBA32, std::move(pixels), BitmapColorTag::SRGB);
}

// The bytes of one row, rounded up because rows start on a byte boundary: 10 pixels of three 1-bit
// components are 30 bits, so 4 bytes. A result of 0 means invalid arguments, and callers must test
// for it before using the value as a stride.
std::int64_t pdfImageRowBytes(std::int64_t width, int bitsPerComponent, int components)
{
    if (width <= 0 || bitsPerComponent <= 0 || components <= 0 || width > kArchivedImageMaxPixels)
        return 0;
    return (width * bitsPerComponent * components + 7) / 8;
}

namespace {

// One pixel of the samples, converted by the space into `px`'s form (which holds the answer for
// spaces of more components than any converter takes); none outside the image or its data.
template <std::size_t N, typename Convert>
std::optional<std::array<std::uint8_t, N>> pdfPixelOf(const PdfImageSamples &s, std::int64_t x, std::int64_t y,
                                                      std::array<std::uint8_t, N> px, Convert convert)
{
    if (!s.space || x < 0 || y < 0 || x >= s.width || y >= s.height)
        return std::nullopt;
    const int n = s.space->componentCount();
    if (n > kPdfMaximumColourants)
        return px;
    const std::int64_t rowBytes = pdfImageRowBytes(s.width, s.bitsPerComponent, n);
    // Only the rows up to and including `y` must be present, so a pixel can still be read from
    // data too short for a full decoding.
    if (rowBytes == 0 || rowBytes * (y + 1) > s.bytes.size())
        return std::nullopt;
    // The whole row is unpacked to read one pixel, so the cost of a call grows with the image's
    // width.
    std::vector<double> row(std::size_t(s.width * n) + 1);
    unpackRow(reinterpret_cast<const std::uint8_t *>(s.bytes.constData()) + rowBytes * y, s.width * n,
              s.bitsPerComponent, row.data());
    convert(*s.space, row.data() + x * n, px.data());
    return px;
}

} // namespace

// Takes no soft mask, so the alpha is the one the conversion gives. Opaque black stands in for
// spaces with too many components.
std::optional<std::array<std::uint8_t, 4>> pdfRGBAPixel(const PdfImageSamples &s, std::int64_t x, std::int64_t y)
{
    return pdfPixelOf<4>(s, x, y, {0, 0, 0, 255}, rgbaOf);
}

std::optional<std::array<std::uint8_t, 5>> pdfCMYKAPixel(const PdfImageSamples &s, std::int64_t x, std::int64_t y)
{
    return pdfPixelOf<5>(s, x, y, {0, 0, 0, 0, 255}, cmykaOf);
}

namespace {

// What every decoding of an image's samples shares: the samples, the mask when it fits them,
// whether one was given at all, and the tag of the RGB pixels made.
struct PdfImageDecoding {
    // Held by reference, so the samples must outlive this object; it is built and used within one
    // decodePdfImageSamples call.
    const PdfImageSamples &s;
    const BitmapImageRep *mask;
    // May be true while `mask` is null: a mask was given but did not fit. The pixels are then made
    // opaque, as maskRow returns null and its callers put 255 in place of the missing row.
    bool hasMask;
    BitmapColorTag rgbTag;

    [[nodiscard]] const std::uint8_t *data() const { return reinterpret_cast<const std::uint8_t *>(s.bytes.constData()); }
    [[nodiscard]] std::int64_t length() const { return s.bytes.size(); }
    [[nodiscard]] const std::uint8_t *maskRow(std::int64_t y) const { return mask ? mask->row(int(y)) : nullptr; }
};

std::optional<BitmapImageRep> decodeGrayImage(const PdfImageDecoding &d)
{
    const std::int64_t w = d.s.width;
    const std::int64_t h = d.s.height;
    const std::uint8_t *data = d.data();
    if (!d.hasMask) {
        if (!withinCaps(w, h, 1))
            return std::nullopt;
        // The stride comes from the data's length, not from the width, so longer rows are
        // followed: 3000 bytes over 10 rows give 300, and at 298 pixels of 8 bits the last two
        // bytes of a row are skipped. The division relies on withinCaps having refused a height of
        // 0.
        const std::int64_t rowLength = d.length() / h;
        const std::int64_t needed = d.s.bitsPerComponent == 1 ? (w + 7) / 8 : d.s.bitsPerComponent == 8 ? w : 0;
        if (rowLength < needed || rowLength <= 0)
            return std::nullopt;
        QByteArray pixels(qsizetype(w * h), '\0');
        auto *out = reinterpret_cast<std::uint8_t *>(pixels.data());
        for (std::int64_t y = 0; y < h; ++y) {
            const std::uint8_t *row = data + y * rowLength;
            std::uint8_t *o = out + y * w;
            if (d.s.bitsPerComponent == 1) {
                // One-bit samples are widened to the two extremes, 0 to black and 1 to white.
                for (std::int64_t x = 0; x < w; ++x)
                    o[x] = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
            } else if (d.s.bitsPerComponent == 8) {
                std::copy(row, row + w, o);
            }
        }
        return finish(w, h, BitmapLayout::Gray8, std::move(pixels), BitmapColorTag::Gray);
    }
    // With a mask the data is read as 8-bit grey without row padding.
    if (!withinCaps(w, h, 2) || d.length() < w * h)
        return std::nullopt;
    QByteArray pixels(qsizetype(w * h * 2), '\0');
    auto *out = reinterpret_cast<std::uint8_t *>(pixels.data());
    for (std::int64_t y = 0; y < h; ++y) {
        // Grey and alpha are interleaved, two bytes to a pixel.
        const std::uint8_t *m = d.maskRow(y);
        for (std::int64_t x = 0; x < w; ++x) {
            out[2 * (y * w + x)] = data[y * w + x];
            out[2 * (y * w + x) + 1] = m ? m[x] : 255;
        }
    }
    return finish(w, h, BitmapLayout::GrayAlpha16, std::move(pixels), BitmapColorTag::Gray);
}

// One row of RGB samples as RGBA pixels: 8-bit device RGB copied, any other form converted.
void rgbaRow(const PdfImageDecoding &d, const std::uint8_t *in, const double *components, bool direct, std::uint8_t *o,
             const std::uint8_t *m)
{
    const std::int64_t w = d.s.width;
    // In this mode the caller has not unpacked the row, so `components` holds no samples and must
    // not be read.
    if (direct) {
        // Each byte's component times 255 truncates back to the byte itself.
        for (std::int64_t x = 0; x < w; ++x) {
            o[4 * x] = in[3 * x];
            o[4 * x + 1] = in[3 * x + 1];
            o[4 * x + 2] = in[3 * x + 2];
            o[4 * x + 3] = m ? m[x] : 255;
        }
        return;
    }
    const int n = d.s.space->componentCount();
    for (std::int64_t x = 0; x < w; ++x) {
        rgbaOf(*d.s.space, components + x * n, o + 4 * x);
        // Without a mask the alpha from rgbaOf stands, which may come from a grey space's second
        // component; a given mask replaces it.
        if (d.hasMask)
            o[4 * x + 3] = m ? m[x] : 255;
    }
}

// One row of CMYK samples as CMYK and alpha pixels: 8-bit device CMYK copied, any other converted.
void cmykaRow(const PdfImageDecoding &d, const std::uint8_t *in, const double *components, bool direct, std::uint8_t *o,
              const std::uint8_t *m)
{
    const std::int64_t w = d.s.width;
    const int n = d.s.space->componentCount();
    for (std::int64_t x = 0; x < w; ++x) {
        if (direct)
            std::copy(in + 4 * x, in + 4 * x + 4, o + 5 * x);
        else
            cmykaOf(*d.s.space, components + x * n, o + 5 * x);
        // Overwriting without a mask changes nothing for converted pixels, but the direct copy
        // writes four of the five bytes and relies on this line for its alpha.
        o[5 * x + 4] = m ? m[x] : 255;
    }
}

std::optional<BitmapImageRep> decodeColourImage(const PdfImageDecoding &d, bool cmyk)
{
    const std::int64_t w = d.s.width;
    const std::int64_t h = d.s.height;
    const int n = d.s.space->componentCount();
    const int bpp = cmyk ? 5 : 4;
    const std::int64_t rowBytes = pdfImageRowBytes(w, d.s.bitsPerComponent, n);
    // The order counts: withinCaps proves the height positive before the division by it, and the
    // division bounds rowBytes * h before that product is formed.
    if (n > kPdfMaximumColourants || rowBytes == 0 || !withinCaps(w, h, bpp) || rowBytes > kPdfImageMaxBytes / h
        || d.length() < rowBytes * h)
        return std::nullopt;
    QByteArray pixels(qsizetype(w * h * bpp), '\0');
    auto *out = reinterpret_cast<std::uint8_t *>(pixels.data());
    // One buffer serves each row in turn; it is left unused when samples are copied directly.
    std::vector<double> row(std::size_t(w * n) + 1);
    const ColorSpaceModel model = d.s.space->model();
    // Copying is a shortcut with the same result, since rgbaOf and cmykaOf only scale the
    // components for these models without asking the space for a colour.
    const bool direct = d.s.bitsPerComponent == 8 && model == (cmyk ? ColorSpaceModel::CMYK : ColorSpaceModel::RGB);
    for (std::int64_t y = 0; y < h; ++y) {
        const std::uint8_t *in = d.data() + y * rowBytes;
        if (!direct)
            unpackRow(in, w * n, d.s.bitsPerComponent, row.data());
        std::uint8_t *o = out + y * w * bpp;
        if (cmyk)
            cmykaRow(d, in, row.data(), direct, o, d.maskRow(y));
        else
            rgbaRow(d, in, row.data(), direct, o, d.maskRow(y));
    }
    // CMYK pixels are tagged as device CMYK whatever the working space; that choice affects RGB
    // output alone.
    return finish(w, h, cmyk ? BitmapLayout::CMYKA40 : BitmapLayout::RGBA32, std::move(pixels),
                  cmyk ? BitmapColorTag::DeviceCMYK : d.rgbTag);
}

// The indexed space's entries as RGB: device RGB bytes as they are, any other base (grey, CMYK,
// calibrated, ICC, Lab) each entry's colour as its space shows it.
QByteArray indexedTableAsRGB(const CLVColorSpace &space, const CLVColorSpace &base, int entries)
{
    // An RGB model is not enough for the shortcut: a converted space's entries must pass through
    // the space to show the right colour.
    if (base.model() == ColorSpaceModel::RGB && base.componentCount() == 3 && !dynamic_cast<const PdfConvertedColorSpace *>(&base))
        return space.lookupTable();
    const int n = base.componentCount();
    // The local copy keeps the bytes alive while `raw` points into them.
    const QByteArray lookup = space.lookupTable();
    const auto *raw = reinterpret_cast<const std::uint8_t *>(lookup.constData());
    QByteArray rgbTable(qsizetype(entries) * 3, '\0');
    std::vector<double> components(std::size_t(n), 0.0);
    for (int e = 0; e < entries; ++e) {
        // Entries are packed by the base's component count: with a CMYK base, entry 5 is read from
        // byte 20 and written to byte 15 of the RGB table.
        for (int k = 0; k < n; ++k)
            components[std::size_t(k)] = raw[std::size_t(e) * std::size_t(n) + std::size_t(k)] / 255.0;
        const std::optional<Color> color = base.colorWithComponents(components);
        // An entry without a colour becomes black. The alpha is dropped, because the table holds
        // three bytes an entry.
        const GraphicsColor shown = color ? graphicsColorFromColor(*color) : GraphicsColor{0, 0, 0, 1};
        rgbTable[3 * e] = char(byteOf(255 * shown.red + 0.5));
        rgbTable[3 * e + 1] = char(byteOf(255 * shown.green + 0.5));
        rgbTable[3 * e + 2] = char(byteOf(255 * shown.blue + 0.5));
    }
    return rgbTable;
}

std::optional<BitmapImageRep> decodeIndexedImage(const PdfImageDecoding &d)
{
    const std::int64_t w = d.s.width;
    const std::int64_t h = d.s.height;
    const auto &base = d.s.space->baseSpace();
    const int entries = d.s.space->tableEntryCount();
    if (!base || base->componentCount() < 1 || entries < 1)
        return std::nullopt;
    // Indices of 1, 2 and 4 bits are unpacked like any sample; 8 bits take one byte each.
    const int bits = d.s.bitsPerComponent;
    const std::int64_t rowBytes = pdfImageRowBytes(w, bits, 1);
    if (rowBytes == 0 || !withinCaps(w, h, 4) || d.length() < rowBytes * h)
        return std::nullopt;
    // Colours are converted once per table entry, which leaves a plain look-up for each pixel.
    const QByteArray rgbTable = indexedTableAsRGB(*d.s.space, *base, entries);
    const auto *table = reinterpret_cast<const std::uint8_t *>(rgbTable.constData());
    QByteArray pixels(qsizetype(w * h * 4), '\0');
    auto *out = reinterpret_cast<std::uint8_t *>(pixels.data());
    std::vector<std::uint32_t> indices(static_cast<std::size_t>(w));
    for (std::int64_t y = 0; y < h; ++y) {
        unpackIndices(d.data() + y * rowBytes, w, bits, indices.data());
        std::uint8_t *o = out + y * w * 4;
        const std::uint8_t *m = d.maskRow(y);
        for (std::int64_t x = 0; x < w; ++x) {
            const std::uint32_t index = indices[std::size_t(x)];
            // An index past the table must not be looked up. Its pixel keeps the zero fill and so
            // shows black: index 12 in a table of 10 entries, for example.
            if (index < std::uint32_t(entries)) {
                o[4 * x] = table[3 * index];
                o[4 * x + 1] = table[3 * index + 1];
                o[4 * x + 2] = table[3 * index + 2];
            }
            o[4 * x + 3] = m ? m[x] : 255;
        }
    }
    return finish(w, h, BitmapLayout::RGBA32, std::move(pixels), d.rgbTag);
}

} // namespace

// The mask is borrowed for the call and may be null. None is returned for a missing space, an
// empty size, a root type not listed here, or samples that the chosen decoder refuses.
std::optional<BitmapImageRep> decodePdfImageSamples(const PdfImageSamples &s, const BitmapImageRep *softMask,
                                                    CLVSupportedColorSpace workingColorSpace)
{
    if (!s.space || s.width <= 0 || s.height <= 0)
        return std::nullopt;
    const PdfImageDecoding decoding{s, usableMask(softMask, s.width, s.height), softMask != nullptr,
                                    workingColorSpace == CLVSupportedColorSpace::DisplayP3 ? BitmapColorTag::DisplayP3
                                                                                           : BitmapColorTag::SRGB};
    switch (s.rootType) {
    case PDFColorSpaceRootType::DeviceGray:
        return decodeGrayImage(decoding);
    // A root type not yet known is decoded to RGB; the converters still go by the space's own
    // model.
    case PDFColorSpaceRootType::DeviceRGB:
    case PDFColorSpaceRootType::NotYetKnown:
        return decodeColourImage(decoding, false);
    case PDFColorSpaceRootType::DeviceCMYK:
    // Separation colours become CMYK pixels, converted through their space unless its model allows
    // a direct copy.
    case PDFColorSpaceRootType::Separation:
        return decodeColourImage(decoding, true);
    case PDFColorSpaceRootType::Indexed:
        return decodeIndexedImage(decoding);
    default:
        return std::nullopt;
    }
}

// Maps the samples through a Decode array, a low and high pair for each component, and stores them
// at the same depth. The checks come before the first write, so a refused call leaves the samples
// untouched.
void applyPdfImageDecode(PdfImageSamples &samples, const std::vector<double> &decode)
{
    const int bits = samples.bitsPerComponent;
    if (!samples.space || (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16))
        return;
    // Indexed images have one sample a pixel, and their Decode pair is already in index units, so
    // it is not scaled by the largest sample value.
    const bool indexed = samples.rootType == PDFColorSpaceRootType::Indexed;
    const int n = indexed ? 1 : samples.space->componentCount();
    if (n < 1 || decode.size() < std::size_t(2 * n))
        return;
    const double most = double((1u << bits) - 1);
    std::vector<double> low(static_cast<std::size_t>(n), 0.0);
    std::vector<double> span(static_cast<std::size_t>(n), 0.0);
    bool changes = false;
    for (int c = 0; c < n; ++c) {
        // Both ends are brought to sample units, so a sample maps to low + sample * span. With 8
        // bits and the pair 1, 0 the low end is 255 and the span -1, which turns 200 into 55.
        const double dMin = decode[std::size_t(2 * c)] * (indexed ? 1 : most);
        const double dMax = decode[std::size_t(2 * c + 1)] * (indexed ? 1 : most);
        if (!std::isfinite(dMin) || !std::isfinite(dMax))
            return;
        low[std::size_t(c)] = dMin;
        span[std::size_t(c)] = (dMax - dMin) / most;
        // The default pair, 0 to 1 or 0 to the largest index, maps samples to themselves; the
        // tolerance absorbs rounding, and the pass over the data is skipped.
        changes = changes || std::fabs(dMin) > 1e-9 || std::fabs(dMax - most) > 1e-9;
    }
    if (!changes)
        return;
    const std::int64_t rowBytes = pdfImageRowBytes(samples.width, bits, n);
    if (rowBytes <= 0 || samples.height <= 0 || rowBytes * samples.height > samples.bytes.size())
        return;
    // Asking for writable data detaches a shared QByteArray, so other holders of the same bytes
    // keep the old samples.
    auto *data = reinterpret_cast<unsigned char *>(samples.bytes.data());
    const std::int64_t perRow = samples.width * n;
    for (std::int64_t y = 0; y < samples.height; ++y) {
        unsigned char *row = data + y * rowBytes;
        for (std::int64_t i = 0; i < perRow; ++i) {
            const std::size_t c = std::size_t(i % n);
            // Rounded to the nearest sample and clamped to the depth, so a pair reaching outside
            // the range cannot spill into neighbouring bits.
            const auto remap = [&](double sample) { return std::clamp(std::round(low[c] + sample * span[c]), 0.0, most); };
            if (bits == 16) {
                const unsigned value = (unsigned(row[2 * i]) << 8) | row[2 * i + 1];
                const auto mapped = unsigned(remap(value));
                row[2 * i] = (unsigned char)(mapped >> 8);
                row[2 * i + 1] = (unsigned char)(mapped & 0xff);
            } else if (bits == 8) {
                row[i] = (unsigned char)remap(row[i]);
            } else {
                // Only this sample's bits are replaced. With 2 bits, sample 5 starts at bit 10:
                // byte 1, shift 4, mask 0x30. Its neighbours keep their values, and padding at the
                // row's end is not touched.
                const std::int64_t bit = i * bits;
                unsigned char &byte = row[bit / 8];
                const int shift = 8 - bits - int(bit % 8);
                const unsigned mask = ((1u << bits) - 1) << shift;
                const unsigned value = (byte & mask) >> shift;
                byte = (unsigned char)((byte & ~mask) | ((unsigned(remap(value)) << shift) & mask));
            }
        }
    }
}

} // namespace velloran
