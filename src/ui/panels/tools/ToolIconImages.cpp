#include "ui/panels/tools/ToolIconImages.h"

#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/KeyedUnarchiver.h"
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
// Nested archived objects are followed this deep looking for image bytes.
constexpr int kArchiveSearchDepth = 6;

QImage imageFromArchiveObject(const KeyedUnarchiver &archive, const PlistValue &object, int depth)
{
    if (depth > kArchiveSearchDepth)
        return {};
    const PlistValue &resolved = archive.resolve(object);
    if (std::optional<QByteArray> bytes = archive.decodeData(resolved)) {
        QImage image;
        if (image.loadFromData(*bytes))
            return image;
    }
    if (std::optional<std::vector<const PlistValue *>> members = archive.decodeArray(resolved)) {
        for (const PlistValue *member : *members) {
            const QImage image = imageFromArchiveObject(archive, *member, depth + 1);
            if (!image.isNull())
                return image;
        }
    }
    if (!resolved.isDictionary())
        return {};
    for (const auto &[key, value] : resolved.toDictionary()) {
        if (key.startsWith(QLatin1Char('$')))
            continue;
        const QImage image = imageFromArchiveObject(archive, value, depth + 1);
        if (!image.isNull())
            return image;
    }
    return {};
}

} // namespace

QImage toolAlternateImage(const QImage &image)
{
    if (image.isNull())
        return {};
    QImage alternate(image.size(), QImage::Format_ARGB32_Premultiplied);
    alternate.setDevicePixelRatio(image.devicePixelRatio());
    alternate.fill(Qt::transparent);
    QPainter painter(&alternate);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(kAlternateImageOpacity);
    const QSizeF whole = image.deviceIndependentSize();
    const QSizeF small = whole * kAlternateImageSize;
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
    QSize size(kIconFallbackSide, kIconFallbackSide);
    const QList<QSize> sizes = icon->availableSizes();
    for (const QSize &available : sizes) {
        if (available.width() * available.height() > 0 && (size == QSize(kIconFallbackSide, kIconFallbackSide) || available.width() > size.width()))
            size = available;
    }
    const QImage plain = icon->pixmap(size).toImage();
    if (plain.isNull() || !std::isfinite(scale) || std::fabs(scale - 1) <= kIconScaleTolerance || scale <= 0)
        return plain;
    const QSize scaled(qMax(1, qRound(plain.width() * scale)), qMax(1, qRound(plain.height() * scale)));
    return plain.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage toolIconFromData(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    QImage image;
    if (image.loadFromData(data))
        return image;
    const std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(data);
    if (!archive)
        return {};
    return imageFromArchiveObject(*archive, archive->topObject(u"root"), 0);
}

std::optional<QString> iconBaseName(const QString &name)
{
    constexpr int kShortestVariantName = 13;
    constexpr int kEarliestEnding = 4;
    if (name.size() <= kShortestVariantName)
        return std::nullopt;
    for (const char *ending : {"Color", "Highlight", "Monochrome"}) {
        const QLatin1String suffix(ending);
        if (!name.endsWith(suffix))
            continue;
        const int at = int(name.size() - suffix.size());
        if (at >= kEarliestEnding)
            return name.left(at - 1);
    }
    return std::nullopt;
}

} // namespace velloran
