/*
 * Encodes a bitmap with libpng into a QByteArray in memory. pngDataWithBitmapRep checks the input,
 * builds the row pointers and owns the libpng structs, while writePng makes the calls that can
 * fail and jump. libpng hands its output to appendToBytes piece by piece. pngDataWithImage
 * converts a QImage and takes the same path.
 */
#include "attributes/images/BitmapPngWriter.h"

#include <QColorSpace>
#include <QtEndian>

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <vector>

namespace velloran {

namespace {

// A PNG stores pixels per metre: 300 dpi gives 300 / 0.0254 = 11811.02, written as 11811.
constexpr double kMetresPerInch = 0.0254;

void appendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *bytes = static_cast<QByteArray *>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

// Passed in place of null, for which libpng would install its own flush, treating the byte array
// as a FILE.
void flushNothing(png_structp) {}

int pngColorType(BitmapLayout layout)
{
    switch (layout) {
    case BitmapLayout::Gray8:
        return PNG_COLOR_TYPE_GRAY;
    case BitmapLayout::GrayAlpha16:
        return PNG_COLOR_TYPE_GRAY_ALPHA;
    case BitmapLayout::RGB24:
    case BitmapLayout::RGBX32:
        return PNG_COLOR_TYPE_RGB;
    case BitmapLayout::RGBA32:
        return PNG_COLOR_TYPE_RGB_ALPHA;
    default:
        return -1;
    }
}

// Every libpng call sits behind this one setjmp; nothing here owns anything that a jump would
// leak, the rows belonging to the caller.
bool writePng(png_structp png, png_infop info, const BitmapImageRep &bitmap, int colorType, double dotsPerInch,
              const QByteArray &iccProfile, std::vector<png_bytep> &rows, QByteArray &out)
{
    // With no error handler installed, a libpng error jumps back here and setjmp returns nonzero.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, &appendToBytes, &flushNothing);
    png_set_IHDR(png, info, png_uint_32(bitmap.pixelsWide()), png_uint_32(bitmap.pixelsHigh()), bitmap.bitsPerSample(),
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const auto dotsPerMeter = png_uint_32(std::lround(dotsPerInch / kMetresPerInch));
    png_set_pHYs(png, info, dotsPerMeter, dotsPerMeter, PNG_RESOLUTION_METER);
    if (!iccProfile.isEmpty())
        png_set_iCCP(png, info, "ICC Profile", PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(iccProfile.constData()), png_uint_32(iccProfile.size()));
    png_write_info(png, info);
    // The write transforms are set after the header chunks and before the rows. The filler drops
    // the fourth sample of each pixel, since the header announced plain RGB.
    if (bitmap.layout() == BitmapLayout::RGBX32)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    // PNG stores 16-bit samples high byte first.
    if (bitmap.bitsPerSample() == 16 && QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        png_set_swap(png);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    return true;
}

} // namespace

std::optional<QByteArray> pngDataWithBitmapRep(const BitmapImageRep &bitmap, double dotsPerInch,
                                               const QByteArray &iccProfile)
{
    if (bitmap.isNull() || !std::isfinite(dotsPerInch) || !(dotsPerInch > 0))
        return std::nullopt;
    const int colorType = pngColorType(bitmap.layout());
    if (colorType < 0)
        return std::nullopt;
    // Pointers into the bitmap itself, so padded rows need no copy; libpng only reads them when
    // writing.
    std::vector<png_bytep> rows(std::size_t(bitmap.pixelsHigh()));
    for (int y = 0; y < bitmap.pixelsHigh(); ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(bitmap.row(y));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    QByteArray out;
    const bool written = info && writePng(png, info, bitmap, colorType, dotsPerInch, iccProfile, rows, out);
    // Runs after success and failure alike, and also when only the first struct was created.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!written)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> pngDataWithImage(const QImage &image)
{
    const QByteArray profile = image.colorSpace().isValid() ? image.colorSpace().iccProfile() : QByteArray();
    // 2835 dots per metre become 72.009 dpi, which writePng turns back into 2835.
    const double dotsPerInch = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 72.0;
    return pngDataWithBitmapRep(BitmapImageRep::fromQImage(image), dotsPerInch, profile);
}

} // namespace velloran
