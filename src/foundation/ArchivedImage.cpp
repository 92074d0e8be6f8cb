/*
 * Turns stored picture bytes into a QImage, or reads just their headers to tell a size or charge a
 * budget. Decoding and charging try the same readings in the same order, PNG or JPEG data, then a
 * legacy archive, then other image-file formats, so that both take the bytes for the same thing.
 * The order must be changed in both or in neither. The caller's budget is the state they share,
 * and once it is spent no further reading is tried.
 */
#include "foundation/ArchivedImage.h"

#include "foundation/DrawingReadBudget.h"
#include "foundation/ImageFileDecoders_p.h"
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
    // 72 dots per inch over 0.0254 metres per inch is 2834.6, rounded up because Qt takes whole
    // dots per metre.
    constexpr int kDotsPerMeterAt72 = 2835;
    image.setDotsPerMeterX(kDotsPerMeterAt72);
    image.setDotsPerMeterY(kDotsPerMeterAt72);
    // Qt divides the pixel size by this ratio for the logical size, so any other value would break
    // the match between points and pixels.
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
    // The width is widened before multiplying: 65536 by 65536 is 2^32, which an int product could
    // not hold.
    return qint64(size.width()) * size.height() <= maxPixels && size.width() <= maxSide && size.height() <= maxSide;
}

// What the legacy archive's embedded bitmaps are charged, decoding nothing.
bool chargeLegacyArchiveImage(const QByteArray &bytes, DrawingReadBudget &budget, int maxSide, bool *wasArchive)
{
    std::unique_ptr<NSRUnarchiver> reader = NSRUnarchiver::makeForReadingWithData(bytes);
    *wasArchive = false;
    // The answer true means only that nothing was refused; the caller looks at wasArchive first
    // and goes on to the header.
    if (!reader)
        return true;
    // The last value is false here and true in imageFromArchivedBytes, which wants the picture
    // itself.
    reader->setImageReading({&budget, maxSide, false});
    const NSRValue root = reader->decodeRootObject();
    *wasArchive = !root.isNone() || budget.spent();
    return !budget.spent();
}

} // namespace

std::optional<ImageFileHeader> imageFileHeader(QByteArrayView bytes)
{
    // The buffer works on this copy and the reader on the buffer, so both must outlive the last
    // question put to the reader.
    QByteArray data = bytes.toByteArray();
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    // The format has to be set before the size is asked for, since that question makes the reader
    // choose its handler.
    imagedecode::tellReaderTheFormat(reader, imageFileKindOfData(bytes));
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    return ImageFileHeader{size.width(), size.height(), int(decodedBitsPerPixel(reader))};
}

std::optional<ImageFileHeader> imageFileHeaderOfFile(const QString &path)
{
    QImageReader reader(path);
    // The contents decide, so a picture with the wrong file suffix is still recognised.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return std::nullopt;
    return ImageFileHeader{size.width(), size.height(), int(decodedBitsPerPixel(reader))};
}

QImage decodeImageFileBytes(const QByteArray &bytes, qint64 maxPixels, int maxSide, DrawingReadBudget *budget)
{
    ImageDecodeLimits limits;
    limits.maxPixels = maxPixels;
    limits.maxSide = maxSide;
    limits.budget = budget;
    const ImageFileDecodeResult decoded = decodeImageFile(bytes, limits);
    // The reason for a failure is dropped here; callers see only a null image.
    return decoded.image ? decoded.image->bitmap.toQImage() : QImage();
}

bool isPngImageData(QByteArrayView bytes)
{
    // The signature alone is 8 bytes, so with the minimum of 9 a bare signature does not count as
    // a PNG.
    return bytes.size() >= kArchivedImageMinBytes && bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1A\n", 8));
}

QImage imageFromArchivedBytes(const QByteArray &bytes, DrawingReadBudget *budget, int maxSide)
{
    if (bytes.isEmpty())
        return {};
    if (isPngImageData(bytes) || isJpegImageData(bytes)) {
        QImage image = decodeImageFileBytes(bytes, kArchivedImageMaxPixels, maxSide, budget);
        // A failed decode with budget left falls through to the archive reader and the general
        // decoder; a refusal by the budget is final.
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
        // The archive reader was given maxSide but no pixel limit, so the pixel count is tested
        // here.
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
    // Empty data costs nothing, but a budget spent earlier still answers false.
    if (bytes.isEmpty())
        return !budget.spent();
    // Three outcomes: none when the header gives no size, true when the picture fits or would not
    // be decoded, false when the budget refuses it.
    const auto chargeHeader = [&]() -> std::optional<bool> {
        const std::optional<ImageFileHeader> header = imageFileHeader(bytes);
        if (!header)
            return std::nullopt;
        // A picture beyond the limits is not decoded, so it costs nothing.
        if (!sizeWithinLimits(QSize(int(header->width), int(header->height)), kArchivedImageMaxPixels, maxSide))
            return true;
        return budget.takeImage(std::uint64_t(header->width), std::uint64_t(header->height),
                                std::uint64_t(header->bitsPerPixel));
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
