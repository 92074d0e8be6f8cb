// The forms a library is saved in, as its Save As dialog offers them: JSON, then the XML and the
// binary property list (ui/SaveDialogForms.h).
#pragma once

#include "model/archive/FileTypes.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace velloran {

[[nodiscard]] QStringList librarySaveNameFilters();
// The path to write: the typed path when its extension names a library form, else with the chosen
// filter's extension added. Empty for an empty path.
[[nodiscard]] QString librarySavePathForChoice(const QString &typed, const QString &nameFilter);
// Qt's save dialog over the window, the suggested name and the current form's filter chosen; the
// path to write, empty when cancelled.
[[nodiscard]] QString runLibrarySaveDialog(QWidget *window, const QString &suggested, FileTypeCode currentForm);

} // namespace velloran
