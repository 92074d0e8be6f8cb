/*
 * Turns encoded picture bytes into an image graphic of a given width in points. The bytes are
 * decoded, reduced only when the target resolution needs fewer pixels than there are, and the
 * graphic is then scaled from pixels to points. The failure text is set before any work and
 * cleared at the very end, so an early return without a graphic leaves a reason.
 */
#include "api/ApiImageBuilder.h"

#include "attributes/images/ImageDecoding.h"
#include "foundation/ArchivedImage.h"
#include "model/image/CLVImage.h"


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
        // The fill route compares the bare text word for word, so the two strings must change
        // together.
        if (failure)
            *failure = decoded.reason.isEmpty() ? kImageUndecodable : kImageUndecodable + QStringLiteral(": ") + decoded.reason;
        return std::nullopt;
    }
    return image;
}

} // namespace

bool apiDataIsPdf(const QByteArray &data)
{
    // The five bytes must lie wholly in the window: a mark at offset 1019 is found, one at 1020 is
    // not.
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
    // 72 points make an inch: 200 points at 144 dpi need 400 pixels, so a picture 1600 wide gets
    // factor 0.25, and one 300 wide is capped at 1.
    const double needed = targetDPI * width / 72;
    const double factor = std::min(1.0, needed / double(image.width()));
    QByteArray kept = data;
    if (factor < 1 - kApiImageReductionSlack) {
        // Reduced as image graphics resample: a PNG at the target resolution. A picture that
        // cannot be resampled (it would be under 7 pixels on a side, or holds 16-bit RGB) keeps
        // its pixels and bytes.
        const std::shared_ptr<CLVImage> full = CLVImage::imageGraphicWithImage(image, origin, data);
        const std::optional<QByteArray> resampled = full ? full->resampeImage(factor, targetDPI) : std::nullopt;
        std::optional<QImage> smaller = resampled ? imageWithData(*resampled) : std::nullopt;
        if (smaller && !smaller->isNull()) {
            // Pixels and bytes are replaced together, so the graphic and the reported size
            // describe the same picture.
            image = std::move(*smaller);
            kept = *resampled;
        }
    }
    const double height = width * double(image.height()) / double(image.width());
    std::shared_ptr<CLVImage> graphic = CLVImage::imageGraphicWithImage(image, origin, kept);
    if (!graphic)
        return nullptr;
    // Points per pixel: 400 by 300 pixels shown 200 points wide are 150 high, 0.5 on both axes.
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
