#include "formats/export/ExportBitmaps.h"

#include "attributes/TiffMemoryStream.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace velloran {

namespace {

// The picture as un-premultiplied RGBA bytes, one row after another.
QImage exportStraightRGBA(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGBA8888);
}

template <typename PerPixel>
ExportSamples exportMapPixels(const QImage &image, int samplesPerPixel, PerPixel perPixel)
{
    const QImage straight = exportStraightRGBA(image);
    ExportSamples samples;
    samples.width = straight.width();
    samples.height = straight.height();
    samples.samplesPerPixel = samplesPerPixel;
    samples.bytes.resize(std::size_t(samples.width) * std::size_t(samples.height) * std::size_t(samplesPerPixel));
    std::uint8_t *out = samples.bytes.data();
    for (int y = 0; y < samples.height; ++y) {
        const std::uint8_t *in = straight.constScanLine(y);
        for (int x = 0; x < samples.width; ++x, in += 4, out += samplesPerPixel)
            perPixel(in, out);
    }
    return samples;
}

} // namespace

ExportSamples rgbSamplesFromImage(const QImage &image, bool withAlpha)
{
    return exportMapPixels(image, withAlpha ? 4 : 3, [withAlpha](const std::uint8_t *in, std::uint8_t *out) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        if (withAlpha)
            out[3] = in[3];
    });
}

ExportSamples cmykAlphaBitmapFromRGBA(const QImage &image, bool withAlpha)
{
    return exportMapPixels(image, withAlpha ? 5 : 4, [withAlpha](const std::uint8_t *in, std::uint8_t *out) {
        const int c = 255 - in[0];
        const int m = 255 - in[1];
        const int y = 255 - in[2];
        const int k = std::min({c, m, y});
        out[0] = std::uint8_t(c - k);
        out[1] = std::uint8_t(m - k);
        out[2] = std::uint8_t(y - k);
        out[3] = std::uint8_t(k);
        if (withAlpha)
            out[4] = in[3];
    });
}

ExportSamples grayAlphaBitmapFromRGBA(const QImage &image, bool withAlpha)
{
    return exportMapPixels(image, withAlpha ? 2 : 1, [withAlpha](const std::uint8_t *in, std::uint8_t *out) {
        out[0] = exportGrayOfRGB(in[0], in[1], in[2]);
        if (withAlpha)
            out[1] = in[3];
    });
}

ExportSamples alphaMaskBitmapFromRGBA(const QImage &image, bool invert)
{
    return exportMapPixels(image, 1, [invert](const std::uint8_t *in, std::uint8_t *out) {
        out[0] = invert ? in[3] : std::uint8_t(255 - in[3]);
    });
}

ExportSamples blackMaskBitmapFromRGBA(const QImage &image)
{
    return exportMapPixels(image, 2, [](const std::uint8_t *in, std::uint8_t *out) {
        out[0] = 0;
        out[1] = in[3];
    });
}

std::optional<QByteArray> tiffDataWithBitmapRep(const ExportSamples &samples, ExportTiffPhotometric photometric,
                                                ExportTiffAlpha alpha, double scale, const QByteArray &iccProfile)
{
    if (samples.width <= 0 || samples.height <= 0 || samples.samplesPerPixel <= 0
        || samples.bytes.size() != std::size_t(samples.width) * std::size_t(samples.height) * std::size_t(samples.samplesPerPixel))
        return std::nullopt;
    TiffMemoryStream buffer;
    buffer.writable = true;
    TIFF *tiff = openTiffMemoryStream(buffer, "export", "w", nullptr);
    if (!tiff)
        return std::nullopt;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(samples.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(samples.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(samples.samplesPerPixel));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, std::uint16_t(8));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    switch (photometric) {
    case ExportTiffPhotometric::Gray:
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        break;
    case ExportTiffPhotometric::RGB:
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        break;
    case ExportTiffPhotometric::CMYK:
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
        TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
        break;
    }
    if (alpha != ExportTiffAlpha::None) {
        const std::uint16_t extra = alpha == ExportTiffAlpha::Associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, std::uint16_t(1), &extra);
    }
    const float dpi = float(72.0 * scale);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, dpi);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, dpi);
    TIFFSetField(tiff, TIFFTAG_SOFTWARE, "Velloran");
    if (!iccProfile.isEmpty())
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, std::uint32_t(iccProfile.size()), iccProfile.constData());
    const std::size_t rowBytes = std::size_t(samples.width) * std::size_t(samples.samplesPerPixel);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, std::uint32_t(-1)));
    std::vector<std::uint8_t> row(rowBytes);
    bool written = true;
    for (int y = 0; y < samples.height && written; ++y) {
        // libtiff may change the row it is given (predictor), so it gets a copy.
        std::memcpy(row.data(), samples.bytes.data() + std::size_t(y) * rowBytes, rowBytes);
        written = TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0) >= 0;
    }
    TIFFClose(tiff);
    if (!written)
        return std::nullopt;
    return buffer.bytes;
}

} // namespace velloran
