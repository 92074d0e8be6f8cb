// The canvas cursors of the tool palettes' tools, made from the cursor images by name
// (resources/cursors/, CursorLoader.h) with their hot spots. Each is made once and kept by its
// owner; an image that is missing is tried again on the next request, and until it is there the
// cursor is Qt's nearest standard shape.
//
// A cursor holds a pixmap, so a set of cursors belongs to an owner that lives no longer than the
// application object (the shared selection tools palette, or a test).
#pragma once

#include <QCursor>
#include <QPoint>

#include <array>
#include <optional>

namespace velloran {

class Bundle;

enum class ToolCursor : int {
    Hand,
    BezInsert,
    Knife,
    RectLasso,
    FreeLasso,
    Rotate,
    NodeEdit,
    TopPick,
    BottomPick,
    ReticleExtended,
    CircleExtended,
    SquareExtended,
    CrossExtended,
    InstantAlpha,
    PaintBucket,
    Zoom,
    ZoomInteractive,
};
inline constexpr int kToolCursorCount = int(ToolCursor::ZoomInteractive) + 1;

// The image a cursor is made from ("CLVRectLassoCursor"), its hot spot in the image's pixels,
// and the standard shape shown while the image is missing.
struct ToolCursorImage {
    const char *imageName;
    QPoint hotSpot;
    Qt::CursorShape standardShape;
};
[[nodiscard]] ToolCursorImage toolCursorImage(ToolCursor cursor);

class ToolCursors {
public:
    // Reads the bundle's images; the bundle outlives the set.
    explicit ToolCursors(const Bundle &bundle);

    // The cursor from its image; none while the image is missing or unreadable.
    [[nodiscard]] std::optional<QCursor> imageCursor(ToolCursor cursor);
    // The cursor from its image, else its standard shape.
    [[nodiscard]] QCursor cursor(ToolCursor cursor);

private:
    const Bundle &bundle_;
    std::array<std::optional<QCursor>, kToolCursorCount> made_;
};

} // namespace velloran
