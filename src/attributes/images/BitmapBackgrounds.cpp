/*
 * Fills a new bitmap with clear pixels of the colour its edges should blend with. Both
 * loadNoneBackground overloads decide whether a fill applies; the picture one describes its bytes
 * in a NoneBackgroundBitmap and passes that to the other. The fills themselves share fillPixels,
 * which repeats one pixel pattern and does not look at model, depth or alpha.
 */
#include "attributes/images/BitmapBackgrounds.h"

#include "foundation/LocalizedStrings.h"

#include <cstring>

namespace velloran {

namespace {

enum ExportBackgroundCode : std::int32_t { kNoWhiteBackground = 0, kNoBlackBackground = 1 };

constexpr qsizetype kFewestRowBytes = 3;

void fillPixels(const NoneBackgroundBitmap &bitmap, const std::uint8_t *pixel, int pixelBytes)
{
    // The least row length also keeps the row count below from dividing by zero.
    if (!bitmap.bytes || bitmap.bytesPerRow < kFewestRowBytes || bitmap.pixelsWide <= 0)
        return;
    // The division drops a last part row, so the fill stays inside the plane.
    const qsizetype rows = bitmap.bytesPerPlane / bitmap.bytesPerRow;
    // Never past the row: a row too short for its pixels is filled as far as it goes.
    const qsizetype pixels = std::min<qsizetype>(bitmap.pixelsWide, bitmap.bytesPerRow / pixelBytes);
    for (qsizetype y = 0; y < rows; ++y) {
        // Rows are stepped by their full length while only whole pixels are written. A 32-byte row
        // with 4-byte pixels takes 8 at most, even if the bitmap claims 10.
        std::uint8_t *row = bitmap.bytes + y * bitmap.bytesPerRow;
        for (qsizetype x = 0; x < pixels; ++x)
            std::memcpy(row + x * pixelBytes, pixel, std::size_t(pixelBytes));
    }
}

} // namespace

void rgbLoadNoneWhite(const NoneBackgroundBitmap &bitmap)
{
    static constexpr std::uint8_t kClearWhite[4] = {255, 255, 255, 0};
    fillPixels(bitmap, kClearWhite, 4);
}

void grayLoadNoneBlack(const NoneBackgroundBitmap &bitmap)
{
    static constexpr std::uint8_t kClearGrey[2] = {255, 0};
    fillPixels(bitmap, kClearGrey, 2);
}

// Each code goes with one model: 0 with 32-bit RGB, 1 with 16-bit grey. Code 1 on an RGB bitmap
// therefore writes nothing.
void loadNoneBackground(const NoneBackgroundBitmap &bitmap, std::int32_t exportBackground)
{
    if (!bitmap.hasAlpha)
        return;
    if (bitmap.model == BitmapColorModel::RGB && exportBackground == kNoWhiteBackground && bitmap.bitsPerPixel == 32)
        rgbLoadNoneWhite(bitmap);
    else if (bitmap.model == BitmapColorModel::Gray && exportBackground == kNoBlackBackground
             && bitmap.bitsPerPixel == 16)
        grayLoadNoneBlack(bitmap);
}

void loadNoneBackground(QImage &picture, std::int32_t exportBackground)
{
    if (picture.isNull())
        return;
    const QImage::Format format = picture.format();
    const bool grey = format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16;
    NoneBackgroundBitmap bitmap;
    bitmap.hasAlpha = picture.hasAlphaChannel();
    bitmap.model = grey ? BitmapColorModel::Gray : BitmapColorModel::RGB;
    bitmap.bitsPerPixel = picture.depth();
    // Asked only when something is to be written: bits() copies a shared picture.
    if (!bitmap.hasAlpha || bitmap.bitsPerPixel != 32 || exportBackground != kNoWhiteBackground)
        return;
    // Writable access detaches a shared picture, so other copies of it keep their pixels. The row
    // length is read from the picture after that.
    bitmap.bytes = picture.bits();
    bitmap.bytesPerRow = picture.bytesPerLine();
    bitmap.bytesPerPlane = picture.sizeInBytes();
    bitmap.pixelsWide = picture.width();
    loadNoneBackground(bitmap, exportBackground);
}

QString bitmapDescription(const BitmapImageRep &) { return clvLocalizedString(QStringLiteral("NA")); }

QString bitmapDescriptionWithImageWidth(BitmapLayout, unsigned) { return clvLocalizedString(QStringLiteral("NA")); }

} // namespace velloran
