/*
 * Claims Return and Enter while a line edit has the focus and leaves other keys, or another focus,
 * to the caller.
 */
#include "ui/scale/SheetReturnKey.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

namespace velloran {

bool sheetFieldTakesReturn(const QDialog &sheet, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || !qobject_cast<QLineEdit *>(sheet.focusWidget()))
        return false;
    event->accept();
    return true;
}

} // namespace velloran
