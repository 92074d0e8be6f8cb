// Clicks on a drawing window's canvas for the end-to-end tests: a document point taken to the
// viewport, and a click delivered as the window delivers it (the press's tracking loop finds the
// release already waiting).
#pragma once

#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace velloran::test {

inline QPoint canvasViewportPoint(const CanvasContext &canvas, Point documentPoint)
{
    const Point device = canvas.geometry().documentToDevice(documentPoint);
    return {int(std::lround(device.x)), int(std::lround(device.y))};
}

inline QPoint canvasViewportPoint(const CLVDocumentView &view, Point documentPoint)
{
    return canvasViewportPoint(canvasContextOf(view), documentPoint);
}

inline void clickCanvasAt(const CanvasContext &canvas, Point documentPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *port = canvas.eventWidget();
    const QPointF local(canvasViewportPoint(canvas, documentPoint));
    const QPointF global(port->mapToGlobal(local));
    QCoreApplication::postEvent(port, new QMouseEvent(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                                                      Qt::NoButton, modifiers));
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(port, &press);
    QCoreApplication::processEvents();
}

inline void clickCanvasAt(CLVDocumentView &view, Point documentPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    clickCanvasAt(canvasContextOf(view), documentPoint, modifiers);
}

// A right-button press, as the canvas takes it for its context menu.
inline void rightClickCanvasAt(const CanvasContext &canvas, Point documentPoint)
{
    QWidget *port = canvas.eventWidget();
    const QPointF local(canvasViewportPoint(canvas, documentPoint));
    const QPointF global(port->mapToGlobal(local));
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &release);
    QCoreApplication::processEvents();
}

inline void rightClickCanvasAt(CLVDocumentView &view, Point documentPoint)
{
    rightClickCanvasAt(canvasContextOf(view), documentPoint);
}

// Lets posted events and the ones they post run.
inline void settleEvents()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace velloran::test
