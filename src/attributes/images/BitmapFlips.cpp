/*
 * Moves whole pixels of a bitmap into flipped or turned order and wraps the result as an image
 * again. flipWithFlipSpec takes an image's working bitmap, flippedBitmapRep permutes it through
 * buildFlippedPixels and settles its colour tag, and a CMYK result then makes a round trip through
 * TIFF bytes and the decoder. uprightImageOfOrientation chains such flips, the second working on
 * the result of the first. The pixel loops are instantiated for pixel sizes of 1 to 16 bytes and
 * picked from a table, and the PNG writer hands RGB results back as file bytes.
 */
#include "attributes/images/BitmapFlips.h"

#include "attributes/Color.h"
#include "attributes/images/BitmapTiffWriter.h"
#include "attributes/images/ImageDecoding.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// A pixel of N bytes, copied as one value.
template <int N>
struct FlipPixel {
    std::uint8_t bytes[N];
};

// Turns are written a square of the destination at a time, so that the source rows it reads
// stay in the cache while their columns are taken.
constexpr int kTurnTile = 64;

// With N known at compile time, the small copies become plain loads and stores. The destination
// must have room for wide × high × N bytes and must not overlap the source, since pixels are read
// after others have been written.
template <int N>
void flipPixelsOfSize(std::uint8_t *destination, const std::uint8_t *source, int wide, int high,
                      qsizetype sourceBytesPerRow, int spec)
{
    using Pixel = FlipPixel<N>;
    const auto sourceAt = [&](int x, int y) {
        Pixel pixel;
        std::memcpy(&pixel, source + qsizetype(y) * sourceBytesPerRow + qsizetype(x) * N, N);
        return pixel;
    };
    const qsizetype rowBytes = qsizetype(wide) * N;
    switch (spec) {
    case 1:
    case 5:
        for (int y = 0; y < high; ++y) {
            // Both codes mirror across; code 5 also takes the rows from the bottom up, which makes
            // half a turn.
            const int sourceRow = spec == 1 ? y : high - 1 - y;
            std::uint8_t *out = destination + qsizetype(y) * rowBytes;
            for (int x = 0; x < wide; ++x) {
                const Pixel pixel = sourceAt(wide - 1 - x, sourceRow);
                std::memcpy(out + qsizetype(x) * N, &pixel, N);
            }
        }
        return;
    // Rows stay whole here, so each is one copy. Its length is that of the packed row, which
    // leaves the source's padding behind.
    case 2:
        for (int y = 0; y < high; ++y)
            std::memcpy(destination + qsizetype(y) * rowBytes, source + qsizetype(high - 1 - y) * sourceBytesPerRow,
                        size_t(rowBytes));
        return;
    case 3:
    case 4: {
        // The destination is high pixels across and wide rows down.
        const qsizetype outRowBytes = qsizetype(high) * N;
        for (int tileY = 0; tileY < wide; tileY += kTurnTile) {
            // The last tile in either direction is cut off at the edge, so sides that are no
            // multiple of 64 are still covered exactly.
            const int endY = std::min(wide, tileY + kTurnTile);
            for (int tileX = 0; tileX < high; tileX += kTurnTile) {
                const int endX = std::min(high, tileX + kTurnTile);
                for (int y = tileY; y < endY; ++y) {
                    std::uint8_t *out = destination + qsizetype(y) * outRowBytes;
                    for (int x = tileX; x < endX; ++x) {
                        // For a source 3 wide and 2 high the result is 2 wide and 3 high. Its top
                        // left pixel under code 3 is source (0, 1), the bottom left corner; under
                        // code 4 it is source (2, 0), the top right corner.
                        const Pixel pixel = spec == 3 ? sourceAt(y, high - 1 - x) : sourceAt(wide - 1 - y, x);
                        std::memcpy(out + qsizetype(x) * N, &pixel, N);
                    }
                }
            }
        }
        return;
    }
    default:
        return;
    }
}

using FlipFunction = void (*)(std::uint8_t *, const std::uint8_t *, int, int, qsizetype, int);

// Entry i serves pixels of i + 1 bytes, so a lookup subtracts 1 from the pixel size.
template <int... Sizes>
constexpr std::array<FlipFunction, sizeof...(Sizes)> flipFunctions(std::integer_sequence<int, Sizes...>)
{
    return {&flipPixelsOfSize<Sizes + 1>...};
}

