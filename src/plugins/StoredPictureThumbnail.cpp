/*
 * Paints a drawing's stored preview into a square, with the recorded file type choosing the bitmap
 * or the PDF route. Both routes make all their checks before the first painter call, which is how
 * a refusal leaves the target untouched, and both restore the painter's state after drawing.
 */
#include "plugins/StoredPictureThumbnail.h"

#include "foundation/ArchivedImage.h"
#include "platform/PdfImageRep.h"
#include "plugins/CLVQLDrawingRep.h"

#include <QPainter>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kThumbnailFit = 0.95;
constexpr double kSmallestPdfThumbnailScale = 0.05;

bool drawBitmapThumbnail(const QByteArray &data, QPainter &painter, int size)
{
    const QImage image = decodeImageFileBytes(data);
    if (image.isNull() || image.width() < 2 || image.height() < 2)
        return false;
    // The tighter side decides, and small pictures are enlarged. 400 x 200 in a square of 256
    // gives 0.95 x 0.64 = 0.608, so 243.2 x 121.6 placed at (6.4, 67.2).
    const double scale = kThumbnailFit * std::min(double(size) / image.width(), double(size) / image.height());
    const QSizeF drawn(image.width() * scale, image.height() * scale);
    const QRectF target(QPointF((size - drawn.width()) / 2, (size - drawn.height()) / 2), drawn);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
    return true;
}

bool drawPdfThumbnail(const QByteArray &data, QPainter &painter, int size)
{
    const std::shared_ptr<const PdfImageRep> pdf = PdfImageRep::imageRepWithData(data);
    if (!pdf || pdf->pageCount() < 1)
        return false;
    const Rect box = pdf->pageBounds(0);
    if (!(box.size.width > 1) || !(box.size.height > 1))
        return false;
    const double scale = kThumbnailFit * std::min(size / box.size.width, size / box.size.height);
    // A 612 x 792 page at size 32 would need 0.95 x 32 / 792 = 0.038 and is refused; at size 64 it
    // gets 0.077 and is drawn.
    if (!(scale > kSmallestPdfThumbnailScale))
        return false;
    painter.save();
    // These act on page points in reverse order: the page's centre moves to the origin, is scaled,
    // then lands on the square's centre.
    painter.translate(size / 2.0, size / 2.0);
    painter.scale(scale, scale);
    painter.translate(-box.size.width / 2, -box.size.height / 2);
    pdf->drawPage(painter, 0);
    painter.restore();
    return true;
}

} // namespace

bool drawStoredPictureThumbnail(const CLVQLDrawingRep &rep, QPainter &painter, int size)
{
    if (!rep.quicklookData() || rep.quicklookData()->isEmpty() || size < 1)
        return false;
    switch (rep.previewFileType()) {
    case FileTypeCode::TIFF:
    case FileTypeCode::JPEG:
    case FileTypeCode::PNG:
        return drawBitmapThumbnail(*rep.quicklookData(), painter, size);
    case FileTypeCode::PDF:
        return drawPdfThumbnail(*rep.quicklookData(), painter, size);
    default:
        return false;
    }
}

std::optional<QImage> storedPictureThumbnail(const CLVQLDrawingRep &rep, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A size of zero or less also ends here, as it makes a null image.
    if (image.isNull())
        return std::nullopt;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!drawStoredPictureThumbnail(rep, painter, size))
        return std::nullopt;
    // The painter must let go of the image before it is moved into the result.
    painter.end();
    return image;
}

} // namespace velloran
