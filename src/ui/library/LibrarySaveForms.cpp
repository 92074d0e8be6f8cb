/*
 * Passes one fixed list of three file forms to the shared save-form helpers, so that the filters,
 * the chosen path and the dialog agree on the same forms in the same order.
 */
#include "ui/library/LibrarySaveForms.h"

#include "ui/SaveDialogForms.h"

#include <array>

namespace velloran {

namespace {

// A form added here reaches all three functions below.
constexpr std::array<FileTypeCode, 3> kLibrarySaveForms = {FileTypeCode::LibraryJSON, FileTypeCode::LibraryText,
                                                           FileTypeCode::LibraryBinary};

} // namespace

QStringList librarySaveNameFilters()
{
    return saveFormNameFilters(kLibrarySaveForms);
}

QString librarySavePathForChoice(const QString &typed, const QString &nameFilter)
{
    return savePathForChoice(kLibrarySaveForms, typed, nameFilter);
}

QString runLibrarySaveDialog(QWidget *window, const QString &suggested, FileTypeCode currentForm)
{
    return runSaveFormsDialog(window, kLibrarySaveForms, suggested, currentForm);
}

} // namespace velloran
