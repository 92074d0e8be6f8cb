/*
 * Binds the shared save-form helpers to one fixed table of native forms, so that the dialog's
 * filters, the name it suggests and the path written cannot disagree about which forms exist.
 */
#include "ui/window/DrawingSaveForms.h"

#include "ui/SaveDialogForms.h"

#include <QFileDialog>

#include <array>

namespace velloran {

namespace {

// A form added here reaches the filters, the suggestion and the path at once. The order is the
// order of the filter list, and the array's size has to grow with the entries.
constexpr std::array<FileTypeCode, 3> kDrawingSaveForms = {FileTypeCode::NativeJSON, FileTypeCode::NativeXML,
                                                           FileTypeCode::NativeBinary};

} // namespace

QStringList drawingSaveNameFilters()
{
    return saveFormNameFilters(kDrawingSaveForms);
}

FileTypeCode drawingSaveFormForNameFilter(const QString &filter)
{
    return saveFormForNameFilter(kDrawingSaveForms, filter);
}

QString drawingSavePathForChoice(const QString &typed, const QString &nameFilter)
{
    return savePathForChoice(kDrawingSaveForms, typed, nameFilter);
}

void prepareDrawingSaveDialog(QFileDialog &dialog, const QString &suggested, FileTypeCode currentForm)
{
    prepareSaveFormsDialog(dialog, kDrawingSaveForms, suggested, currentForm);
}

QString drawingSaveSuggestion(const QString &suggested, FileTypeCode form)
{
    return saveFormSuggestion(kDrawingSaveForms, suggested, form);
}

QString runDrawingSaveDialog(QWidget *window, const QString &suggested, FileTypeCode currentForm)
{
    return runSaveFormsDialog(window, kDrawingSaveForms, suggested, currentForm);
}

} // namespace velloran
