#include "foundation/ArchivedImage.h"

#include "foundation/DrawingReadBudget.h"
#include "foundation/NSRUnarchiver.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace velloran {

namespace {

bool isJpegImageData(QByteArrayView bytes)
{
    return bytes.size() >= kArchivedImageMinBytes && bytes.startsWith(QByteArrayView("\xFF\xD8\xFF", 3));
}

// The image in a size of points equal to its pixels (72 dots per inch).
QImage archivedImageAtPixelSize(QImage image)
{
    if (image.isNull())
        return image;
    constexpr int kDotsPerMeterAt72 = 2835;
    image.setDotsPerMeterX(kDotsPerMeterAt72);
    image.setDotsPerMeterY(kDotsPerMeterAt72);
    image.setDevicePixelRatio(1.0);
    return image;
}

// Bits a pixel of the picture the reader will decode; 32 (the common decoded depth) when its
// header does not say.
std::uint64_t decodedBitsPerPixel(const QImageReader &reader)
{
    const QImage::Format format = reader.imageFormat();
    const int bits = format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
    return bits > 0 ? std::uint64_t(bits) : 32;
}

bool sizeWithinLimits(QSize size, qint64 maxPixels, int maxSide)
{
    return qint64(size.width()) * size.height() <= maxPixels && size.width() <= maxSide && size.height() <= maxSide;
}

// What the legacy archive's embedded bitmaps are charged, decoding nothing.
bool chargeLegacyArchiveImage(const QByteArray &bytes, DrawingReadBudget &budget, int maxSide, bool *wasArchive)
{
    std::unique_ptr<NSRUnarchiver> reader = NSRUnarchiver::makeForReadingWithData(bytes);
    *wasArchive = false;
    if (!reader)
        return true;
    reader->setImageReading({&budget, maxSide, false});
    const NSRValue root = reader->decodeRootObject();
    *wasArchive = !root.isNone() || budget.spent();
    return !budget.spent();
}

} // namespace

bool admitImageDecode(QImageReader &reader, qint64 maxPixels, int maxSide, DrawingReadBudget *budget)
{
    const QSize size = reader.size();
    if (size.isValid()) {
        if (!sizeWithinLimits(size, maxPixels, maxSide))
            return false;
        return !budget || budget->takeImage(std::uint64_t(size.width()), std::uint64_t(size.height()), decodedBitsPerPixel(reader));
    }
    if (!budget)
        return true;
    if (budget->spent())
        return false;
    // The decoder allocates the picture itself; it may not take more than is left.
    constexpr std::uint64_t kBytesPerMegabyte = std::uint64_t(1) << 20;
    const std::uint64_t leftMegabytes = budget->remainingBytes() / kBytesPerMegabyte;
    const int current = reader.allocationLimit();
    const int limit = int(std::min<std::uint64_t>(leftMegabytes, current > 0 ? std::uint64_t(current) : leftMegabytes));
    if (limit <= 0)
        return false;
    reader.setAllocationLimit(limit);
    return true;
}

QImage chargeDecodedImage(QImage image, bool sizeWasKnown, DrawingReadBudget *budget)
{
    if (image.isNull() || sizeWasKnown || !budget)
        return image;
    if (!budget->take(std::uint64_t(image.sizeInBytes())))
        return {};
    return image;
}

QImage decodeImageFileBytes(const QByteArray &bytes, qint64 maxPixels, int maxSide, DrawingReadBudget *budget)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!admitImageDecode(reader, maxPixels, maxSide, budget))
        return {};
    const bool sizeWasKnown = reader.size().isValid();
    QImage image = reader.read();
    if (!image.isNull() && !sizeWithinLimits(image.size(), maxPixels, maxSide))
        return {};
    return chargeDecodedImage(std::move(image), sizeWasKnown, budget);
}

bool isPngImageData(QByteArrayView bytes)
{
    return bytes.size() >= kArchivedImageMinBytes && bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1A\n", 8));
}

QImage imageFromArchivedBytes(const QByteArray &bytes, DrawingReadBudget *budget, int maxSide)
{
    if (bytes.isEmpty())
        return {};
    if (isPngImageData(bytes) || isJpegImageData(bytes)) {
        QImage image = decodeImageFileBytes(bytes, kArchivedImageMaxPixels, maxSide, budget);
        if (!image.isNull() || (budget && budget->spent()))
            return image;
    }
    NSRValue legacy;
    if (std::unique_ptr<NSRUnarchiver> reader = NSRUnarchiver::makeForReadingWithData(bytes)) {
        reader->setImageReading({budget, maxSide, true});
        legacy = reader->decodeRootObject();
    }
    if (budget && budget->spent())
        return {};
    if (legacy.isNone())
        return decodeImageFileBytes(bytes, kArchivedImageMaxPixels, maxSide, budget);
    if (const NSRUnarchiverCGimage *record = legacy.toImage()) {
        const QImage &image = record->unarchiveCGImageRef();
        if (image.isNull() || !sizeWithinLimits(image.size(), kArchivedImageMaxPixels, maxSide))
            return {};
        return archivedImageAtPixelSize(image);
    }
    // Any other archived object is no picture.
    return {};
}

bool chargeArchivedImageBytes(const QByteArray &bytes, DrawingReadBudget &budget, int maxSide)
{
    if (bytes.isEmpty())
        return !budget.spent();
    const auto chargeHeader = [&]() -> std::optional<bool> {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (!size.isValid())
            return std::nullopt;
        // A picture beyond the limits is not decoded, so it costs nothing.
        if (!sizeWithinLimits(size, kArchivedImageMaxPixels, maxSide))
            return true;
        return budget.takeImage(std::uint64_t(size.width()), std::uint64_t(size.height()), decodedBitsPerPixel(reader));
    };
    if (isPngImageData(bytes) || isJpegImageData(bytes)) {
        if (const std::optional<bool> charged = chargeHeader())
            return *charged;
    }
    bool wasArchive = false;
    const bool fits = chargeLegacyArchiveImage(bytes, budget, maxSide, &wasArchive);
    if (wasArchive)
        return fits;
    // Data of a format whose header gives no size is charged once decoded, within the budget.
    return chargeHeader().value_or(!budget.spent());
}

} // namespace velloran
