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

#include <cmath>
#include <new>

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

const std::uint8_t *bufferBytes(const ResampledBuffer &buffer)
{
    return reinterpret_cast<const std::uint8_t *>(buffer.bytes.constData());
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

std::optional<QByteArray> CLVImage::resampeImage(double factor, double dotsPerInch) const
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
    const auto interpolate = deep ? &interpolateBitmap16 : &interpolateBitmap8;
    const auto *sourceBytes = reinterpret_cast<const std::uint8_t *>(source.samples().constData());

    std::optional<ResampledBuffer> result;
    if (!halvingWanted(factor)) {
        const int width = int(newWidth);
        const int height = int(newHeight);
        result = resampledBuffer(width, height, qsizetype(bpp) * width / 8);
        if (!result)
            return std::nullopt;
        interpolate(sourceBytes, bufferBytes(*result), w, h, width, height, source.bytesPerRow(), result->bytesPerRow,
                    n, sourceStride);
    } else {
        const auto halved = [&](const std::uint8_t *from, int fromWidth, int fromHeight, qsizetype fromRowBytes,
                                qsizetype fromStride) -> std::optional<ResampledBuffer> {
            const int width = (fromWidth - 1) / 2;
            const int height = (fromHeight - 1) / 2;
            std::optional<ResampledBuffer> to = resampledBuffer(width, height, roundedUpRowBytes(qsizetype(bpp) * width / 8));
            if (to)
                halve(from, bufferBytes(*to), fromWidth, fromHeight, width, height, 0, fromRowBytes, to->bytesPerRow, n,
                      fromStride, {});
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
            interpolate(bufferBytes(*result), bufferBytes(*last), result->width, result->height, width, height,
                        result->bytesPerRow, last->bytesPerRow, n, pixelBytes);
            result = std::move(last);
        }
    }

    const BitmapColorTag tag = resampledColorTag(source);
    const std::optional<BitmapImageRep> resampled = BitmapImageRep::make(
        result->width, result->height, source.layout(), bps, result->bytesPerRow, std::move(result->bytes), tag);
    if (!resampled)
        return std::nullopt;
    const QByteArray profile = resampledIccProfile(tag);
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
