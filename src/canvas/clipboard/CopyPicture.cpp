/*
 * Draws copied graphics into an off-screen image and encodes that image for other programs.
 * copyPictureOfGraphics checks its input and the memory needed before it makes a context, then
 * takes the image out once drawing has ended. The two encoders work on the finished picture alone
 * and report failure as empty bytes.
 */
#include "canvas/clipboard/CopyPicture.h"

#include "attributes/images/ColorSpaceMapping.h"

#include "model/document/DrawingViewSettings.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicPlatformShadow.h"
#include "platform/GraphicsContext.h"

#include <QBuffer>
#include <QImageWriter>

#include <cmath>

namespace velloran {

namespace {

constexpr double kCopyPointsPerInch = 72;
// The white ground reaches this far past the picture, so that no edge pixel stays transparent.
constexpr double kOpaqueGroundOverlap = 2;

} // namespace

std::optional<QImage> copyPictureOfGraphics(CLVDocument &document, const ClipboardGraphics &graphics, double dpi,
                                            bool opaque)
{
    if (graphics.empty() || !std::isfinite(dpi) || dpi <= 0)
        return std::nullopt;
    const Rect rect = viewSettingsOf(document).visibleBoundsForGraphics(graphics);
    if (rect.isEmpty() || !std::isfinite(rect.width()) || !std::isfinite(rect.height()))
        return std::nullopt;
    const double scale = dpi / kCopyPointsPerInch;
    // Each side is rounded to whole pixels and a pixel counts as 4 bytes. Bounds of 612 by 792
    // points at 144 dpi have scale 2, so 1224 by 1584 pixels, or 7,755,264 bytes. The product
    // stays a double so that huge bounds cannot overflow an integer, and the negated comparison
    // also refuses NaN.
    const double pixels = std::floor(rect.width() * scale + 0.5) * std::floor(rect.height() * scale + 0.5);
    if (!(pixels * 4 <= double(kCopyPictureMaxBytes)))
        return std::nullopt;
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(rect.size, scale);
    if (!context)
        return std::nullopt;
    {
        // drawWithRect is handed no context, so the drawing loop has to stay inside this scope,
        // which closes before the image is taken.
        const GraphicsContextScope scope(*context);
        if (opaque) {
            context->setFillColor(GraphicsColor{1, 1, 1, 1});
            context->fillRect({0, 0, rect.width() + kOpaqueGroundOverlap, rect.height() + kOpaqueGroundOverlap});
        }
        // The ground is filled before this shift because its rectangle starts at the image's own
        // corner. The shift then brings bounds that start at (100, 50) to (0, 0).
        context->translate(-rect.minX(), -rect.minY());
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            graphic->drawWithRect(rect, &CLVColorModification::noColorMod(), kRenderTargetUnzoomed);
    }
    QImage picture = context->takeImage();
    if (picture.isNull())
        return std::nullopt;
    return picture;
}

QByteArray encodedCopyPicture(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        return {};
    return bytes;
}

QByteArray copyPictureTiffData(const QImage &picture, double dpi)
{
    constexpr std::int32_t kCopyTiffColorSpace = 2; // RGBA
    if (picture.isNull() || !(dpi > 0) || !std::isfinite(dpi))
        return {};
    return tiffDataForBitmapInColorSpace(BitmapImageRep::fromQImage(picture), kCopyTiffColorSpace, dpi / kCopyPointsPerInch);
}

} // namespace velloran
