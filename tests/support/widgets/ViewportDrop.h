// Drags and drops delivered to a widget (a canvas viewport) as Qt delivers them: a drop comes
// only after the drag entered.
#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace velloran::test {

// Sends a drag entering the widget at a point; answers whether it was taken.
inline bool dragEntersWidget(QWidget *widget, const QMimeData &data, QPoint at)
{
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QCoreApplication::sendEvent(widget, &enter);
    return enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction;
}

inline bool dropsOnWidget(QWidget *widget, const QMimeData &data, QPoint at)
{
    (void)dragEntersWidget(widget, data, at);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QCoreApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

} // namespace velloran::test
