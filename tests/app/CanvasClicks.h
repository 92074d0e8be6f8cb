// Clicks on a drawing window's canvas for the end-to-end tests: a document point taken to the
// viewport, and a click delivered as the window delivers it (the press's tracking loop finds the
// release already waiting).
#pragma once

#include "canvas/CLVDocumentView.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

namespace velloran::test {

inline QPoint canvasViewportPoint(const CLVDocumentView &view, Point documentPoint)
{
    const Point device = view.canvasGeometry().documentToDevice(documentPoint);
    return {int(std::lround(device.x)), int(std::lround(device.y))};
}

inline void clickCanvasAt(CLVDocumentView &view, Point documentPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *port = view.viewport();
    const QPointF local(canvasViewportPoint(view, documentPoint));
    const QPointF global(port->mapToGlobal(local));
    QCoreApplication::postEvent(port, new QMouseEvent(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                                                      Qt::NoButton, modifiers));
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(port, &press);
    QCoreApplication::processEvents();
}

// A right-button press, as the canvas takes it for its context menu.
inline void rightClickCanvasAt(CLVDocumentView &view, Point documentPoint)
{
    QWidget *port = view.viewport();
    const QPointF local(canvasViewportPoint(view, documentPoint));
    const QPointF global(port->mapToGlobal(local));
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &release);
    QCoreApplication::processEvents();
}

// Lets posted events and the ones they post run.
inline void settleEvents()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace velloran::test
