// TIFF output in every colour space of the options' table, and PNG and JPEG (also the TIFF of
// the wide colour spaces) with their colour spaces, alpha layouts and resolution.
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportData.h"

#include "attributes/images/BitmapBackgrounds.h"
#include "attributes/images/BitmapConverters.h"
#include "attributes/images/BitmapTiffWriter.h"
#include "formats/export/ExportBitmaps.h"
#include "attributes/ExportColorProfiles.h"
#include "formats/export/PngEncoder.h"
#include "model/graphic/DrawsForScreen.h"
#include "foundation/ErrorCatalogue.h"
#include "formats/export/ExportPictureLimits.h"
#include "platform/GraphicsContext.h"
#include "platform/TiledPictureDrawing.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace velloran {

namespace {

constexpr double kExportMetersPerInch = 0.0254;
constexpr char kExportPngType[] = "public.png";
constexpr char kExportJpegType[] = "public.jpeg";
constexpr char kExportTiffType[] = "public.tiff";

// The space a supported colour-space code draws in. Grey is made from the sRGB picture; device
// CMYK is the sRGB picture taken through the CMYK space, written as RGB (the picture formats
// here carry no CMYK).
ExportProfile exportProfileOfCode(std::int32_t code)
{
    switch (code) {
    case 2:
        return ExportProfile::GenericGray;
    case 3:
        return ExportProfile::GenericRGB;
    case 4:
        return ExportProfile::GenericCMYK;
    case 5:
        return ExportProfile::DisplayP3;
    case 6:
        return ExportProfile::AdobeRGB;
    default:
        return ExportProfile::SRGB;
    }
}

// One grey sample per pixel of an un-premultiplied picture: the integer part of 0.3 red +
// 0.59 green + 0.11 blue, in 8 or 16 bits.
QImage exportGrayImage(const QImage &picture, bool sixteen)
{
    if (!sixteen) {
        const QImage straight = picture.convertToFormat(QImage::Format_RGBA8888);
        QImage gray(straight.width(), straight.height(), QImage::Format_Grayscale8);
        for (int y = 0; y < straight.height(); ++y) {
            const std::uint8_t *in = straight.constScanLine(y);
            std::uint8_t *out = gray.scanLine(y);
            for (int x = 0; x < straight.width(); ++x, in += 4)
                out[x] = std::uint8_t((30 * int(in[0]) + 59 * int(in[1]) + 11 * int(in[2])) / 100);
        }
        return gray;
    }
    const QImage straight = picture.convertToFormat(QImage::Format_RGBA64);
    QImage gray(straight.width(), straight.height(), QImage::Format_Grayscale16);
    for (int y = 0; y < straight.height(); ++y) {
        const auto *in = reinterpret_cast<const std::uint16_t *>(straight.constScanLine(y));
        auto *out = reinterpret_cast<std::uint16_t *>(gray.scanLine(y));
        for (int x = 0; x < straight.width(); ++x, in += 4)
            out[x] = std::uint16_t((30 * std::uint32_t(in[0]) + 59 * std::uint32_t(in[1]) + 11 * std::uint32_t(in[2])) / 100);
    }
    return gray;
}

// The profile as the picture's colour space, so the PNG and JPEG writers embed it.
QColorSpace exportColorSpaceOfProfile(ExportProfile profile)
{
    // Device CMYK comes back as sRGB.
    const QByteArray &bytes = exportIccProfile(profile == ExportProfile::GenericCMYK ? ExportProfile::SRGB : profile);
    QColorSpace space = QColorSpace::fromIccProfile(bytes);
    return space.isValid() ? space : QColorSpace(QColorSpace::SRgb);
}

// Pictures this large have their memory to themselves, mapped apart from the allocator's: fresh
// anonymous pages read as zero, which is the cleared premultiplied picture already, so it is not
// filled once more before drawing. Huge pages spare the first drawing a page fault for every
// 4 KiB it touches (a 100,000-shape export of 340 MB took 84,000 fewer).
constexpr qsizetype kExportHugePagePictureBytes = qsizetype(64) << 20;

struct ExportPictureMapping {
    void *memory = nullptr;
    std::size_t bytes = 0;
};

void exportUnmapPicture(void *info)
{
    auto *mapping = static_cast<ExportPictureMapping *>(info);
    munmap(mapping->memory, mapping->bytes);
    delete mapping;
}

// A large cleared picture on pages of its own; a null picture when the system gives none.
QImage exportMappedPicture(int width, int height, QImage::Format format)
{
    const qsizetype bytesPerLine = qsizetype(width) * (QImage::toPixelFormat(format).bitsPerPixel() / 8);
    const auto bytes = std::size_t(bytesPerLine) * std::size_t(height);
    void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return {};
    // Only advice: where the system says no, the picture works the same.
    madvise(memory, bytes, MADV_HUGEPAGE);
    auto *mapping = new ExportPictureMapping{memory, bytes};
    QImage picture(static_cast<uchar *>(memory), width, height, bytesPerLine, format, exportUnmapPicture, mapping);
    if (picture.isNull())
        exportUnmapPicture(mapping);
    return picture;
}

// A cleared picture of the size.
QImage exportClearPicture(int width, int height, QImage::Format format)
{
    const qsizetype bytes = qsizetype(width) * qsizetype(height) * (QImage::toPixelFormat(format).bitsPerPixel() / 8);
    if (bytes >= kExportHugePagePictureBytes) {
        if (QImage mapped = exportMappedPicture(width, height, format); !mapped.isNull())
            return mapped;
    }
    QImage picture(width, height, format);
    if (!picture.isNull())
        picture.fill(Qt::transparent);
    return picture;
}

// The profile's name for a file's profile chunk: its own description.
QByteArray exportIccProfileName(const QByteArray &profile)
{
    const QByteArray name = QColorSpace::fromIccProfile(profile).description().toLatin1().left(79).trimmed();
    return name.isEmpty() ? QByteArrayLiteral("ICC profile") : name;
}

// The rendered picture as a PNG file: converted a strip of rows at a time (grey, or
// un-premultiplied in the RGB space) and handed to the encoder, so no second full-size copy of
// the picture is ever made.
std::optional<QByteArray> exportPngOfPicture(const QImage &picture, std::int32_t colorSpace, bool alphaChannel, bool sixteen,
                                             int dotsPerMeter)
{
    const bool gray = colorSpace == 2;
    const ExportProfile profile = exportProfileOfCode(colorSpace);
    PngLayout layout;
    layout.width = picture.width();
    layout.height = picture.height();
    layout.samples = gray ? PngSamples::Gray : (alphaChannel ? PngSamples::RGBA : PngSamples::RGB);
    layout.bitDepth = sixteen ? 16 : 8;
    layout.rowsHaveFiller = !gray && !alphaChannel;
    layout.dotsPerMeter = dotsPerMeter;
    if (!gray) {
        // Device CMYK comes back as sRGB.
        layout.iccProfile = exportIccProfile(profile == ExportProfile::GenericCMYK ? ExportProfile::SRGB : profile);
        layout.iccName = exportIccProfileName(layout.iccProfile);
    }
    const QImage::Format rgbFormat = sixteen ? (alphaChannel ? QImage::Format_RGBA64 : QImage::Format_RGBX64)
                                             : (alphaChannel ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    // Asked for from several threads at once: each strip is a view of the picture, converted.
    const PngStripSource strips = [&](int top, int count) -> QImage {
        const QImage view(picture.constScanLine(top), picture.width(), count, int(picture.bytesPerLine()), picture.format());
        if (gray)
            return exportGrayImage(view, sixteen);
        QImage strip = view.convertToFormat(rgbFormat);
        if (!exportConvertRGBImage(strip, profile))
            return {};
        return strip;
    };
    return pngEncode(layout, strips);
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
    // The RGB layouts stay in the sRGB the drawing is rendered in; the grey layouts and masks
    // are grey gamma 2.2, CMYK the program's device CMYK. The layouts with alpha join the
    // rendering in their space with the RGBA rendering's alpha.
    const auto written = [scale](const std::optional<BitmapImageRep> &written, ExportProfile space,
                                 bool alpha) -> std::optional<QByteArray> {
        if (!written || written->isNull())
            return std::nullopt;
        QByteArray data = tiffDataWithBitmapRep(*written, space, alpha, scale);
        if (data.isEmpty())
            return std::nullopt;
        return data;
    };
    switch (colorSpace) {
    case 0:
    case 2:
        return written(exportRGBABitmap(*bitmap), ExportProfile::SRGB, true);
    case 1:
        return written(exportRGBBitmap(*bitmap), ExportProfile::SRGB, false);
    case 3:
        return written(exportCMYKBitmap(*bitmap), ExportProfile::GenericCMYK, false);
    case 4:
        return written(cmykAlphaBitmapFromRGBA(exportCMYKBitmap(*bitmap), exportRGBABitmap(*bitmap)),
                       ExportProfile::GenericCMYK, true);
    case 5:
        return written(exportGrayBitmap(*bitmap), ExportProfile::GenericGray, false);
    case 6:
        return written(grayAlphaBitmapFromRGBA(exportGrayBitmap(*bitmap), exportRGBABitmap(*bitmap)),
                       ExportProfile::GenericGray, true);
    case 7:
    case 8:
        return written(alphaMaskBitmapFromRGBA(exportRGBABitmap(*bitmap), colorSpace == 8), ExportProfile::GenericGray,
                       false);
    case 9:
        return written(blackMaskBitmapFromRGBA(exportRGBABitmap(*bitmap)), ExportProfile::GenericGray, true);
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> CLVExportData::pngDataWithPNGColorSpace(std::int32_t colorSpace, const QString &type,
                                                                  std::int32_t imageAlpha, std::int32_t bitsPerColor) const
{
    pictureError_ = CLVError();
    const bool jpeg = type == QLatin1String(kExportJpegType);
    const bool tiff = type == QLatin1String(kExportTiffType);
    if (!jpeg && !tiff && type != QLatin1String(kExportPngType))
        return std::nullopt;
    // Only these alpha layouts exist in 8 and 16 bits; the others give no picture.
    const bool layout = (imageAlpha == 0 || imageAlpha >= 3) && imageAlpha <= 6 && (bitsPerColor == 2 || bitsPerColor == 3);
    if (!layout)
        return std::nullopt;
    const ExportProfile profile = exportProfileOfCode(colorSpace);
    if (exportIccProfile(profile).isEmpty())
        return std::nullopt;
    // The background has alpha for the premultiplied layouts; the "skip" layouts draw it opaque
    // and keep a fourth component, which the file carries as an opaque alpha.
    const bool hasAlpha = imageAlpha == 3 || imageAlpha == 4;
    const bool alphaChannel = imageAlpha != 0 && colorSpace != 2 && !jpeg;
    const double expand = options_.expandFactor();
    std::optional<Contents> contents = exportContents();
    if (!contents || !(expand > 0) || !std::isfinite(expand))
        return std::nullopt;
    Rect bounds = contents->bounds;
    if (!contents->wholeArea && !hasAlpha)
        bounds = rectInset(bounds, -1, -1);
    if (contents->graphics.empty() && !contents->wholeArea)
        return std::nullopt;
    const std::optional<Rect> pictureBounds = boundsOfAtLeastOnePixel(bounds, expand);
    if (!pictureBounds)
        return std::nullopt;
    bounds = *pictureBounds;

    // Sixteen bits draw into a picture of 16-bit components, so gradients and soft edges keep
    // their finer steps; JPEG and TIFF here are 8 bits.
    const bool sixteen = bitsPerColor == 3 && !jpeg && !tiff;
    // The picture covers its whole frame.
    const double pixelsWide = wholePixelsOfLength(bounds.width(), expand);
    const double pixelsHigh = wholePixelsOfLength(bounds.height(), expand);
    if (!(pixelsWide >= 1) || !(pixelsHigh >= 1))
        return std::nullopt;
    // Past the largest picture the format holds, the user is told its size and the limits (a
    // drawing of many pages is one picture of them all).
    if (std::optional<CLVError> tooLarge = exportPictureTooLarge(
            pixelsWide, pixelsHigh, jpeg ? ExportPictureFormat::Jpeg : tiff ? ExportPictureFormat::Tiff : ExportPictureFormat::Png)) {
        pictureError_ = *tooLarge;
        return std::nullopt;
    }
    QImage picture = exportClearPicture(int(pixelsWide), int(pixelsHigh),
                                        sixteen ? QImage::Format_RGBA64_Premultiplied : QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return std::nullopt;
    // A transparent background takes the colour its antialiased edges blend with.
    loadNoneBackground(picture, options_.exportBackgroundWithType(options_.exportFileType()));
    // The graphics draw on this thread into a recording, rasterised in bands on every processor,
    // a tile at a time where the picture is too long a side for one painter. Memory that runs out
    // while the graphics draw refuses the picture rather than ending the program; so does a band
    // that ran out of it on its own thread.
    const auto drawGraphics = [&](GraphicsContext &context) {
        context.saveGraphicsState();
        context.translate(-bounds.minX(), -bounds.minY());
        context.setShouldAntialias(options_.antialias());
        context.setImageInterpolation(options_.imageInterpolation() == 1 ? ImageInterpolation::None : ImageInterpolation::High);
        drawBackgroundInRect(bounds, GraphicsColor{1, 1, 1, 1}, hasAlpha);
        drawExportGraphics(contents->graphics, expand, 6, 10, true);
        context.restoreGraphicsState();
        return true;
    };
    bool drawn = false;
    {
        const DrawsForScreenOff outputQuality;
        drawn = drawPictureInTiles(picture, expand, TileRasteriser::Banded, drawGraphics);
    }
    if (!drawn)
        return std::nullopt;

    const int dotsPerMeter = int(std::lround(72.0 * expand / kExportMetersPerInch));
    if (!jpeg && !tiff)
        return exportPngOfPicture(picture, colorSpace, alphaChannel, sixteen, dotsPerMeter);

    QImage image;
    if (colorSpace == 2) {
        image = exportGrayImage(picture, sixteen);
    } else {
        image = picture.convertToFormat(sixteen ? (alphaChannel ? QImage::Format_RGBA64 : QImage::Format_RGBX64)
                                                : (alphaChannel ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888));
        if (!exportConvertRGBImage(image, profile))
            return std::nullopt;
        image.setColorSpace(exportColorSpaceOfProfile(profile));
    }
    if (image.isNull())
        return std::nullopt;
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);

    if (tiff) {
        // The picture is un-premultiplied already: RGBA8888 with alpha, RGBX8888 without.
        QByteArray data = tiffDataWithBitmapRep(BitmapImageRep::fromQImage(image), exportIccProfile(profile), alphaChannel,
                                                expand);
        if (data.isEmpty())
            return std::nullopt;
        return data;
    }
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(int(std::lround(std::clamp(options_.compressionFactor(), 0.0, 1.0) * 100)));
    if (!writer.write(image))
        return std::nullopt;
    return data;
}

} // namespace velloran