// --- PNG -----------------------------------------------------------------------------------------

void pngAppend(png_structp png, png_bytep data, std::size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void pngNoFlush(png_structp) {}

// A refusal is the caller's to report; libpng's handlers would print to the terminal.
[[noreturn]] void pngFail(png_structp png, png_const_charp)
{
    // libpng requires its error handler not to return; the jump lands in the setjmp of
    // pngWriteRows, which then answers false.
    png_longjmp(png, 1);
}

void pngIgnoreWarning(png_structp, png_const_charp) {}

// Every libpng call behind its one setjmp, past no object that needs its destructor run.
bool pngWriteRows(png_structp png, png_infop info, const BitmapImageRep &bitmap, int colorType, png_bytepp rows,
                  QByteArray *out)
{
    // The setjmp has to come before the first call that can fail. The byte array, the row table
    // and both libpng structs belong to the caller, so a jump out of here leaks nothing.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, pngAppend, pngNoFlush);
    png_set_IHDR(png, info, png_uint_32(bitmap.pixelsWide()), png_uint_32(bitmap.pixelsHigh()), bitmap.bitsPerSample(),
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const QByteArray &profile = bitmap.iccProfile();
    if (!profile.isEmpty())
        png_set_iCCP(png, info, "ICC Profile", PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(profile.constData()), png_uint_32(profile.size()));
    png_write_info(png, info);
    // Our 16-bit samples lie in the machine's byte order, least significant byte first; the
    // file's are the other way round.
    if (bitmap.bitsPerSample() == 16 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        png_set_swap(png);
    // The pad byte after blue is dropped on writing: the header declares three channels while the
    // rows hold four. Swap and filler are set after png_write_info, because writing the header
    // sets up the channel state they alter.
    if (bitmap.layout() == BitmapLayout::RGBX32)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace

BitmapColorTag workingRGBTag()
{
    return defaultRGBColorSpace() == CLVSupportedColorSpace::DisplayP3 ? BitmapColorTag::DisplayP3
                                                                       : BitmapColorTag::SRGB;
}

void buildFlippedPixels(std::uint8_t *destination, const std::uint8_t *source, int wide, int high,
                        qsizetype sourceBytesPerRow, int pixelBytes, int spec)
{
    static constexpr auto kFunctions = flipFunctions(std::make_integer_sequence<int, 16>());
    // This check guards the table index as well as the loops: a pixel size of 0 or 17 would fall
    // outside the 16 entries.
    if (!destination || !source || wide <= 0 || high <= 0 || pixelBytes < 1 || pixelBytes > 16 || !isFlipSpec(spec))
        return;
    kFunctions[std::size_t(pixelBytes - 1)](destination, source, wide, high, sourceBytesPerRow, spec);
}

std::optional<BitmapImageRep> flippedBitmapRep(const BitmapImageRep &bitmap, int spec)
{
    if (bitmap.isNull() || !isFlipSpec(spec) || bitmap.colorModel() == BitmapColorModel::Gray)
        return std::nullopt;
    const int wide = bitmap.pixelsWide();
    const int high = bitmap.pixelsHigh();
    const int pixelBytes = bitmap.bytesPerPixel();
    // The product is taken in qsizetype from its first factor, since 40000 × 40000 × 4 bytes would
    // overflow an int. The buffer can start uninitialized because the permutation writes every
    // destination pixel once.
    QByteArray buffer(qsizetype(wide) * high * pixelBytes, Qt::Uninitialized);
    if (buffer.size() != qsizetype(wide) * high * pixelBytes)
        return std::nullopt;
    buildFlippedPixels(reinterpret_cast<std::uint8_t *>(buffer.data()),
                       reinterpret_cast<const std::uint8_t *>(bitmap.samples().constData()), wide, high,
                       bitmap.bytesPerRow(), pixelBytes, spec);
    const bool turns = flipSpecTurns(spec);
    BitmapColorTag tag = bitmap.colorTag();
    QByteArray profile = bitmap.iccProfile();
    if (bitmap.colorModel() == BitmapColorModel::RGB) {
        // A space the source names stays its space (sRGB too: taken for the working space, an
        // sRGB picture would change its colours by being turned); RGB naming none takes the
        // working space.
        switch (bitmap.colorTag()) {
        case BitmapColorTag::GenericRGB:
        case BitmapColorTag::AdobeRGB1998:
        case BitmapColorTag::DisplayP3:
        case BitmapColorTag::SRGB:
            break;
        default:
            // Only the label changes and the samples keep their numbers, so a profile of the
            // former space must go too, or it would contradict the new tag.
            tag = workingRGBTag();
            profile.clear();
            break;
        }
    }
    // The sides are exchanged for a quarter turn, to agree with the row length that the
    // permutation wrote.
    return BitmapImageRep::make(turns ? high : wide, turns ? wide : high, bitmap.layout(), bitmap.bitsPerSample(), 0,
                                std::move(buffer), tag, std::move(profile));
}

ImageValue flipWithFlipSpec(const ImageValue &image, int spec, QByteArray *newData)
{
    if (!isFlipSpec(spec))
        return image;
    const std::optional<BitmapImageRep> source = bestBitmapImageRep(image);
    if (!source)
        return image;
    const std::optional<BitmapImageRep> flipped = flippedBitmapRep(*source, spec);
    if (!flipped)
        return image;
    if (flipped->colorModel() == BitmapColorModel::CMYK) {
        // Device CMYK, written and read back as the file that a CMYK image is.
        const QByteArray tiff = tiffDataWithBitmapRep(*flipped, QByteArray(), flipped->hasAlpha(), 1);
        // If the TIFF cannot be written or decoded, the caller gets the unflipped image back.
        std::optional<ImageValue> decoded = tiff.isEmpty() ? std::nullopt : initCLVWithData(tiff);
        return decoded ? *decoded : image;
    }
    if (newData)
        *newData = pngDataWithBitmapRep(*flipped);
    return ImageValue::withBitmap(*flipped);
}

ImageValue uprightImageOfOrientation(const ImageValue &image, int orientation, QByteArray *newData)
{
    // The flips that stand the stored pixels up, in order: the diagonal mirrors are a quarter
    // turn and a mirror across.
    std::vector<int> specs;
    switch (orientation) {
    case 2: specs = {1}; break;
    case 3: specs = {5}; break;
    // Two steps make a diagonal mirror. Code 3 puts source (y, H − 1 − x) at (x, y), and mirroring
    // that across its width H gives source (y, x), a plain transposition. Orientation 7 starts
    // with code 4 and ends at source (W − 1 − y, H − 1 − x), the other diagonal.
    case 5: specs = {3, 1}; break;
    case 6: specs = {3}; break;
    case 7: specs = {4, 1}; break;
    case 8: specs = {4}; break;
    default: return image;
    }
    ImageValue upright = image;
    // A second step overwrites newData, so the caller is left with the PNG of the last RGB result
    // and not of the halfway one.
    for (const int spec : specs)
        upright = flipWithFlipSpec(upright, spec, newData);
    return upright;
}

QByteArray pngDataWithBitmapRep(const BitmapImageRep &bitmap)
{
    // PNG has no CMYK colour type.
    if (bitmap.isNull() || bitmap.colorModel() == BitmapColorModel::CMYK)
        return {};
    // RGB stands for both three-colour layouts without alpha, padded or not.
    int colorType = PNG_COLOR_TYPE_RGB;
    switch (bitmap.layout()) {
    case BitmapLayout::Gray8: colorType = PNG_COLOR_TYPE_GRAY; break;
    case BitmapLayout::GrayAlpha16: colorType = PNG_COLOR_TYPE_GRAY_ALPHA; break;
    case BitmapLayout::RGBA32: colorType = PNG_COLOR_TYPE_RGB_ALPHA; break;
    default: break;
    }
    std::vector<png_bytep> rows(std::size_t(bitmap.pixelsHigh()));
    // libpng wants pointers to writable rows, but it copies a row into its own buffer before
    // swapping or stripping, so the bitmap's shared samples are not changed.
    for (int y = 0; y < bitmap.pixelsHigh(); ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(bitmap.row(y));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngIgnoreWarning);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    QByteArray out;
    const bool written = info && pngWriteRows(png, info, bitmap, colorType, rows.data(), &out);
    // Runs after success and failure alike, and copes with an info struct that was never made.
    // Bytes appended before a failure are an incomplete file, hence the empty answer below.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return written ? out : QByteArray();
}

} // namespace velloran
