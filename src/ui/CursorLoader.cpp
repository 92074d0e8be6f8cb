/*
 * Turns bundled PNG images into Qt cursors, looking up a name and hot spot by kind and then
 * loading the picture. CursorLoader caches what it has made, while the edge-resize cursor has its
 * own owner object, which registers itself in a global pointer for edgeResizeCursor to read.
 */
#include "ui/CursorLoader.h"

#include "platform/Bundle.h"

#include <QImage>
#include <QPixmap>

namespace velloran {

CursorImage cursorImage(CursorKind kind)
{
    // The single number serves as both x and y of the hot spot, so Tab's 11 becomes the point (11,
    // 11).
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
    case CursorKind::Connector:
        return {"CLVConnectorCursor", 1};
    case CursorKind::NSides:
        return {"CLVNSidesCursor", 4};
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
    // Only successes are cached, which is what lets a later call retry a failed image.
    if (made)
        cursors_.emplace(kind, *made);
    return made;
}

namespace {

constexpr char kEdgeResizeCursorImage[] = "CLVEdgeResizeCursor";
const EdgeResizeCursor *gEdgeResizeCursor = nullptr;

// The image's centre, for a hot spot the image names by its size.
std::optional<QCursor> edgeResizeCursorFromBundle(const Bundle &bundle)
{
    // Loaded first with a hot spot of (0, 0) just to learn the size; a 24 by 24 image then gets
    // (12, 12).
    const std::optional<QCursor> probe = cursorFromImageNamed(bundle, QLatin1String(kEdgeResizeCursorImage), QPoint());
    if (!probe)
        return std::nullopt;
    const QSize size = probe->pixmap().size();
    return QCursor(probe->pixmap(), size.width() / 2, size.height() / 2);
}

} // namespace

EdgeResizeCursor::EdgeResizeCursor(const Bundle &bundle) : cursor_(edgeResizeCursorFromBundle(bundle))
{
    // The newest owner takes over the global pointer.
    gEdgeResizeCursor = this;
}

EdgeResizeCursor::~EdgeResizeCursor()
{
    // An older owner going away must not unregister a newer one, hence the comparison.
    if (gEdgeResizeCursor == this)
        gEdgeResizeCursor = nullptr;
}

const QCursor *edgeResizeCursor()
{
    // The pointer leads into the owner's member, so callers must not keep it beyond the owner's
    // lifetime.
    return gEdgeResizeCursor && gEdgeResizeCursor->cursor() ? &*gEdgeResizeCursor->cursor() : nullptr;
}

} // namespace velloran
