// Images inside typedstream archives: a named image of the application's resources, or an
// embedded bitmap (TIFF, JPEG or PNG bytes) of an image representation.
#include "foundation/NSRUnarchiver.h"

#include "foundation/ArchivedImage.h"
#include "platform/Bundle.h"

#include "foundation/DrawingReadBudget.h"

#include <QFile>

#include <cstring>

namespace velloran {

namespace {

enum class NSREmbeddedImageKind : std::uint8_t { Other, TIFF, JPEG, PNG };

// The kinds an embedded bitmap may be, by their leading bytes (at least 8 of them).
NSREmbeddedImageKind embeddedImageKind(QByteArrayView bytes)
{
    if (bytes.size() < 8)
        return NSREmbeddedImageKind::Other;
    if (bytes.startsWith(QByteArrayView("\xFF\xD8\xFF", 3)))
        return NSREmbeddedImageKind::JPEG;
    if (bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1A\n", 8)))
        return NSREmbeddedImageKind::PNG;
    if (bytes.startsWith(QByteArrayView("II*\0", 4)) || bytes.startsWith(QByteArrayView("MM\0*", 4)))
        return NSREmbeddedImageKind::TIFF;
    return NSREmbeddedImageKind::Other;
}

// The picture through the image decoder, under the reading's limits, without applying its
// orientation; except that an orientation that puts the first row at the bottom (4) is undone by
// reversing the rows, when `undoFlip`, and *flipped says so. A null picture when it does not decode.
QImage decodeArchivedBitmap(QByteArrayView bytes, const NSRImageReading &reading, bool undoFlip, bool *flipped)
{
    ImageDecodeLimits limits;
    limits.maxSide = reading.maxSide;
    limits.budget = reading.budget;
    ImageFileDecodeResult decoded = decodeImageFile(bytes, limits);
    if (!decoded.image)
        return {};
    BitmapImageRep bitmap = std::move(decoded.image->bitmap);
    const bool bottomUp = undoFlip && decoded.image->orientation == 4;
    if (flipped)
        *flipped = bottomUp;
    if (bottomUp) {
        std::optional<BitmapImageRep> reversed = bitmap.flippedRows();
        if (!reversed)
            return {};
        bitmap = std::move(*reversed);
    }
    return bitmap.toQImage();
}

// Without decoding: the picture the header describes charged to the reading's budget. False when
// it is past the limits or the budget refuses it.
bool chargeArchivedBitmap(QByteArrayView bytes, const NSRImageReading &reading)
{
    const std::optional<ImageFileHeader> header = imageFileHeader(bytes);
    if (!header)
        return !reading.budget || !reading.budget->spent();
    if (header->width * header->height > kArchivedImageMaxPixels || header->width > reading.maxSide ||
        header->height > reading.maxSide)
        return false;
    return !reading.budget || reading.budget->takeImage(std::uint64_t(header->width), std::uint64_t(header->height),
                                                        std::uint64_t(header->bitsPerPixel));
}

constexpr QByteArrayView kNamedImagePrefix("\x08NSStr", 6);
constexpr QByteArrayView kBitmapRepMarker("\x92\x84\x84\x84", 4);
constexpr std::uint64_t kEmbeddedBitmapSkip = 33;
constexpr std::uint64_t kBitmapRepSearchLength = 127;
const QString kJPEGImageType = QStringLiteral("jpeg");
const QString kImageNSString = QStringLiteral("NSString");
const QString kImageNSBitmapImageRep = QStringLiteral("NSBitmapImageRep");
const QString kImageNSImageRep = QStringLiteral("NSImageRep");
const char *const kNamedImageExtensions[] = {"tif", "tiff", "jpg", "png"};

} // namespace

NSRValue NSRUnarchiver::decodeImageObject()
{
    if (nextBytesAre(kNamedImagePrefix, 1))
        return decodeNamedImage();
    return decodeEmbeddedBitmap();
}

// A skipped byte, a string object's class, four skipped bytes and the image's name, looked up
// among the resources with each image extension in turn.
NSRValue NSRUnarchiver::decodeNamedImage()
{
    if (!skipBytes(1) || !expectClassName(kImageNSString) || !skipBytes(4))
        return {};
    const std::optional<QString> name = decodeRawString();
    if (!name)
        return {};
    const Bundle &bundle = resources_ ? *resources_ : Bundle::main();
    for (const char *extension : kNamedImageExtensions) {
        const QString path = bundle.pathForResource(*name, QString::fromLatin1(extension));
        if (path.isEmpty())
            continue;
        QFile file(path);
        if (file.size() > kImageMaximumEncodedBytes || !file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        if (!imageReading_.decode)
            return chargeArchivedBitmap(bytes, imageReading_) ? NSRValue::image(NSRUnarchiverCGimage(QImage())) : NSRValue();
        const QImage image = decodeArchivedBitmap(bytes, imageReading_, true, nullptr);
        if (image.isNull())
            return {};
        return NSRValue::image(NSRUnarchiverCGimage(image));
    }
    return {};
}

// The image's own fields are skipped up to the bitmap representation's class record; then the
// bitmap's length, its element type text and its bytes.
NSRValue NSRUnarchiver::decodeEmbeddedBitmap()
{
    if (!skipBytes(kEmbeddedBitmapSkip) || !decodeCount() || !decodeCount())
        return {};
    const std::uint64_t left = bytesAvailable_ - offset_;
    const std::uint64_t window = std::min(kBitmapRepSearchLength, left);
    std::uint64_t found = window;
    for (std::uint64_t at = 0; at < window; ++at) {
        if (nextBytesAre(kBitmapRepMarker, at)) {
            found = at;
            break;
        }
    }
    if (found == window) {
        errorHappened();
        return {};
    }
    offset_ += found + std::uint64_t(kBitmapRepMarker.size());
    if (!expectClassName(kImageNSBitmapImageRep) || !skipBytes(2) || !expectClassName(kImageNSImageRep) || !skipBytes(4))
        return {};
    const std::optional<std::uint64_t> length = decodeCount();
    if (!length || *length >= bytesAvailable_ - offset_) {
        errorHappened();
        return {};
    }
    // The element type text ("[1234c]") is followed directly by the bytes.
    const std::optional<QString> elementType = decodeRawString(false);
    if (!elementType || elementType->size() <= 2 || !need(*length)) {
        errorHappened();
        return {};
    }
    const QByteArray bytes = QByteArray::fromRawData(data_.constData() + offset_, qsizetype(*length));
    offset_ += *length;
    const NSREmbeddedImageKind kind = embeddedImageKind(bytes);
    if (kind == NSREmbeddedImageKind::Other) {
        errorHappened();
        return {};
    }
    // The bitmap's size is judged from its header before a pixel is decoded: a few bytes of
    // compressed data can stand for a picture of gigabytes.
    if (!imageReading_.decode)
        return chargeArchivedBitmap(bytes, imageReading_) ? NSRValue::image(NSRUnarchiverCGimage(QImage())) : NSRValue();
    bool flipped = false;
    const QImage image = decodeArchivedBitmap(bytes, imageReading_, kind != NSREmbeddedImageKind::PNG, &flipped);
    if (image.isNull())
        return {};
    if (kind == NSREmbeddedImageKind::PNG)
        return NSRValue::image(NSRUnarchiverCGimage(image));
    // A TIFF is kept as JPEG too, unless its rows had to be turned over.
    return NSRValue::image(NSRUnarchiverCGimage(image, flipped ? QString() : kJPEGImageType));
}

} // namespace velloran
