/*
 * Loads the main tools palette's cursors from PNG resources and caches those that succeed. Both
 * public functions read the same record per cursor, so the image, its hot spot and its fallback
 * shape stay together. QPixmap needs the application object, so toolPanelCursor must be called
 * after that exists.
 */
#include "ui/palettes/tools/ToolPanelCursors.h"

#include "platform/Bundle.h"

#include <QPixmap>

#include <map>

namespace velloran {

namespace {

struct ToolPanelCursorImage {
    const char *imageName;
    int hotX;
    int hotY;
    Qt::CursorShape fallback;
};

const ToolPanelCursorImage &toolPanelCursorImage(ToolPanelCursor which)
{
    static const ToolPanelCursorImage hand{"CLVHandCursor", 8, 8, Qt::OpenHandCursor};
    static const ToolPanelCursorImage insert{"CLVBezInsertCursor", 1, 1, Qt::CrossCursor};
    static const ToolPanelCursorImage knife{"CLVKnifeCursor", 2, 20, Qt::CrossCursor};
    switch (which) {
    case ToolPanelCursor::Hand:
        return hand;
    case ToolPanelCursor::BezInsert:
        return insert;
    // Knife leaves the switch for the return below, which also gives every path a result.
    case ToolPanelCursor::Knife:
        break;
    }
    return knife;
}

} // namespace

std::optional<QCursor> toolPanelCursor(ToolPanelCursor which)
{
    // Holds successful loads alone: both failure returns below come before emplace, so a missing
    // or unreadable image is looked for again.
    static std::map<ToolPanelCursor, QCursor> made;
    if (const auto found = made.find(which); found != made.end())
        return found->second;
    const ToolPanelCursorImage &image = toolPanelCursorImage(which);
    const QString path = Bundle::main().pathForResource(QStringLiteral("cursors/") + QLatin1String(image.imageName),
                                                        QStringLiteral("png"));
    if (path.isEmpty())
        return std::nullopt;
    const QPixmap pixmap(path);
    if (pixmap.isNull())
        return std::nullopt;
    const QCursor cursor(pixmap, image.hotX, image.hotY);
    made.emplace(which, cursor);
    return cursor;
}

// Needs no image and does not touch the cache, so it can answer at any time.
Qt::CursorShape toolPanelCursorFallback(ToolPanelCursor which)
{
    return toolPanelCursorImage(which).fallback;
}

} // namespace velloran
