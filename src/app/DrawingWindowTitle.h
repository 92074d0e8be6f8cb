// The title of a drawing window: the drawing's name, with the place where the window shows that
// the drawing has unsaved changes (QWidget::setWindowModified).
#pragma once

#include <QString>

namespace velloran {

inline QString drawingWindowTitle(const QString &name)
{
    return name + QStringLiteral("[*]");
}

// The name again, as the questions about the drawing name it.
inline QString drawingNameFromWindowTitle(QString title)
{
    return title.remove(QStringLiteral("[*]"));
}

} // namespace velloran
