/*
 * Renders drawings into transparent pictures, encodes them as PNG and collects the results under
 * unique names. Graphics and other drawings share keynoteRenderedImage, which checks the size,
 * sets up the context and runs the caller's drawing function. The collection takes bytes that are
 * already encoded and keeps data and names in step by index.
 */
#include "formats/keynote/KeynoteImages.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/DrawsForScreen.h"
#include "platform/GraphicsContext.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace velloran {

namespace {

// Pictures beyond this side or area are not made.
constexpr double kKeynoteImageMaxSide = 16384;
// 67108864 pixels, as in 8192 x 8192 or 16384 x 4096; two sides at the maximum would exceed it
// fourfold.
constexpr double kKeynoteImageMaxArea = double(1 << 26);
// Graphics drawn as an export draws them.
constexpr int kKeynoteRenderTarget = 10;

} // namespace

QString KeynoteImageCollection::addImage(const QString &base, const QString &tag, QByteArray png)
{
    QString name = base + tag + QStringLiteral(".png");
    // Each candidate is checked against all the names given out, so a suffixed name that an
    // earlier tag already produced is passed over as well.
    for (int n = 2; taken_.contains(name); ++n)
        name = base + tag + QStringLiteral("_%1.png").arg(n);
    taken_.insert(name);
    images_.push_back(std::move(png));
    names_.push_back(name);
    return name;
}

std::optional<QImage> keynoteRenderedImage(const Rect &rect, const std::function<void(GraphicsContext &)> &draw)
{
    // Rounded up so that no partial pixel is cut off: 12.2 points become 13 pixels, and an empty
    // rectangle still gets one.
    const double wide = std::max(1.0, std::ceil(rect.width()));
    const double high = std::max(1.0, std::ceil(rect.height()));
    // These tests must precede the casts to int, which are undefined for values out of range.
    if (!std::isfinite(wide) || !std::isfinite(high) || wide > kKeynoteImageMaxSide || high > kKeynoteImageMaxSide
        || wide * high > kKeynoteImageMaxArea)
        return std::nullopt;
    QImage picture(int(wide), int(high), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return std::nullopt;
    // A new QImage holds uninitialised pixels, so it is cleared before drawing.
    picture.fill(Qt::transparent);
    {
        GraphicsContext context(picture, 1.0);
        if (!context.isDrawing())
            return std::nullopt;
        const GraphicsContextScope scope(context);
        const DrawsForScreenOff outputQuality;
        context.saveGraphicsState();
        // Brings the rectangle's corner to pixel (0, 0), so the drawing function can keep its own
        // coordinates: with a rectangle at (30, 40), the point (35, 40) lands at (5, 0).
        context.translate(-rect.minX(), -rect.minY());
        draw(context);
        context.restoreGraphicsState();
        if (!context.finish())
            return std::nullopt;
    }
    return picture;
}

std::optional<QImage> keynoteGraphicImage(CLVGraphic &graphic, const Rect &rect)
{
    return keynoteRenderedImage(rect, [&](GraphicsContext &) { graphic.drawWithRect(rect, nullptr, kKeynoteRenderTarget); });
}

QImage keynotePlaceholderImage()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(2, 2, 12, 12, Qt::red);
    return image;
}

std::optional<QByteArray> keynotePngData(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, "png");
    // PNG stores colour that is not multiplied by alpha, so half-transparent red held as (128, 0,
    // 0) is written as (255, 0, 0) with alpha 128.
    if (!writer.write(image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32) : image))
        return std::nullopt;
    return bytes;
}

} // namespace velloran
