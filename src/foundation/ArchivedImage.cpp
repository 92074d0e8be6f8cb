#include "foundation/ArchivedImage.h"

#include "foundation/NSRUnarchiver.h"

#include <QBuffer>
#include <QImageReader>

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

} // namespace

QImage decodeImageFileBytes(const QByteArray &bytes, qint64 maxPixels, int maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() &&
        (qint64(size.width()) * size.height() > maxPixels || size.width() > maxSide || size.height() > maxSide))
        return {};
    return reader.read();
}

bool isPngImageData(QByteArrayView bytes)
{
    return bytes.size() >= kArchivedImageMinBytes && bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1A\n", 8));
}

QImage imageFromArchivedBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    if (isPngImageData(bytes) || isJpegImageData(bytes)) {
        QImage image = decodeImageFileBytes(bytes);
        if (!image.isNull())
            return image;
    }
    const NSRValue legacy = NSRUnarchiver::unarchiveObjectWithData(bytes);
    if (legacy.isNone())
        return decodeImageFileBytes(bytes);
    if (const NSRUnarchiverCGimage *record = legacy.toImage()) {
        const QImage &image = record->unarchiveCGImageRef();
        if (qint64(image.width()) * image.height() > kArchivedImageMaxPixels)
            return {};
        return archivedImageAtPixelSize(image);
    }
    // Any other archived object is no picture.
    return {};
}

} // namespace velloran
