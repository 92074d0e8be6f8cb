/*
 * Applies image operations to pattern tiles. The three setters share one path: read the tile as a
 * bitmap, compute a new bitmap from it, and write that back when there is a result, so a refused
 * operation leaves the pattern alone. The remaining functions leave their input unchanged and
 * answer a value.
 */
#include "ui/palettes/pattern/PatternTileImages.h"

#include "attributes/ImageColorSpace.h"
#include "attributes/PatternPixelEditing.h"
#include "attributes/images/ImageTransparentColor.h"

namespace velloran {

bool tileHasTranslucentPixel(const QImage &image)
{
    if (image.isNull() || !image.hasAlphaChannel())
        return false;
    // One known layout lets each pixel be read as a QRgb, whatever format the image came in.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(row[x]) != 255)
                return true;
        }
    }
    return false;
}

void setTransparentTile(CLVMutablePattern &pattern, const std::optional<Color> &transparent)
{
    // The setters differ in the operation between this read and the write.
    const BitmapImageRep tile = patternTileBitmap(pattern);
    if (const std::optional<BitmapImageRep> result = transparentBitmapWithTransparentColor(tile, transparent))
        setPatternTileBitmap(pattern, *result);
}

void setOpaqueTile(CLVMutablePattern &pattern, const std::optional<Color> &background)
{
    const BitmapImageRep tile = patternTileBitmap(pattern);
    if (const std::optional<BitmapImageRep> result = opaqueBitmapWithTransparentColor(tile, background))
        setPatternTileBitmap(pattern, *result);
}

void setResizedTile(CLVMutablePattern &pattern, QSize size)
{
    const BitmapImageRep tile = patternTileBitmap(pattern);
    if (const std::optional<BitmapImageRep> result = resizedBitmapRep(tile, size.width(), size.height()))
        setPatternTileBitmap(pattern, *result);
}

std::shared_ptr<const CLVPattern> patternMappedToColorSpace(const std::shared_ptr<const CLVPattern> &pattern,
                                                            CLVSupportedColorSpace space)
{
    // The pattern must not be null. A failed conversion answers the same shared object, not a
    // copy.
    std::shared_ptr<const CLVPattern> mapped = pattern->mapToColorSpace(space);
    return mapped ? mapped : pattern;
}

std::optional<QByteArray> tileImageFileData(const QImage &image, PatternImageFileType type)
{
    // Any type other than PNG is encoded as TIFF.
    return type == PatternImageFileType::PNG ? pngDataForImage(image) : tiffDataForImage(image);
}

} // namespace velloran
