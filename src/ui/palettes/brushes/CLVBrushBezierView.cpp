#include "ui/palettes/brushes/CLVBrushBezierView.h"

#include "attributes/BrushPathDrawing.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "platform/EventTracking.h"
#include "ui/palettes/brushes/BrushPathSetDrops.h"
#include "ui/palettes/brushes/BrushPathViewHost.h"
#include "ui/palettes/brushes/BrushViewColors.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace velloran {

CLVBrushBezierView::CLVBrushBezierView(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    // A press in the palette acts at once, even while the palette is not the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

bool CLVBrushBezierView::acceptsBrushPathDrag(const QMimeData *data, const QObject *source, Qt::DropActions actions) const
{
    if (!data || source == this || !(actions & Qt::CopyAction))
        return false;
    const std::optional<PlistDictionary> copy = brushCopyDictionaryFromMimeData(*data);
    return copy && canDropWithCLVCopyDictionary(*copy);
}

bool CLVBrushBezierView::concludeBrushPathDrop(const QMimeData &data)
{
    const std::optional<PlistDictionary> copy = brushCopyDictionaryFromMimeData(data);
    const CLVBrushPathsPtr set = copy ? brushPathsFromCopyDictionary(*copy) : nullptr;
    if (set)
        addBrushPlaceholderPath(set);
    if (host_)
        host_->requestBrushViewsSync();
    return set != nullptr;
}

void CLVBrushBezierView::dragEnterEvent(QDragEnterEvent *event)
{
    enteredDragAccepted_ = acceptsBrushPathDrag(event->mimeData(), event->source(), event->possibleActions());
    dragMoveEvent(event);
}

void CLVBrushBezierView::dragMoveEvent(QDragMoveEvent *event)
{
    if (enteredDragAccepted_ && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CLVBrushBezierView::dragLeaveEvent(QDragLeaveEvent *)
{
    enteredDragAccepted_ = false;
}

void CLVBrushBezierView::dropEvent(QDropEvent *event)
{
    const bool accepted = enteredDragAccepted_;
    enteredDragAccepted_ = false;
    if (!accepted || !event->mimeData()) {
        event->ignore();
        return;
    }
    concludeBrushPathDrop(*event->mimeData());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

QMimeData *CLVBrushBezierView::trackDragOut(MouseTrackingSource &source, Point down) const
{
    const CLVBrushPathsPtr set = returnBrushPlaceholderPath();
    if (!set || set->nBrushPaths() == 0)
        return nullptr;
    const QByteArray data = brushPathsDragData(*set);
    if (data.isEmpty()) {
        // Without data the press is followed to its end and starts nothing.
        while (const std::optional<TrackedMouseEvent> event = source.nextEventMatchingMask(kLeftMouseUpMask | kLeftMouseDraggedMask)) {
            if (event->isMouseUp())
                break;
        }
        return nullptr;
    }
    if (!trackBrushPathDragOut(source, down))
        return nullptr;
    auto *mime = new QMimeData;
    mime->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), data);
    return mime;
}

void CLVBrushBezierView::beginDragOutWithPress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const CLVBrushPathsPtr set = returnBrushPlaceholderPath();
    QMimeData *mime = nullptr;
    {
        WindowMouseTrackingSource source(this);
        mime = trackDragOut(source, Point{event->position().x(), event->position().y()});
    }
    if (!mime)
        return;
    // The tracking has ended; the drag takes the mouse from here, its button still held.
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    const QImage image = brushPathsDragImage(set.get());
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    }
    if (host_)
        host_->runBrushPathDrag(*drag);
    else
        drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void CLVBrushBezierView::mousePressEvent(QMouseEvent *event)
{
    beginDragOutWithPress(event);
}

void CLVBrushBezierView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(1, 1, width() - 2.0, height() - 2.0);
    painter.fillRect(frame, brushViewColor("CLV_Brush_Fill", QColor(252, 252, 252)));
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(frame);
}

} // namespace velloran
