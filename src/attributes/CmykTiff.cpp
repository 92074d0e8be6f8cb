#include "attributes/CmykTiff.h"

#include "attributes/CLVPattern.h"
#include "attributes/TiffMemoryStream.h"
#include "attributes/images/BitmapTiffWriter.h"
#include "foundation/DrawingReadBudget.h"

#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace velloran {

namespace {

// The first message libtiff gives for this file, kept for the error; nothing reaches stderr.
int cmykTiffKeepError(TIFF *, void *userData, const char *, const char *format, va_list arguments)
{
    auto *message = static_cast<QString *>(userData);
    if (message->isEmpty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, arguments);
        *message = QString::fromLocal8Bit(text);
    }
    return 1;
}

int cmykTiffIgnoreWarning(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

struct CmykTiffCloser {
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};
using CmykTiffHandle = std::unique_ptr<TIFF, CmykTiffCloser>;

CmykTiffHandle openCmykTiff(TiffMemoryStream &stream, const char *mode, QString &message)
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    if (!options)
        return {};
    TIFFOpenOptionsSetErrorHandlerExtR(options, cmykTiffKeepError, &message);
    TIFFOpenOptionsSetWarningHandlerExtR(options, cmykTiffIgnoreWarning, nullptr);
    // No single allocation beyond what one strip of the largest tile (4096 a side, 5 samples)
    // could need, whatever a hostile file's tags claim.
    constexpr tmsize_t kLargestStrip = tmsize_t(kPatternMaximumTileSide) * kPatternMaximumTileSide * 5;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kLargestStrip + (tmsize_t(1) << 20));
    TIFF *tiff = openTiffMemoryStream(stream, "pattern tile", mode, options);
    TIFFOpenOptionsFree(options);
    return CmykTiffHandle(tiff);
}

bool looksLikeTiff(const QByteArray &data)
{
    return data.size() >= 8 && (data.startsWith("II*\0") || data.startsWith(QByteArrayLiteral("MM\0*")) ||
                                data.startsWith("II+\0") || data.startsWith(QByteArrayLiteral("MM\0+")));
}

CmykTiffError cmykTiffError(const QString &why, const QString &libraryMessage)
{
    return {libraryMessage.isEmpty() ? why : why + QStringLiteral(": ") + libraryMessage};
}

} // namespace

CmykTiffReadResult readCmykTiff(const QByteArray &data, int maxSide, DrawingReadBudget *budget)
{
    if (!looksLikeTiff(data))
        return NotCmykTiff{};
    TiffMemoryStream stream{data, 0, false};
    QString message;
    const CmykTiffHandle tiff = openCmykTiff(stream, "rm", message);
    if (!tiff)
        return NotCmykTiff{}; // Not a TIFF the library can open: the other decoders have their say.
    std::uint16_t photometric = 0;
    if (!TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric) || photometric != PHOTOMETRIC_SEPARATED)
        return NotCmykTiff{};
    std::uint16_t inkSet = INKSET_CMYK;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_INKSET, &inkSet);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t samplesPerPixel = 0;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planar);
    if (inkSet != INKSET_CMYK)
        return cmykTiffError(QStringLiteral("The separated TIFF tile does not hold CMYK inks"), {});
    if (bitsPerSample != 8 || (samplesPerPixel != 4 && samplesPerPixel != 5))
        return cmykTiffError(QStringLiteral("The CMYK TIFF tile is not 8 bits a sample with 4 or 5 samples"), {});
    if (width == 0 || height == 0 || width > std::uint32_t(maxSide) || height > std::uint32_t(maxSide))
        return cmykTiffError(QStringLiteral("The CMYK TIFF tile is empty or too large"), {});
    if (TIFFIsTiled(tiff.get()) || planar != PLANARCONFIG_CONTIG)
        return cmykTiffError(QStringLiteral("Only CMYK TIFF tiles in strips of packed samples are read"), {});
    if (budget && !budget->takeImage(width, height, std::uint64_t(samplesPerPixel) * 8))
        return cmykTiffError(QStringLiteral("The CMYK TIFF tile is larger than the drawing may hold"), {});

    const bool hasAlpha = samplesPerPixel == 5;
    const qsizetype rowBytes = qsizetype(width) * samplesPerPixel;
    QByteArray samples(rowBytes * qsizetype(height), Qt::Uninitialized);
    const tmsize_t scanline = TIFFScanlineSize(tiff.get());
    if (scanline != rowBytes)
        return cmykTiffError(QStringLiteral("The CMYK TIFF tile's rows have an unexpected size"), message);
    for (std::uint32_t row = 0; row < height; ++row) {
        if (TIFFReadScanline(tiff.get(), samples.data() + qsizetype(row) * rowBytes, row, 0) < 0)
            return cmykTiffError(QStringLiteral("The CMYK TIFF tile's pixels do not decode"), message);
    }
    std::optional<CmykBitmap> bitmap = CmykBitmap::fromSamples(int(width), int(height), hasAlpha, std::move(samples));
    if (!bitmap)
        return cmykTiffError(QStringLiteral("The CMYK TIFF tile's pixels do not decode"), message);
    return std::move(*bitmap);
}

std::optional<QByteArray> cmykTiffData(const CmykBitmap &bitmap)
{
    if (bitmap.width() == 0)
        return std::nullopt;
    const std::optional<BitmapImageRep> samples =
        BitmapImageRep::make(bitmap.width(), bitmap.height(), bitmap.hasAlpha() ? BitmapLayout::CMYKA40 : BitmapLayout::CMYK32,
                             8, bitmap.bytesPerRow(), bitmap.samples(), BitmapColorTag::DeviceCMYK);
    if (!samples)
        return std::nullopt;
    // Tiles carry no profile: every drawing holding one would grow by the CMYK profile's tables.
    QByteArray data = tiffDataWithBitmapRep(*samples, QByteArray(), bitmap.hasAlpha(), 1.0);
    if (data.isEmpty())
        return std::nullopt;
    return data;
}

} // namespace velloran
