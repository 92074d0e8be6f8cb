// What the presentations' pointer handling shares: when a press becomes a drag, and how a drag
// over a presentation is taken or refused. Main thread only.
#pragma once

#include <Qt>
#include <QPoint>

class QDropEvent;
class QWidget;

namespace velloran {

// Beyond this distance from the press, in points, a press becomes a drag.
inline constexpr double kLibraryDragStartDistance = 5;

// Whether a press tracked in the widget became a drag: the pointer lies more than 5 points from
// the press, or outside the widget's visible part.
[[nodiscard]] bool libraryPressBecomesDrag(const QWidget &widget, QPoint press, QPointF pointer);
// Takes the drag (entering, moving or dropped) as a copy when the action is one, else refuses it;
// answers whether it was taken.
bool acceptLibraryDragEvent(QDropEvent &event, Qt::DropAction action);

} // namespace velloran
