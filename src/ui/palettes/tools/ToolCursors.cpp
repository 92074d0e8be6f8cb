/*
 * Supplies a cursor for a tool from a table of image names, hot spots and standard shapes.
 * cursor() asks imageCursor(), which fills one slot per tool on demand, and falls back to the
 * standard shape when no image cursor could be made. The table follows the order of the ToolCursor
 * enum, so a new tool must be added at the same position in both.
 */
#include "ui/palettes/tools/ToolCursors.h"

#include "model/hosts/CursorKind.h"
#include "ui/CursorLoader.h"

#include <QString>

namespace velloran {

namespace {

// Indexed by ToolCursor. Hot spots are pixel positions in the 32-pixel images; a figure named at
// a half pixel is centred on the pixel below and to the left of it.
constexpr ToolCursorImage kToolCursorImages[kToolCursorCount] = {
    {"CLVHandCursor", {8, 8}, Qt::OpenHandCursor},
    {"CLVBezInsertCursor", {1, 1}, Qt::CrossCursor},
    {"CLVKnifeCursor", {2, 20}, Qt::CrossCursor},
    {"CLVRectLassoCursor", {1, 1}, Qt::CrossCursor},
    {"CLVFreeLassoCursor", {1, 1}, Qt::CrossCursor},
    {"CLVRotateCursor", {6, 15}, Qt::SizeAllCursor},
    {"CLVNodeEditCursor", {7, 3}, Qt::PointingHandCursor},
    {"CLVTopPickCursor", {4, 7}, Qt::PointingHandCursor},
    {"CLVBottomPickCursor", {20, 17}, Qt::PointingHandCursor},
    {"CLVReticleCursor", {11, 11}, Qt::CrossCursor},
    {"CLVCircleCursor", {12, 12}, Qt::CrossCursor},
    {"CLVSquareCursor", {12, 12}, Qt::CrossCursor},
    {"CLVCrossCursor", {11, 11}, Qt::CrossCursor},
    {"CLVInstantAlphaCursor", {8, 8}, Qt::CrossCursor},
    {nullptr, {0, 0}, Qt::CrossCursor}, // the paint bucket: the canvas's own cursor kind
    {"CLVZoomCursor", {9, 9}, Qt::CrossCursor},
    {"CLVZoomInteractiveCursor", {12, 12}, Qt::SizeVerCursor},
};

} // namespace

ToolCursorImage toolCursorImage(ToolCursor cursor)
{
    const int index = int(cursor);
    // The bucket's table row has no name and just keeps the later rows aligned; its image comes
    // from the canvas's cursor kinds. The single hotSpot number serves as both x and y.
    if (cursor == ToolCursor::PaintBucket) {
        const CursorImage bucket = cursorImage(CursorKind::PaintBucket);
        return {bucket.imageName, {bucket.hotSpot, bucket.hotSpot}, Qt::CrossCursor};
    }
    return index >= 0 && index < kToolCursorCount ? kToolCursorImages[index] : ToolCursorImage{nullptr, {}, Qt::ArrowCursor};
}

ToolCursors::ToolCursors(const Bundle &bundle) : bundle_(bundle) {}

std::optional<QCursor> ToolCursors::imageCursor(ToolCursor cursor)
{
    const int index = int(cursor);
    if (index < 0 || index >= kToolCursorCount)
        return std::nullopt;
    // A reference to the slot, so the assignment below is what caches the cursor. RectLasso, for
    // example, uses slot 3.
    std::optional<QCursor> &made = made_[std::size_t(index)];
    // A failed load leaves the slot empty, so the next request tries again; a filled slot is not
    // reloaded.
    if (!made) {
        const ToolCursorImage image = toolCursorImage(cursor);
        if (image.imageName)
            made = cursorFromImageNamed(bundle_, QString::fromLatin1(image.imageName), image.hotSpot);
    }
    return made;
}

QCursor ToolCursors::cursor(ToolCursor cursor)
{
    if (std::optional<QCursor> made = imageCursor(cursor))
        return *made;
    return QCursor(toolCursorImage(cursor).standardShape);
}

} // namespace velloran
