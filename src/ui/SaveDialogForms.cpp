#include "ui/SaveDialogForms.h"

#include "foundation/LocalizedStrings.h"
#include "ui/SaveDialogFolder.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace velloran {

bool isSaveForm(SaveForms forms, FileTypeCode form)
{
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

QString saveFormNameFilter(FileTypeCode form)
{
    return QStringLiteral("%1 (*.%2)").arg(displayNameForFileType(form), extensionForFileType(form));
}

QStringList saveFormNameFilters(SaveForms forms)
{
    QStringList filters;
    for (FileTypeCode form : forms)
        filters.append(saveFormNameFilter(form));
    return filters;
}

FileTypeCode saveFormForNameFilter(SaveForms forms, const QString &filter)
{
    for (FileTypeCode form : forms) {
        if (filter == saveFormNameFilter(form))
            return form;
    }
    return forms.empty() ? FileTypeCode::Unrecognized : forms.front();
}

QString savePathForChoice(SaveForms forms, const QString &typed, const QString &nameFilter)
{
    if (typed.isEmpty())
        return {};
    // A hidden file's leading dot starts no extension.
    const QString name = QFileInfo(typed).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 ? name.mid(dot + 1) : QString();
    if (isSaveForm(forms, fileTypeForExtension(extension)))
        return typed;
    return typed + u'.' + extensionForFileType(saveFormForNameFilter(forms, nameFilter));
}

QString saveFormSuggestion(SaveForms forms, const QString &suggested, FileTypeCode form)
{
    // The name is offered whole, with the form's extension: the dialog then asks before it
    // replaces a file of that very name, and switching the filter switches the extension. A
    // document read from another kind of file (mine.svg) is offered under its name in the form
    // (mine.vlojson), so that saving it never replaces the file it came from.
    const QFileInfo info(suggested);
    const bool knownExtension = !info.completeBaseName().isEmpty()
                                && fileTypeForExtension(info.suffix()) != FileTypeCode::Unrecognized;
    const FileTypeCode offered = isSaveForm(forms, form) || forms.empty() ? form : forms.front();
    const QString name = (knownExtension ? info.completeBaseName() : info.fileName()) + u'.' + extensionForFileType(offered);
    return suggested.contains(u'/') ? info.path() + u'/' + name : name;
}

void prepareSaveFormsDialog(QFileDialog &dialog, SaveForms forms, const QString &suggested, FileTypeCode currentForm)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(clvLocalizedString(QStringLiteral("Save As")));
    dialog.setNameFilters(saveFormNameFilters(forms));
    const FileTypeCode form = isSaveForm(forms, currentForm) || forms.empty() ? currentForm : forms.front();
    dialog.selectNameFilter(saveFormNameFilter(form));
    // The filter adds its own extension; the dialog must not add the first filter's.
    dialog.setDefaultSuffix(QString());
    // A file saved before opens in its own folder; a new one in the folder last used.
    if (QFileInfo(suggested).isRelative())
        dialog.setDirectory(saveDialogStartFolder());
    if (!suggested.isEmpty())
        dialog.selectFile(saveFormSuggestion(forms, suggested, form));
}

QString runSaveFormsDialog(QWidget *window, SaveForms forms, const QString &suggested, FileTypeCode currentForm)
{
    QFileDialog dialog(window);
    prepareSaveFormsDialog(dialog, forms, suggested, currentForm);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = savePathForChoice(forms, dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
    noteSaveDialogChoice(path);
    return path;
}

} // namespace velloran
