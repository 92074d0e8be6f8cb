/*
 * Turns the bundle's paint-bucket image into a cursor, giving an empty optional as soon as the
 * path or the image fails, and keeps the first success for the main bundle in a local static that
 * later calls copy.
 */
#include "foundation/PlatformCursors.h"

#include "platform/Bundle.h"

#include <QImage>
#include <QPixmap>

namespace velloran {

std::optional<QCursor> makePaintBucketCursor(const Bundle &bundle)
{
    const QString path = bundle.pathForResource(QLatin1String(kPaintBucketCursorImage), QStringLiteral("png"));
    if (path.isEmpty())
        return std::nullopt;
    const QImage image(path);
    if (image.isNull())
        return std::nullopt;
    return QCursor(QPixmap::fromImage(image), kPaintBucketHotSpot, kPaintBucketHotSpot);
}

std::optional<QCursor> paintBucketCursor()
{
    static std::optional<QCursor> cursor;
    if (!cursor)
        cursor = makePaintBucketCursor(Bundle::main());
    return cursor;
}

} // namespace velloran
