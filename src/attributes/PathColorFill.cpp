/*
 * Fills paths either with a plain colour or with an image repeated into one cover picture that is
 * drawn through a clip. Both routes use the given context or else the current one, and the pattern
 * route falls back to a plain grey fill when it has no cover.
 */
#include "attributes/PathColorFill.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QBrush>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace velloran {

namespace {

GraphicsContext *pathFillContext(GraphicsContext *context)
{
    return context != nullptr ? context : GraphicsContext::current();
}

void pathFillGraphicsColor(GraphicsContext &context, const BezierPath &path, const GraphicsColor &color)
{
    context.setFillColor(color);
    context.fillPath(path);
}

// The image repeated from its top left to cover width × height pixels; null when it cannot be
// made.
QImage pathFillTiledCover(const QImage &tile, double width, double height)
{
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return {};
    // Rounded up to whole tiles: a width of 40 with a 16 pixel tile gives ceil(2.5) * 16 = 48.
    const double pixelsWide = std::ceil(width / tile.width()) * tile.width();
    const double pixelsHigh = std::ceil(height / tile.height()) * tile.height();
    // Checked while still double, so the casts to int below cannot overflow.
    if (pixelsWide > kPathFillMaximumTileCover || pixelsHigh > kPathFillMaximumTileCover)
        return {};
    QImage cover(static_cast<int>(pixelsWide), static_cast<int>(pixelsHigh),
                 tile.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (cover.isNull())
        return {};
    cover.fill(Qt::transparent);
    QPainter painter(&cover);
    // Source mode copies the tile's pixels with their alpha instead of blending them over the
    // cover.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(cover.rect(), QBrush(tile)); // a texture brush: no pixmap, safe off the main thread
    painter.end();
    return cover;
}

} // namespace

void fillPathWithColor(GraphicsContext *context, const BezierPath &path, const Color &color)
{
    GraphicsContext *target = pathFillContext(context);
    if (target == nullptr)
        return;
    pathFillGraphicsColor(*target, path, graphicsColorFromColor(color));
}

void fillPathWithPatternImage(GraphicsContext *context, const BezierPath &path, const QImage *image,
                              CLVSupportedColorSpace imageSpace)
{
    if (image == nullptr || image->isNull() || image->width() <= 0 || image->height() <= 0)
        return;
    GraphicsContext *target = pathFillContext(context);
    if (target == nullptr)
        return;
    const auto code = static_cast<std::int32_t>(imageSpace);
    const Rect bounds = path.controlPointBounds();
    QImage cover;
    // A code outside this range leaves the cover null, which leads to the grey fill below just as
    // a failed cover does.
    if (code >= static_cast<std::int32_t>(CLVSupportedColorSpace::Gray)
        && code <= static_cast<std::int32_t>(CLVSupportedColorSpace::SRGB))
        cover = pathFillTiledCover(*image, bounds.size.width, bounds.size.height);
    if (cover.isNull()) {
        pathFillGraphicsColor(*target, path, {kPathFillLightGray, kPathFillLightGray, kPathFillLightGray, 1});
        return;
    }
    // The clip and the drawing settings must stay between save and restore, or they would affect
    // whatever the context draws next.
    target->saveGraphicsState();
    target->clipToPath(path);
    target->setImageInterpolation(ImageInterpolation::High);
    target->setShouldAntialias(true);
    // The cover may reach past the bounds, as 48 does for a width of 40; the clip cuts off the
    // excess.
    target->drawImage(cover, Rect(bounds.origin, Size{double(cover.width()), double(cover.height())}));
    target->restoreGraphicsState();
}

} // namespace velloran
