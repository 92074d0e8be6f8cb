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
    }
    return {"CLVBoundsCursor", 6};
}

std::optional<QCursor> CursorLoader::cursor(CursorKind kind)
{
    if (const auto made = cursors_.find(kind); made != cursors_.end())
        return made->second;
    const CursorImage image = cursorImage(kind);
    const QString path = bundle_.pathForResource(QLatin1String(image.imageName), QStringLiteral("png"));
    if (path.isEmpty())
        return std::nullopt;
    const QImage picture(path);
    if (picture.isNull())
        return std::nullopt;
    const QCursor made(QPixmap::fromImage(picture), image.hotSpot, image.hotSpot);
    cursors_.emplace(kind, made);
    return made;
}

} // namespace velloran
