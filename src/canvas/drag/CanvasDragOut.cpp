#include "canvas/drag/CanvasDragOut.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/cursors/CanvasTape.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/drag/CanvasDragImage.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "canvas/drawing/CanvasOverlays.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/document/DrawingViewSettings.h"
#include "model/graphic/CLVGraphic.h"

#include <QDrag>
#include <QPixmap>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace velloran {

namespace {

// The edge code of a pointer outside the visible canvas.
constexpr int kDraggedOutsideEdgeCode = 1;
constexpr int kDragOutStartedAnswer = 2;

} // namespace

QByteArray offsetVectorBytes(Point offset)
{
    QByteArray bytes(16, Qt::Uninitialized);
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, &offset.x, sizeof x);
    std::memcpy(&y, &offset.y, sizeof y);
    qToLittleEndian(x, bytes.data());
    qToLittleEndian(y, bytes.data() + 8);
    return bytes;
}

std::optional<Point> offsetVectorOfBytes(const QByteArray &bytes)
{
    if (bytes.size() != 16)
        return std::nullopt;
    const std::uint64_t xBits = qFromLittleEndian<std::uint64_t>(bytes.constData());
    const std::uint64_t yBits = qFromLittleEndian<std::uint64_t>(bytes.constData() + 8);
    Point offset;
    std::memcpy(&offset.x, &xBits, sizeof offset.x);
    std::memcpy(&offset.y, &yBits, sizeof offset.y);
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        return std::nullopt;
    return offset;
}

CanvasDragMimeData::CanvasDragMimeData(CanvasContext &canvas, const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                       Point offset)
    : CanvasCopyMimeData(canvas)
{
    setData(QString::fromLatin1(kOffsetVectorPasteboardType), offsetVectorBytes(offset));
    loadGraphics(graphics);
}

void QtCanvasDragStarter::startDrag(QWidget &source, CanvasPendingDrag drag)
{
    auto *qtDrag = new QDrag(&source);
    qtDrag->setMimeData(drag.data.release());
    if (!drag.image.isNull()) {
        qtDrag->setPixmap(QPixmap::fromImage(drag.image));
        qtDrag->setHotSpot(QPoint(qRound(drag.hotSpot.x), qRound(drag.hotSpot.y)));
    }
    qtDrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    qtDrag->deleteLater();
}

Point dragFrameOrigin(Point mouseDown, const Rect &b, Point clippedOffset, double zoomFactor)
{
    const double z = zoomFactor > 0 ? zoomFactor : 1;
    const Point offset = mouseDown - Point{b.minX(), b.maxY()};
    const Point c = clippedOffset;
    return {mouseDown.x + c.x - (offset.x + c.x) / z, mouseDown.y - b.height() - c.y - (offset.y - c.y) / z};
}

int mouseDraggedOffOurWindow(CanvasContext &canvas, const CanvasEvent &mouseDown, int edgeCode,
                             const CanvasDragOutContext &context, CanvasDragStarter &starter)
{
    CLVDocument *document = canvas.document();
    CanvasSessionHost *gestures = &canvas.sessions();
    QWidget *source = canvas.canvasWidget();
    if (edgeCode != kDraggedOutsideEdgeCode || !document || !source || context.graphics.empty())
        return edgeCode;
    // The drawing goes back to how it was before the drag; the copies travel in the drag.
    moveSelectedGraphics(&canvas, context.graphics, Point{} - context.movedBy, context.host.get());
    const std::vector<std::shared_ptr<CLVGraphic>> dragged = expandToIncludeContainedText(context.graphics);
    const Rect b = viewSettingsOf(document)->visibleBoundsForGraphics(dragged);
    canvas.setScrollOrigin(context.scrollOriginAtDown);
    const Point down = canvas.documentPointFromWindow(mouseDown.locationInWindow);
    canvas.setNeedsDisplayInRect(b);

    // The picture is the full image whatever the "MoveImage" look of the move: the move's own
    // picture serves only when it is that one.
    CanvasOverlays &overlays = canvas.overlays();
    QImage image;
    Point clippedOffset = context.clippedOffset;
    if (!overlays.dragImage.isNull() && gestures->moveImage() == kMoveImageFullImage) {
        image = overlays.dragImage;
    } else if (std::optional<CanvasDragImage> built
               = buildDragImageWithGraphics(dragged, canvas.geometry().centerScanRect(b), kMoveImageFullImage, dragImageSettingsOf(canvas))) {
        image = built->image;
        clippedOffset = built->clippedOffset;
    }
    overlays.dragImage = QImage();

    if (canvas.docViewFlag(kTapeCursorActiveBit)) {
        if (CanvasTape *tape = canvas.cursorTracking().tape())
            tape->setShowCursorTape(false);
    }
    // A duplicating drag leaves its originals behind; the move removes them at its end.
    if (!gestures->optionDraggingOriginalGraphics().empty())
        canvas.setDocViewFlag(kMoveDraggedOffWindowBit, true);
    canvas.cursorTracking().clearAllCursors();

    CanvasPendingDrag drag;
    drag.image = dragImageCopy(image, 1);
    const double zoom = canvas.zoomPercent() / 100;
    const Point origin = dragFrameOrigin(down, b, clippedOffset, zoom);
    // The frame is as large as the picture, so the press within the frame is the hot spot.
    drag.hotSpot = down - origin;
    drag.data = std::make_unique<CanvasDragMimeData>(canvas, dragged, down - Point{b.minX(), b.maxY()});

    // Started after the move's loop has unwound, from the view's own queue, so that it goes with
    // the view.
    auto pending = std::make_shared<CanvasPendingDrag>(std::move(drag));
    QPointer<QWidget> weakSource(source);
    QMetaObject::invokeMethod(
        source,
        [weakSource, pending, &starter] {
            if (weakSource)
                starter.startDrag(*weakSource, std::move(*pending));
        },
        Qt::QueuedConnection);
    return kDragOutStartedAnswer;
}

} // namespace velloran
