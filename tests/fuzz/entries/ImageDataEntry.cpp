// Bytes through the one image decoder as documents, pastes and requests decode them, with either
// flip flag: an image comes out with its working bitmap within the caps, or none does and a
// reason says why. Every picture that decodes is written as TIFF and decoded again, to the same
// pixel size.
#include "FuzzEntries.h"

#include "attributes/ImageColorSpace.h"
#include "attributes/images/BitmapDrawnForm.h"
#include "attributes/images/ImageDecoding.h"

namespace velloran::fuzz {

namespace {

// Small enough that a sanitized build decodes the largest picture let through quickly.
constexpr int kImageDataFuzzMaxSide = 4096;
constexpr qint64 kImageDataFuzzMaxPixels = qint64(1) << 22;

} // namespace

int fuzzImageData(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ImageDecodeLimits limits;
    limits.maxSide = kImageDataFuzzMaxSide;
    limits.maxPixels = kImageDataFuzzMaxPixels;
    for (bool flip : {false, true}) {
        const ImageDataDecoding decoded = decodeImageData(bytes, flip, limits);
        if (!decoded.image) {
            if (decoded.reason.isEmpty())
                fuzzFailure("no image and no reason", bytes.constData(), size);
            continue;
        }
        const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(*decoded.image);
        if (!bitmap)
            continue; // a PDF page past the renderer's own cap
        if (bitmap->pixelsWide() > kImageDataFuzzMaxSide || bitmap->pixelsHigh() > kImageDataFuzzMaxSide ||
            qint64(bitmap->pixelsWide()) * bitmap->pixelsHigh() > kImageDataFuzzMaxPixels)
            fuzzFailure("a decoded picture beyond its caps", bytes.constData(), size);
        if (bitmap->samples().size() < bitmap->bytesPerRow() * bitmap->pixelsHigh())
            fuzzFailure("a bitmap shorter than its rows", bytes.constData(), size);
        const QImage drawn = drawnImageOfBitmap(*bitmap);
        if (drawn.size() != QSize(bitmap->pixelsWide(), bitmap->pixelsHigh()))
            fuzzFailure("a drawn form of another size", bytes.constData(), size);
        if (flip)
            continue;
        const std::optional<QByteArray> tiff = tiffDataForImage(bitmap->toQImage());
        if (!tiff)
            fuzzFailure("a decoded picture the TIFF writer refuses", bytes.constData(), size);
        const ImageDataDecoding again = decodeImageData(*tiff, false, limits);
        const std::optional<BitmapImageRep> reread = again.image ? bestBitmapImageRep(*again.image) : std::nullopt;
        if (!reread || reread->pixelsWide() != bitmap->pixelsWide() || reread->pixelsHigh() != bitmap->pixelsHigh())
            fuzzFailure("a TIFF written from a decoded picture that does not decode to its size", bytes.constData(), size);
    }
    return 0;
}

} // namespace velloran::fuzz
