#include "attributes/CmykTiff.h"

#include "attributes/CLVPattern.h"
#include "attributes/TiffMemoryStream.h"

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
    // could need.
    constexpr tmsize_t kLargestStrip = tmsize_t(kPatternMaximumTileSide) * kPatternMaximumTileSide * 5;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kLargestStrip + (tmsize_t(1) << 20));
    TIFF *tiff = openTiffMemoryStream(stream, "pattern tile", mode, options);
    TIFFOpenOptionsFree(options);
    return CmykTiffHandle(tiff);
}

} // namespace

std::optional<QByteArray> cmykTiffData(const CmykBitmap &bitmap)
{
    if (bitmap.width() == 0)
        return std::nullopt;
    TiffMemoryStream stream;
    stream.writable = true;
    QString message;
    {
        const CmykTiffHandle tiff = openCmykTiff(stream, "w", message);
        if (!tiff)
            return std::nullopt;
        TIFF *t = tiff.get();
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(bitmap.width()));
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(bitmap.height()));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(bitmap.samplesPerPixel()));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(8));
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
        TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, 72.0f);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, 72.0f);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
        if (bitmap.hasAlpha()) {
            const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(t, TIFFTAG_EXTRASAMPLES, std::uint16_t(1), extra);
        }
        QByteArray row(bitmap.bytesPerRow(), Qt::Uninitialized);
        for (int y = 0; y < bitmap.height(); ++y) {
            std::memcpy(row.data(), bitmap.samples().constData() + qsizetype(y) * bitmap.bytesPerRow(),
                        std::size_t(row.size()));
            if (TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0) < 0)
                return std::nullopt;
        }
        if (!TIFFWriteDirectory(t))
            return std::nullopt;
    }
    return stream.bytes;
}

} // namespace velloran
