// The colour well as a source and a destination of colour drags. Colours travel as Qt's colour
// kind, which other programs' colour choosers also drag, with a picture of the swatch.
#include "ui/panels/CLVColorWell.h"

#include "canvas/clipboard/CanvasDragTypes.h"

#include <QBuffer>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>

namespace velloran {

void CLVColorWell::mousePressEvent(QMouseEvent *event)
{
    pressPoint_ = event->button() == Qt::LeftButton ? std::optional<QPointF>(event->position()) : std::nullopt;
    QToolButton::mousePressEvent(event);
}

void CLVColorWell::mouseMoveEvent(QMouseEvent *event)
{
    if (pressPoint_ && (event->buttons() & Qt::LeftButton) && color_) {
        const QPointF moved = event->position() - *pressPoint_;
        if (std::hypot(moved.x(), moved.y()) > kColorWellDragDistance) {
            pressPoint_.reset();
            // The press became a drag: the click that would toggle the well never comes.
            setDown(false);
            startColorDrag();
            return;
        }
    }
    QToolButton::mouseMoveEvent(event);
}

void CLVColorWell::startColorDrag()
{
    const QImage picture = dragImageForColor(*color_);
    auto *data = new QMimeData;
    data->setColorData(toQColor(graphicsColorFromColor(*color_)));
    QByteArray png;
    QBuffer buffer(&png);
    if (buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"))
        data->setData(QString::fromLatin1(kPngMimeType), png);
    QDrag drag(this);
    drag.setMimeData(data);
    drag.setPixmap(QPixmap::fromImage(picture));
    // The picture sits 10 left of and 7.5 above the mouse, as it sat in the well.
    drag.setHotSpot(QPoint(10, 8));
    if (dragRunner_)
        dragRunner_(drag);
    else
        (void)drag.exec(Qt::CopyAction, Qt::CopyAction);
}

bool CLVColorWell::takesColorDrag(const QMimeData *data, Qt::DropActions actions, const QObject *source) const
{
    if (source == this || !data || !data->hasColor())
        return false;
    return (actions & Qt::CopyAction) != 0;
}

void CLVColorWell::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void CLVColorWell::dragMoveEvent(QDragMoveEvent *event)
{
    if (takesColorDrag(event->mimeData(), event->possibleActions(), event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CLVColorWell::dropEvent(QDropEvent *event)
{
    if (!takesColorDrag(event->mimeData(), event->possibleActions(), event->source())) {
        event->ignore();
        return;
    }
    const QColor dropped = qvariant_cast<QColor>(event->mimeData()->colorData());
    if (!dropped.isValid()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const GraphicsColor picked = fromQColor(dropped);
    const Color color = Color::srgb(picked.red, picked.green, picked.blue, picked.alpha);
    setColor(color);
    if (pickHandler_)
        pickHandler_(color);
}

} // namespace velloran
