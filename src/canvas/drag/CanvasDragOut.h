// Dragging the selection out of the window. When a move's pointer leaves the visible canvas the
// move stops: the graphics go back where they were, the move records no undo step, and a system
// drag carries a copy of them (with the vector from their visible bounds' bottom-left corner to
// the mouse-down point) into another drawing, another program or a palette. The drag itself
// starts once the move's tracking loop has unwound, through a starter that tests replace.
#pragma once

#include "canvas/clipboard/CanvasCopyMimeData.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;
struct CanvasEvent;

inline constexpr char kOffsetVectorPasteboardType[] = "com.calvorn.velloran.offsetVector";

// Two little-endian IEEE 754 doubles, x then y.
[[nodiscard]] QByteArray offsetVectorBytes(Point offset);
// The vector those bytes hold; none unless they are 16 bytes of two finite numbers.
[[nodiscard]] std::optional<Point> offsetVectorOfBytes(const QByteArray &bytes);

// The drag's data: the offset vector, then the item a Copy of the graphics puts on the clipboard
// (CanvasCopyMimeData), its picture, PDF and icons rendered when a drop target asks for them.
// Qt owns the data only for the drag's length, so no promise is owed once it ends.
class CanvasDragMimeData : public CanvasCopyMimeData {
public:
    CanvasDragMimeData(CanvasContext &canvas, const std::vector<std::shared_ptr<CLVGraphic>> &graphics, Point offset);
};

// A system drag ready to start: its data, the picture, and the mouse-down point within it in the
// picture's own (device-independent) pixels.
struct CanvasPendingDrag {
    std::unique_ptr<QMimeData> data;
    QImage image;
    Point hotSpot;
};

class CanvasDragStarter {
public:
    virtual ~CanvasDragStarter() = default;
    virtual void startDrag(QWidget &source, CanvasPendingDrag drag) = 0;
};

// Runs the drag with QDrag, copying and moving allowed. Qt cannot animate a cancelled drag back
// to its start.
class QtCanvasDragStarter : public CanvasDragStarter {
public:
    void startDrag(QWidget &source, CanvasPendingDrag drag) override;
};

// The drag frame's top-left corner in the view: the picture placed so that at 100 % it covers the
// visible bounds b; away from 100 % the offsets shrink with the zoom and the picture does not.
[[nodiscard]] Point dragFrameOrigin(Point mouseDown, const Rect &b, Point clippedOffset, double zoomFactor);

// The move's drag out of the window: answers 2 once the drag is prepared (it starts through the
// starter from the canvas's widget after the move has returned), else the edge code it was given.
int mouseDraggedOffOurWindow(CanvasContext &canvas, const CanvasEvent &mouseDown, int edgeCode,
                             const CanvasDragOutContext &context, CanvasDragStarter &starter);

} // namespace velloran
