// The view's Qt side of in-place text editing: while a session runs, the keys the text takes are
// no menu shortcuts, and the input method composes into the field editor (editing/CanvasTextEditing.h).
#include "canvas/CLVDocumentView.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace velloran {

bool CLVDocumentView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && textEditing_->takesShortcut(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void CLVDocumentView::inputMethodEvent(QInputMethodEvent *event)
{
    if (!textEditing_->inputMethodEvent(*event))
        QAbstractScrollArea::inputMethodEvent(event);
}

QVariant CLVDocumentView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    std::optional<QVariant> answer = textEditing_->inputMethodQuery(query);
    return answer ? *answer : QAbstractScrollArea::inputMethodQuery(query);
}

} // namespace velloran
