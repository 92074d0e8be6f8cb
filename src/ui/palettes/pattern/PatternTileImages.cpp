#include "ui/palettes/pattern/PatternTileImages.h"

#include "attributes/CmykBitmap.h"
#include "attributes/ImageColorSpace.h"

#include <QColorSpace>
#include <QPainter>

namespace velloran {

bool tileHasTranslucentPixel(const QImage &image)
{
    if (image.isNull() || !image.hasAlphaChannel())
        return false;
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

QImage transparentTileImage(const QImage &image, const QColor &transparent)
{
    if (image.isNull())
        return image;
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent.rgb() & RGB_MASK;
    for (int y = 0; y < pixels.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if ((row[x] & RGB_MASK) == key)
                row[x] = 0;
        }
    }
    return pixels;
}

QImage opaqueTileImage(const QImage &image, const QColor &background)
{
    if (image.isNull())
        return image;
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.setColorSpace(image.colorSpace());
    opaque.fill(background.rgb());
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    painter.end();
    return opaque;
}

QImage resizedTileImage(const QImage &image, QSize size)
{
    if (image.isNull() || size.isEmpty())
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void setTransparentTile(CLVMutablePattern &pattern, const QColor &transparent)
{
    if (const CmykBitmap *cmyk = pattern.cmykTile()) {
        pattern.setImagePattern(cmyk->withDrawnColorTransparent(transparent.rgb()));
        return;
    }
    pattern.setImagePattern(transparentTileImage(pattern.imagePattern().image, transparent));
}

void setOpaqueTile(CLVMutablePattern &pattern, const QColor &background)
{
    if (const CmykBitmap *cmyk = pattern.cmykTile()) {
        const Color under = Color::srgb(background.redF(), background.greenF(), background.blueF());
        pattern.setImagePattern(cmyk->over(cmyk->samplesForColor(under)));
        return;
    }
    pattern.setImagePattern(opaqueTileImage(pattern.imagePattern().image, background));
}

void setResizedTile(CLVMutablePattern &pattern, QSize size)
{
    if (const CmykBitmap *cmyk = pattern.cmykTile()) {
        pattern.setImagePattern(cmyk->scaled(size.width(), size.height()));
        return;
    }
    pattern.setImagePattern(resizedTileImage(pattern.imagePattern().image, size));
}

std::shared_ptr<const CLVPattern> patternMappedToColorSpace(const std::shared_ptr<const CLVPattern> &pattern,
                                                            CLVSupportedColorSpace space)
{
    std::shared_ptr<const CLVPattern> mapped = pattern->mapToColorSpace(space);
    return mapped ? mapped : pattern;
}

std::optional<QByteArray> tileImageFileData(const QImage &image, PatternImageFileType type)
{
    return type == PatternImageFileType::PNG ? pngDataForImage(image) : tiffDataForImage(image);
}

} // namespace velloran
