// TIFF output in every colour space of the options' table, and PNG and JPEG (also the TIFF of
// the wide colour spaces) with their colour spaces, alpha layouts and resolution.
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportData.h"
#include "formats/export/ExportBitmaps.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/DrawsForScreen.h"
#include "platform/GraphicsContext.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velloran {

namespace {

constexpr double kExportMetersPerInch = 0.0254;
constexpr char kExportPngType[] = "public.png";
constexpr char kExportJpegType[] = "public.jpeg";
constexpr char kExportTiffType[] = "public.tiff";

QColorSpace exportColorSpaceOfCode(std::int32_t code)
{
    switch (code) {
    case 2:
    case 5:
        return QColorSpace(QColorSpace::DisplayP3);
    case 6:
        return QColorSpace(QColorSpace::AdobeRgb);
    default:
        // Generic RGB and device CMYK draw in sRGB: the picture formats here carry RGB.
        return QColorSpace(QColorSpace::SRgb);
    }
}

// The TIFF profile of the RGB layouts: sRGB stands for the generic RGB space.
QByteArray exportRGBProfile()
{
    return QColorSpace(QColorSpace::SRgb).iccProfile();
}

} // namespace

std::optional<QByteArray> CLVExportData::tiffData() const
{
    return tiffDataWithTiffColorSpace(options_.tiffColorSpace());
}

