#include "ui/CursorLoader.h"

#include "platform/Bundle.h"

#include <QImage>
#include <QPixmap>

namespace velloran {

CursorImage cursorImage(CursorKind kind)
{
    switch (kind) {
    case CursorKind::Bounds:
        return {"CLVBoundsCursor", 6};
    case CursorKind::PaintBucket:
        return {"clvPaintBucketCursor", 23};
    case CursorKind::CenterCreate:
        return {"CLVCenterCreateCursor", 6};
    case CursorKind::LineCenterCreate:
        return {"CLVLineCenterCreateCursor", 1};
    case CursorKind::Tab:
        // Named (11.5, 11.5): the centre of pixel (11, 11).
        return {"CLVTabCursor", 11};
    }
    return {"CLVBoundsCursor", 6};
}

std::optional<QCursor> cursorFromImageNamed(const Bundle &bundle, const QString &imageName, QPoint hotSpot)
{
    QString path = bundle.pathForResource(QStringLiteral("cursors/") + imageName, QStringLiteral("png"));
    if (path.isEmpty())
        path = bundle.pathForResource(imageName, QStringLiteral("png"));
    if (path.isEmpty())
        return std::nullopt;
    const QImage picture(path);
    if (picture.isNull())
        return std::nullopt;
    return QCursor(QPixmap::fromImage(picture), hotSpot.x(), hotSpot.y());
}

std::optional<QCursor> CursorLoader::cursor(CursorKind kind)
{
    if (const auto made = cursors_.find(kind); made != cursors_.end())
        return made->second;
    const CursorImage image = cursorImage(kind);
    const std::optional<QCursor> made =
        cursorFromImageNamed(bundle_, QLatin1String(image.imageName), QPoint(image.hotSpot, image.hotSpot));
    if (made)
        cursors_.emplace(kind, *made);
    return made;
}

} // namespace velloran
