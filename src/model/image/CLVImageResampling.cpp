// Resampling an image graphic's working bitmap to a new resolution, and installing resampled
// data in place of its picture. Large reductions go through repeated halving, each pass a fixed
// 2:1 kernel over the pass before, and at most one interpolation pass, rather than interpolating
// the whole factor at once; each buffer goes as soon as the next pass has read it.
#include "model/image/CLVImage.h"

#include "attributes/ExportColorProfiles.h"
#include "attributes/images/BitmapDrawnForm.h"
#include "attributes/images/BitmapPngWriter.h"
#include "attributes/images/BitmapResamplingKernels.h"
#include "attributes/images/BitmapTiffWriter.h"
#include "attributes/images/ImageDecoding.h"
#include "foundation/ArchivedImage.h"
#include "foundation/CLVAffineTrans.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <thread>
#include <vector>

namespace velloran {

namespace {

// Halving runs while the factor left is this close to a half or below it: a − 0.5 < 0.08.
constexpr double kHalvingFactorMargin = 0.08;
// A factor left within this of 1 after halving needs no interpolation.
constexpr double kInterpolationMargin = 0.04;
// Sides under this many pixels are not made, nor halved further.
constexpr int kSmallestResampledSide = 7;
// 16-bit RGB and RGBA (and 16-bit CMYK) are not resampled.
constexpr int kFewestUnresampledBitsPerPixel = 48;
constexpr qsizetype kRowAlignment = 8;
// Resampled data this short holds no picture.
constexpr qsizetype kShortestResampledData = 9;

// Large passes are cut into bands of destination rows, one thread each: every destination pixel
// depends on its own window alone (and an interpolated row's position is the pass's running sum
// whichever band makes it), so the bands together write what one pass would.
constexpr qint64 kSmallestBandedPass = qint64(1) << 20;
constexpr int kMostBands = 8;
constexpr int kFewestBandRows = 4;

template <typename Band>
void inBands(int rows, qint64 pixels, const Band &band)
{
    int bands = 1;
    if (pixels >= kSmallestBandedPass)
        bands = std::clamp(int(std::thread::hardware_concurrency()), 1, kMostBands);
    bands = std::max(1, std::min(bands, rows / kFewestBandRows));
    if (bands == 1) {
        band(0, rows);
        return;
    }
    // Nearly equal parts: with at most rows / 4 of them, none is under 4 rows, which the
    // halving needs.
    const auto start = [rows, bands](int i) { return int(qint64(rows) * i / bands); };
    std::vector<std::thread> threads;
    for (int i = 1; i < bands; ++i)
        threads.emplace_back([&band, first = start(i), count = start(i + 1) - start(i)] { band(first, count); });
    band(0, start(1));
    for (std::thread &thread : threads)
        thread.join();
}

bool halvingWanted(double factor) { return factor - 0.5 < kHalvingFactorMargin; }

qsizetype roundedUpRowBytes(qsizetype bytes) { return (bytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment; }

// A pass's buffer: its pixels and row bytes.
struct ResampledBuffer {
    QByteArray bytes;
    int width = 0;
    int height = 0;
    qsizetype bytesPerRow = 0;
};

// A zeroed buffer of the size, or none past the decoding caps or when it cannot be had.
std::optional<ResampledBuffer> resampledBuffer(int width, int height, qsizetype bytesPerRow)
{
    qsizetype count = 0;
    if (qint64(width) * qint64(height) > kArchivedImageMaxPixels || !bitmapByteCountFits(bytesPerRow, height, 1, &count)
        || count > qsizetype(kImageAllocationLimitMegabytes) * 1024 * 1024)
        return std::nullopt;
    ResampledBuffer buffer{QByteArray(), width, height, bytesPerRow};
    try {
        buffer.bytes = QByteArray(count, '\0');
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
    if (buffer.bytes.size() != count)
        return std::nullopt;
    return buffer;
}

std::uint8_t *bufferBytes(ResampledBuffer &buffer) { return reinterpret_cast<std::uint8_t *>(buffer.bytes.data()); }

// The space the result is tagged with, by the source's: grey, CMYK and the named RGB spaces keep
// theirs, any other RGB becomes sRGB.
BitmapColorTag resampledColorTag(const BitmapImageRep &source)
{
    switch (source.colorModel()) {
    case BitmapColorModel::Gray:
        return BitmapColorTag::Gray;
    case BitmapColorModel::CMYK:
        return BitmapColorTag::DeviceCMYK;
    case BitmapColorModel::RGB:
        break;
    }
    switch (source.colorTag()) {
    case BitmapColorTag::GenericRGB:
    case BitmapColorTag::DisplayP3:
    case BitmapColorTag::AdobeRGB1998:
        return source.colorTag();
    default:
        return BitmapColorTag::SRGB;
    }
}

// The profile written with the result, so that it decodes into the same space; sRGB needs none.
QByteArray resampledIccProfile(BitmapColorTag tag)
{
    switch (tag) {
    case BitmapColorTag::GenericRGB:
        return exportIccProfile(ExportProfile::GenericRGB);
    case BitmapColorTag::DisplayP3:
        return exportIccProfile(ExportProfile::DisplayP3);
    case BitmapColorTag::AdobeRGB1998:
        return exportIccProfile(ExportProfile::AdobeRGB);
    case BitmapColorTag::DeviceCMYK:
        return exportIccProfile(ExportProfile::GenericCMYK);
    default:
        return {};
    }
}

} // namespace

std::optional<BitmapImageRep> CLVImage::resampledBitmapImageRep(double factor) const
{
    if (image_.isNull() || !std::isfinite(factor) || !(factor > 0))
        return std::nullopt;
    const std::optional<BitmapImageRep> best = bestBitmapImageRep(imageValue());
    if (!best || best->isNull())
        return std::nullopt;
    const BitmapImageRep &source = *best;
    const int bps = source.bitsPerSample();
    const int bpp = source.bitsPerPixel();
    const int w = source.pixelsWide();
    const int h = source.pixelsHigh();
    const double newWidth = std::trunc(double(w) * factor);
    const double newHeight = std::trunc(double(h) * factor);
    if (newWidth < kSmallestResampledSide || newHeight < kSmallestResampledSide || bpp >= kFewestUnresampledBitsPerPixel
        || newWidth * newHeight > double(kArchivedImageMaxPixels))
        return std::nullopt;
    const int n = bpp / bps;
    const qsizetype pixelBytes = bpp / 8;
    const qsizetype sourceStride = source.bytesPerRow() / w;
    const bool deep = bps == 16;
    const auto halve = deep ? &halveBitmap16 : &halveBitmap8;
    const auto interpolateRows = deep ? &interpolateBitmapRows16 : &interpolateBitmapRows8;
    const auto *sourceBytes = reinterpret_cast<const std::uint8_t *>(source.samples().constData());

    std::optional<ResampledBuffer> result;
    if (!halvingWanted(factor)) {
        const int width = int(newWidth);
        const int height = int(newHeight);
        result = resampledBuffer(width, height, qsizetype(bpp) * width / 8);
        if (!result)
            return std::nullopt;
        std::uint8_t *to = bufferBytes(*result);
        const qsizetype toRowBytes = result->bytesPerRow;
        inBands(height, qint64(width) * height, [&](int first, int count) {
            interpolateRows(sourceBytes, to, w, h, width, height, source.bytesPerRow(), toRowBytes, n, sourceStride,
                            first, count);
        });
    } else {
        const auto halved = [&](const std::uint8_t *from, int fromWidth, int fromHeight, qsizetype fromRowBytes,
                                qsizetype fromStride) -> std::optional<ResampledBuffer> {
            const int width = (fromWidth - 1) / 2;
            const int height = (fromHeight - 1) / 2;
            std::optional<ResampledBuffer> to = resampledBuffer(width, height, roundedUpRowBytes(qsizetype(bpp) * width / 8));
            if (!to)
                return to;
            std::uint8_t *into = bufferBytes(*to);
            const qsizetype intoRowBytes = to->bytesPerRow;
            // A band from destination row y halves the source from row 2y, whose height is the
            // source's less 2y, so that its window ends at the same last row.
            inBands(height, qint64(width) * height, [&](int first, int count) {
                halve(from + qsizetype(2 * first) * fromRowBytes, into + qsizetype(first) * intoRowBytes, fromWidth,
                      fromHeight - 2 * first, width, count, 0, fromRowBytes, intoRowBytes, n, fromStride, {});
            });
            return to;
        };
        result = halved(sourceBytes, w, h, source.bytesPerRow(), sourceStride);
        if (!result)
            return std::nullopt;
        factor *= 2;
        while (halvingWanted(factor) && result->width >= kSmallestResampledSide) {
            std::optional<ResampledBuffer> next =
                halved(bufferBytes(*result), result->width, result->height, result->bytesPerRow, pixelBytes);
            if (!next)
                return std::nullopt;
            result = std::move(next);
            factor *= 2;
        }
        if (std::abs(factor - 1) > kInterpolationMargin && result->width >= kSmallestResampledSide
            && result->height >= kSmallestResampledSide) {
            const int width = int(std::trunc(double(result->width) * factor));
            const int height = int(std::trunc(double(result->height) * factor));
            std::optional<ResampledBuffer> last =
                resampledBuffer(width, height, roundedUpRowBytes(qsizetype(bpp) * width / 8));
            if (!last)
                return std::nullopt;
            const std::uint8_t *from = bufferBytes(*result);
            std::uint8_t *to = bufferBytes(*last);
            const int fromWidth = result->width;
            const int fromHeight = result->height;
            const qsizetype fromRowBytes = result->bytesPerRow;
            const qsizetype toRowBytes = last->bytesPerRow;
            inBands(height, qint64(width) * height, [&](int first, int count) {
                interpolateRows(from, to, fromWidth, fromHeight, width, height, fromRowBytes, toRowBytes, n, pixelBytes,
                                first, count);
            });
            result = std::move(last);
        }
    }

    return BitmapImageRep::make(result->width, result->height, source.layout(), bps, result->bytesPerRow,
                                std::move(result->bytes), resampledColorTag(source));
}

std::optional<QByteArray> CLVImage::resampeImage(double factor, double dotsPerInch) const
{
    const std::optional<BitmapImageRep> resampled = resampledBitmapImageRep(factor);
    if (!resampled)
        return std::nullopt;
    const QByteArray profile = resampledIccProfile(resampled->colorTag());
    if (resampled->colorModel() == BitmapColorModel::CMYK) {
        // PNG holds no CMYK: the inks are kept in a TIFF of the same resolution.
        QByteArray tiff = tiffDataWithBitmapRep(*resampled, profile, resampled->hasAlpha(), dotsPerInch / 72.0);
        if (tiff.isEmpty())
            return std::nullopt;
        return tiff;
    }
    return pngDataWithBitmapRep(*resampled, dotsPerInch, profile);
}

void CLVImage::buildResampledImageWithNewData(const QByteArray &data)
{
    if (data.size() < kShortestResampledData || image_.isNull())
        return;
    if (!bestBitmapImageRep(imageValue()))
        return;
    std::optional<ImageValue> value = initCLVWithData(data);
    const std::optional<BitmapImageRep> bitmap = value ? bestBitmapImageRep(*value) : std::nullopt;
    if (!bitmap || bitmap->pixelsWide() <= 1 || bitmap->pixelsHigh() <= 1)
        return;
    QImage drawn = drawnImageOfBitmap(*bitmap);
    if (drawn.isNull())
        return;
    drawn.setDevicePixelRatio(1);
    const double oldWidth = image_.width();
    const double oldHeight = image_.height();
    const Point origin = hiddenBounds().origin;
    // The new image is its pixels in points; the scaling makes up for the change of pixel count,
    // so that a picture keeps its size and place on the page.
    CLVAffineTrans combined(combinedTransforms());
    combined.append(AffineTransform::translation(-origin.x, -origin.y));
    combined.append(AffineTransform::scaling(oldWidth / bitmap->pixelsWide(), oldHeight / bitmap->pixelsHigh()));
    combined.append(AffineTransform::translation(origin.x, origin.y));
    image_ = std::move(drawn);
    imageValue_ = ImageValue::withBitmap(*bitmap);
    imageData_ = data;
    setGraphicTransform(combined);
    invalidateBounds();
}

} // namespace velloran