std::optional<QByteArray> CLVExportData::tiffDataWithTiffColorSpace(std::int32_t colorSpace) const
{
    const double scale = options_.expandFactor();
    const GraphicsColor white{1, 1, 1, 1};
    if (colorSpace >= 10 && colorSpace <= 12)
        return pngDataWithPNGColorSpace(colorSpace - 5, QString::fromLatin1(kExportTiffType), 3, 2);
    // The layouts without alpha draw their background opaque; the others draw it with alpha.
    const bool opaque = colorSpace == 3 || colorSpace == 5;
    const std::optional<QImage> bitmap = bitmapImageRep(white, !opaque, scale, true);
    if (!bitmap)
        return std::nullopt;
    switch (colorSpace) {
    case 0:
    case 2:
        return tiffDataWithBitmapRep(rgbSamplesFromImage(*bitmap, true), ExportTiffPhotometric::RGB,
                                     ExportTiffAlpha::Unassociated, scale, exportRGBProfile());
    case 1:
        return tiffDataWithBitmapRep(rgbSamplesFromImage(*bitmap, false), ExportTiffPhotometric::RGB, ExportTiffAlpha::None,
                                     scale, exportRGBProfile());
    case 3:
        return tiffDataWithBitmapRep(cmykAlphaBitmapFromRGBA(*bitmap, false), ExportTiffPhotometric::CMYK,
                                     ExportTiffAlpha::None, scale, {});
    case 4:
        return tiffDataWithBitmapRep(cmykAlphaBitmapFromRGBA(*bitmap, true), ExportTiffPhotometric::CMYK,
                                     ExportTiffAlpha::Unassociated, scale, {});
    case 5:
        return tiffDataWithBitmapRep(grayAlphaBitmapFromRGBA(*bitmap, false), ExportTiffPhotometric::Gray,
                                     ExportTiffAlpha::None, scale, {});
    case 6:
        return tiffDataWithBitmapRep(grayAlphaBitmapFromRGBA(*bitmap, true), ExportTiffPhotometric::Gray,
                                     ExportTiffAlpha::Unassociated, scale, {});
    case 7:
    case 8:
        return tiffDataWithBitmapRep(alphaMaskBitmapFromRGBA(*bitmap, colorSpace == 8), ExportTiffPhotometric::Gray,
                                     ExportTiffAlpha::None, scale, {});
    case 9:
        return tiffDataWithBitmapRep(blackMaskBitmapFromRGBA(*bitmap), ExportTiffPhotometric::Gray,
                                     ExportTiffAlpha::Unassociated, scale, {});
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> CLVExportData::pngDataWithPNGColorSpace(std::int32_t colorSpace, const QString &type,
                                                                  std::int32_t imageAlpha, std::int32_t bitsPerColor) const
{
    const bool jpeg = type == QLatin1String(kExportJpegType);
    const bool tiff = type == QLatin1String(kExportTiffType);
    if (!jpeg && !tiff && type != QLatin1String(kExportPngType))
        return std::nullopt;
    // Only these alpha layouts exist in 8 and 16 bits; the others give no picture.
    const bool layout = (imageAlpha == 0 || imageAlpha >= 3) && imageAlpha <= 6 && (bitsPerColor == 2 || bitsPerColor == 3);
    if (!layout)
        return std::nullopt;
    const QColorSpace space = exportColorSpaceOfCode(colorSpace);
    if (!space.isValid())
        return std::nullopt;
    const bool hasAlpha = imageAlpha >= 1 && imageAlpha <= 4;
    const double expand = options_.expandFactor();
    std::optional<Contents> contents = exportContents();
    if (!contents || !(expand > 0) || !std::isfinite(expand))
        return std::nullopt;
    Rect bounds = contents->bounds;
    const std::int32_t contentsCode = options_.exportContents();
    if (contentsCode != 2 && !hasAlpha)
        bounds = rectInset(bounds, -1, -1);
    if (!(bounds.width() > 1) || !(bounds.height() > 1) || (contents->graphics.empty() && contentsCode != 2))
        return std::nullopt;

    const std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(bounds.size, expand);
    if (!context)
        return std::nullopt;
    {
        const GraphicsContextScope scope(*context);
        const DrawsForScreenOff outputQuality;
        context->saveGraphicsState();
        context->translate(-bounds.minX(), -bounds.minY());
        context->setShouldAntialias(options_.antialias());
        context->setImageInterpolation(options_.imageInterpolation() == 1 ? ImageInterpolation::None
                                                                          : ImageInterpolation::High);
        drawBackgroundInRect(bounds, GraphicsColor{1, 1, 1, 1}, hasAlpha);
        drawExportGraphics(contents->graphics, expand, 6, 10, true);
        context->restoreGraphicsState();
    }
    QImage image = context->takeImage();
    if (image.isNull())
        return std::nullopt;
    image.setDevicePixelRatio(1);

    const bool sixteen = bitsPerColor == 3 && !jpeg && !tiff;
    if (colorSpace == 2) {
        // One grey sample per pixel: the integer part of 0.3 red + 0.59 green + 0.11 blue.
        const ExportSamples grey = grayAlphaBitmapFromRGBA(image, false);
        QImage gray(grey.width, grey.height, QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height; ++y)
            std::memcpy(gray.scanLine(y), grey.bytes.data() + std::size_t(y) * std::size_t(grey.width), std::size_t(grey.width));
        image = sixteen ? gray.convertToFormat(QImage::Format_Grayscale16) : gray;
    } else if (!hasAlpha || jpeg) {
        image = image.convertToFormat(sixteen ? QImage::Format_RGBX64 : QImage::Format_RGB32);
        image.setColorSpace(space);
    } else {
        image = image.convertToFormat(sixteen ? QImage::Format_RGBA64 : QImage::Format_ARGB32);
        image.setColorSpace(space);
    }
    const int dotsPerMeter = int(std::lround(72.0 * expand / kExportMetersPerInch));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);

    if (tiff) {
        const bool alpha = image.hasAlphaChannel();
        return tiffDataWithBitmapRep(rgbSamplesFromImage(image, alpha), ExportTiffPhotometric::RGB,
                                     alpha ? ExportTiffAlpha::Unassociated : ExportTiffAlpha::None, expand, space.iccProfile());
    }
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, jpeg ? "jpeg" : "png");
    if (jpeg)
        writer.setQuality(int(std::lround(std::clamp(options_.compressionFactor(), 0.0, 1.0) * 100)));
    if (!writer.write(image))
        return std::nullopt;
    return data;
}

} // namespace velloran
