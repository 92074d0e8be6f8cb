// The forms a Save As dialog offers for one kind of document (the drawing forms, the library
// forms), by name and extension, the first the default. The form of a save follows the extension
// the user typed when it names one of the forms, else the filter chosen in the dialog.
#pragma once

#include "model/archive/FileTypes.h"

#include <QString>
#include <QStringList>

#include <span>

class QFileDialog;
class QWidget;

namespace velloran {

using SaveForms = std::span<const FileTypeCode>;

[[nodiscard]] bool isSaveForm(SaveForms forms, FileTypeCode form);
// "Velloran JSON Format (*.vlojson)" and the like, one per form, in order.
[[nodiscard]] QString saveFormNameFilter(FileTypeCode form);
[[nodiscard]] QStringList saveFormNameFilters(SaveForms forms);
// The form a name filter of that list stands for; the first form for any other text.
[[nodiscard]] FileTypeCode saveFormForNameFilter(SaveForms forms, const QString &filter);
// The path to write: the typed path when its extension names a form, else the typed path with
// the chosen filter's extension added. Empty for an empty path.
[[nodiscard]] QString savePathForChoice(SaveForms forms, const QString &typed, const QString &nameFilter);
// The name offered for a document now at suggested (a path or a bare name) saved in form (one of
// the forms; the first otherwise): an extension of a known file type replaced by the form's, any
// other name given it.
[[nodiscard]] QString saveFormSuggestion(SaveForms forms, const QString &suggested, FileTypeCode form);
// Qt's own save dialog with the forms' filters, the suggested name, and the current form's filter
// chosen (the first form's when it is none of them).
void prepareSaveFormsDialog(QFileDialog &dialog, SaveForms forms, const QString &suggested, FileTypeCode currentForm);
// Runs that dialog over the window; the path to write, empty when cancelled.
[[nodiscard]] QString runSaveFormsDialog(QWidget *window, SaveForms forms, const QString &suggested,
                                         FileTypeCode currentForm);

} // namespace velloran
