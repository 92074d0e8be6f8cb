#include "api/ApiImageBuilder.h"

#include "attributes/images/ImageDecoding.h"
#include "foundation/ArchivedImage.h"
#include "model/image/CLVImage.h"

#include <QBuffer>
#include <QImageWriter>

#include <cmath>

namespace velloran {

namespace {

const QString kImageUndecodable = QStringLiteral("Could not decode the supplied image data");

// The picture of the bytes through the one decoder, within its caps; why not when it gives none.
std::optional<QImage> decodeBoundedImage(const QByteArray &data, QString *failure)
{
    const ImageDataDecoding decoded = decodeImageData(data, false);
    const std::optional<BitmapImageRep> bitmap = decoded.image ? bestBitmapImageRep(*decoded.image) : std::nullopt;
    QImage image = bitmap ? bitmap->toQImage() : QImage();
    if (image.isNull() || image.width() < 1 || image.height() < 1) {
        if (failure)
            *failure = decoded.reason.isEmpty() ? kImageUndecodable : kImageUndecodable + QStringLiteral(": ") + decoded.reason;
        return std::nullopt;
    }
    return image;
}

QByteArray encodedImage(const QImage &image, bool asJpeg)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, asJpeg ? "jpeg" : "png");
    if (asJpeg)
        writer.setQuality(90);
    if (!writer.write(image))
        return {};
    return bytes;
}

} // namespace

bool apiDataIsPdf(const QByteArray &data)
{
    return data.left(1024).contains("%PDF-");
}

std::shared_ptr<CLVImage> apiBuildImageGraphicFromData(const QByteArray &data, double displayWidth, Point origin, double targetDPI,
                                                       const QString &name, ApiImageMeta *meta, QString *failure)
{
    if (failure)
        *failure = kImageUndecodable;
    if (data.isEmpty())
        return nullptr;
    std::optional<QImage> decoded = decodeBoundedImage(data, failure);
    if (!decoded)
        return nullptr;
    QImage image = std::move(*decoded);
    const double width = displayWidth > 0 && std::isfinite(displayWidth) ? displayWidth : double(image.width());
    const double needed = targetDPI * width / 72;
    const double factor = std::min(1.0, needed / double(image.width()));
    QByteArray kept = data;
    if (factor < 1 - kApiImageReductionSlack) {
        const int pixelsWide = std::max(1, int(std::lround(image.width() * factor)));
        const int pixelsHigh = std::max(1, int(std::lround(image.height() * factor)));
        image = image.scaled(pixelsWide, pixelsHigh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        kept = encodedImage(image, dataIsJpeg(data));
        if (kept.isEmpty())
            return nullptr;
    }
    const double height = width * double(image.height()) / double(image.width());
    std::shared_ptr<CLVImage> graphic = CLVImage::imageGraphicWithImage(image, origin, kept);
    if (!graphic)
        return nullptr;
    graphic->scaleImage(AffineTransform::scaling(width / double(image.width()), height / double(image.height())), origin);
    graphic->generateAllBounds();
    if (!name.isEmpty())
        graphic->setNameGraphic(name);
    if (meta) {
        meta->pixelsWide = image.width();
        meta->pixelsHigh = image.height();
        meta->dpi = targetDPI;
        meta->bytes = kept.size();
    }
    if (failure)
        failure->clear();
    return graphic;
}

} // namespace velloran
