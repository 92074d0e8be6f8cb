/*
 * Tells a press from a drag by distance and visible area, and answers drag events with a copy or a
 * refusal.
 */
#include "ui/library/LibraryPointer.h"

#include <QDropEvent>
#include <QRegion>
#include <QWidget>

#include <cmath>

namespace velloran {

bool libraryPressBecomesDrag(const QWidget &widget, QPoint press, QPointF pointer)
{
    if (!widget.visibleRegion().boundingRect().contains(pointer.toPoint()))
        return true;
    const QPointF moved = pointer - QPointF(press);
    // The comparison is strict: a move of (3, 4) measures exactly 5 and is still a press.
    return std::hypot(moved.x(), moved.y()) > kLibraryDragStartDistance;
}

bool acceptLibraryDragEvent(QDropEvent &event, Qt::DropAction action)
{
    if (action == Qt::IgnoreAction) {
        event.ignore();
        return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

} // namespace velloran
