/*
 * Filters one widget's events and keeps the last tablet pressure for the mouse events that follow.
 */
#include "canvas/creation/CanvasPenPressure.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWidget>

namespace velloran {

CanvasPenPressureWatch::CanvasPenPressureWatch(QWidget *widget) : widget_(widget)
{
    if (widget_)
        widget_->installEventFilter(this);
}

bool CanvasPenPressureWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != widget_)
        return false;
    switch (event->type()) {
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        pressure_ = static_cast<const QTabletEvent &>(*event).pressure();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const QPointingDevice *device = static_cast<const QMouseEvent &>(*event).pointingDevice();
        // After a TabletMove of 0.6, a mouse event from the stylus leaves 0.6 in place; one from
        // another device, or with none, sets 0.
        if (!device || device->type() != QInputDevice::DeviceType::Stylus)
            pressure_ = 0;
        break;
    }
    default:
        break;
    }
    // False passes the event on, so the widget still handles it.
    return false;
}

} // namespace velloran
