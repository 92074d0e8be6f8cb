// The forms a drawing is saved in, as the Save As dialog offers them: the three native forms by
// name and extension, JSON first. The form of a save follows the extension the user typed when it
// names a native form, else the filter chosen in the dialog.
#pragma once

#include "model/archive/FileTypes.h"

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace velloran {

// "Velloran JSON Format (*.vlojson)" and the like, JSON, then XML, then binary.
[[nodiscard]] QStringList drawingSaveNameFilters();
// The native form a name filter of that list stands for; JSON for any other text.
[[nodiscard]] FileTypeCode drawingSaveFormForNameFilter(const QString &filter);
// The path to write: the typed path when its extension names a native form, else the typed path
// with the chosen filter's extension added. Empty for an empty path.
[[nodiscard]] QString drawingSavePathForChoice(const QString &typed, const QString &nameFilter);

// The name the dialog offers for a drawing now at suggested (a path or a bare name), to be saved
// in form (a native form; JSON otherwise): an extension of a known file type replaced by the
// form's, any other name given it ("plan.svg" and "plan" offer "plan.vlojson").
[[nodiscard]] QString drawingSaveSuggestion(const QString &suggested, FileTypeCode form);

// Qt's own save dialog with the drawing filters, the suggested name, and the filter of the form
// given (a native form; JSON otherwise) chosen.
void prepareDrawingSaveDialog(QFileDialog &dialog, const QString &suggested, FileTypeCode currentForm);
// Runs that dialog over the window; the path to write (drawingSavePathForChoice), empty when
// cancelled.
[[nodiscard]] QString runDrawingSaveDialog(QWidget *window, const QString &suggested, FileTypeCode currentForm);

} // namespace velloran
