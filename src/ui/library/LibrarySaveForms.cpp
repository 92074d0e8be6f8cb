#include "ui/library/LibrarySaveForms.h"

#include "foundation/LocalizedStrings.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

constexpr std::array<FileTypeCode, 3> kLibrarySaveForms = {FileTypeCode::LibraryJSON, FileTypeCode::LibraryText,
                                                           FileTypeCode::LibraryBinary};

QString librarySaveNameFilter(FileTypeCode form)
{
    return QStringLiteral("%1 (*.%2)").arg(displayNameForFileType(form), extensionForFileType(form));
}

bool isLibrarySaveForm(FileTypeCode form)
{
    return std::find(kLibrarySaveForms.begin(), kLibrarySaveForms.end(), form) != kLibrarySaveForms.end();
}

} // namespace

QStringList librarySaveNameFilters()
{
    QStringList filters;
    for (FileTypeCode form : kLibrarySaveForms)
        filters.append(librarySaveNameFilter(form));
    return filters;
}

FileTypeCode librarySaveFormForNameFilter(const QString &filter)
{
    for (FileTypeCode form : kLibrarySaveForms)
        if (filter == librarySaveNameFilter(form))
            return form;
    return FileTypeCode::LibraryJSON;
}

QString librarySavePathForChoice(const QString &typed, const QString &nameFilter)
{
    if (typed.isEmpty())
        return {};
    if (isLibrarySaveForm(fileTypeForFileName(typed)))
        return typed;
    return typed + u'.' + extensionForFileType(librarySaveFormForNameFilter(nameFilter));
}

QString runLibrarySaveDialog(QWidget *window, const QString &suggested, FileTypeCode currentForm)
{
    QFileDialog dialog(window);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(clvLocalizedString(QStringLiteral("Save As")));
    dialog.setNameFilters(librarySaveNameFilters());
    const FileTypeCode form = isLibrarySaveForm(currentForm) ? currentForm : FileTypeCode::LibraryJSON;
    dialog.selectNameFilter(librarySaveNameFilter(form));
    dialog.setDefaultSuffix(QString());
    if (!suggested.isEmpty())
        dialog.selectFile(QFileInfo(suggested).completeBaseName() + u'.' + extensionForFileType(form));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return librarySavePathForChoice(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
}

} // namespace velloran
