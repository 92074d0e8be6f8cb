/*
 * Makes tool icon pictures: a smaller, fainter copy of an image, and a theme icon turned into an
 * image and scaled. Both functions answer a null image when they have nothing to draw from.
 */
#include "ui/panels/tools/ToolIconImages.h"

#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/panels/toolbar/ToolbarImages.h"

#include <QIcon>
#include <QPainter>

#include <cmath>

namespace velloran {

namespace {

constexpr double kAlternateImageSize = 0.85;
constexpr double kAlternateImageOpacity = 0.8;
constexpr double kIconScaleTolerance = 0.05;
constexpr int kIconFallbackSide = 32;

} // namespace

QImage toolAlternateImage(const QImage &image)
{
    if (image.isNull())
        return {};
    QImage alternate(image.size(), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that drawing uses logical units: 64 pixels at ratio 2 are
    // drawn as 32.
    alternate.setDevicePixelRatio(image.devicePixelRatio());
    alternate.fill(Qt::transparent);
    QPainter painter(&alternate);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(kAlternateImageOpacity);
    const QSizeF whole = image.deviceIndependentSize();
    const QSizeF small = whole * kAlternateImageSize;
    // Half the lost size goes to each side: a 32 wide icon shrinks to 27.2 and starts at 2.4.
    const QRectF target(QPointF((whole.width() - small.width()) / 2, (whole.height() - small.height()) / 2), small);
    painter.drawImage(target, image);
    return alternate;
}

QImage themeToolIcon(const UserInterfaceTheme &theme, const QString &name, int toolButtonState, double scale)
{
    if (name.isEmpty())
        return {};
    const std::optional<QIcon> icon = toolbarIconNamed(theme, name, toolButtonState);
    if (!icon || icon->isNull())
        return {};
    // Stands when the icon lists no size with an area.
    QSize size(kIconFallbackSide, kIconFallbackSide);
    const QList<QSize> sizes = icon->availableSizes();
    for (const QSize &available : sizes) {
        if (available.width() * available.height() > 0 && (size == QSize(kIconFallbackSide, kIconFallbackSide) || available.width() > size.width()))
            size = available;
    }
    const QImage plain = icon->pixmap(size).toImage();
    // A scale that is not finite or not positive also gives the unscaled picture.
    if (plain.isNull() || !std::isfinite(scale) || std::fabs(scale - 1) <= kIconScaleTolerance || scale <= 0)
        return plain;
    // At least one pixel a side: 32 at scale 1.5 gives 48, at 0.01 gives 1.
    const QSize scaled(qMax(1, qRound(plain.width() * scale)), qMax(1, qRound(plain.height() * scale)));
    return plain.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace velloran
