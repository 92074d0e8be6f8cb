/*
 * Remembers one folder in the user defaults: noteSaveDialogChoice stores it, and
 * saveDialogStartFolder reads it back and passes over it once it is no longer a directory.
 */
#include "ui/SaveDialogFolder.h"

#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velloran {

QString saveDialogStartFolder()
{
    const QString last = UserDefaults::standard().stringValue(QString::fromLatin1(kLastSaveFolderKey));
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void noteSaveDialogChoice(const QString &chosenFile)
{
    if (chosenFile.isEmpty())
        return;
    UserDefaults &defaults = UserDefaults::standard();
    // Stores the folder alone: /home/me/art/a.vlojson leaves /home/me/art.
    defaults.setString(QString::fromLatin1(kLastSaveFolderKey), QFileInfo(chosenFile).absolutePath());
    defaults.synchronize();
}

} // namespace velloran
