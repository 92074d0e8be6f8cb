#include "ui/window/DrawingSaveForms.h"

#include "foundation/LocalizedStrings.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

constexpr std::array<FileTypeCode, 3> kDrawingSaveForms = {FileTypeCode::NativeJSON, FileTypeCode::NativeXML,
                                                           FileTypeCode::NativeBinary};

QString drawingSaveNameFilter(FileTypeCode form)
{
    return QStringLiteral("%1 (*.%2)").arg(displayNameForFileType(form), extensionForFileType(form));
}

bool isDrawingSaveForm(FileTypeCode form)
{
    return std::find(kDrawingSaveForms.begin(), kDrawingSaveForms.end(), form) != kDrawingSaveForms.end();
}

} // namespace

QStringList drawingSaveNameFilters()
{
    QStringList filters;
    for (FileTypeCode form : kDrawingSaveForms)
        filters.append(drawingSaveNameFilter(form));
    return filters;
}

FileTypeCode drawingSaveFormForNameFilter(const QString &filter)
{
    for (FileTypeCode form : kDrawingSaveForms) {
        if (filter == drawingSaveNameFilter(form))
            return form;
    }
    return FileTypeCode::NativeJSON;
}

QString drawingSavePathForChoice(const QString &typed, const QString &nameFilter)
{
    if (typed.isEmpty())
        return {};
    // A hidden file's leading dot starts no extension.
    const QString name = QFileInfo(typed).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 ? name.mid(dot + 1) : QString();
    if (isDrawingSaveForm(fileTypeForExtension(extension)))
        return typed;
    return typed + u'.' + extensionForFileType(drawingSaveFormForNameFilter(nameFilter));
}

void prepareDrawingSaveDialog(QFileDialog &dialog, const QString &suggested, FileTypeCode currentForm)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(clvLocalizedString(QStringLiteral("Save As")));
    dialog.setNameFilters(drawingSaveNameFilters());
    const FileTypeCode form = isDrawingSaveForm(currentForm) ? currentForm : FileTypeCode::NativeJSON;
    dialog.selectNameFilter(drawingSaveNameFilter(form));
    // The filter adds its own extension; the dialog must not add the first filter's.
    dialog.setDefaultSuffix(QString());
    if (!suggested.isEmpty())
        dialog.selectFile(drawingSaveSuggestion(suggested, form));
}

QString drawingSaveSuggestion(const QString &suggested, FileTypeCode form)
{
    // The name is offered whole, with the form's extension: the dialog then asks before it
    // replaces a file of that very name, and switching the filter switches the extension. A
    // drawing read from another kind of file (mine.svg) is offered under its name as a drawing
    // (mine.vlojson), so that saving it never replaces the file it came from.
    const QFileInfo info(suggested);
    const bool knownExtension = !info.completeBaseName().isEmpty()
                                && fileTypeForExtension(info.suffix()) != FileTypeCode::Unrecognized;
    const QString name = (knownExtension ? info.completeBaseName() : info.fileName()) + u'.'
                         + extensionForFileType(isDrawingSaveForm(form) ? form : FileTypeCode::NativeJSON);
    return suggested.contains(u'/') ? info.path() + u'/' + name : name;
}

QString runDrawingSaveDialog(QWidget *window, const QString &suggested, FileTypeCode currentForm)
{
    QFileDialog dialog(window);
    prepareDrawingSaveDialog(dialog, suggested, currentForm);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return drawingSavePathForChoice(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
}

} // namespace velloran
