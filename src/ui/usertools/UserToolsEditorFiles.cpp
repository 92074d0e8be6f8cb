/*
 * Puts file-backed functions into those of the editor's service slots that are still empty; slots
 * already filled are kept.
 */
#include "ui/usertools/UserToolsEditorFiles.h"

#include "application/usertools/UserToolSetFiles.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"

namespace velloran {

void fillUserToolsEditorFiles(UserToolsEditorServices &services)
{
    // Each function below holds its own copy and calls it at every use, so a folder that changes
    // later is followed.
    const std::function<QString()> folder = services.folder ? services.folder : [] { return userToolsFolderPath(); };
    if (!services.canUseName)
        services.canUseName = [folder](const QString &name) { return canUseUserToolsName(folder(), name); };
    if (!services.newName)
        services.newName = [folder] { return newUserToolsName(folder()); };
    if (!services.readSet) {
        services.readSet = [folder](const QString &name, QString *why) { return readUserToolsFile(folder(), name, why); };
    }
    if (!services.writeSet) {
        services.writeSet = [folder](const CLVUserTools &set, const QString &old, QString *why) {
            CLVError error;
            if (saveUserToolsSetReplacing(folder(), set, old, &error))
                return true;
            // The reason is handed over even when the result below is true, so the caller can
            // still tell the user that the old file stayed behind.
            if (why) {
                *why = error.failureReason().isEmpty() ? error.description() : error.failureReason();
                if (why->isEmpty())
                    *why = clvLocalizedString(QStringLiteral("The tool set file cannot be written."));
            }
            // The set is saved even when its old file stays.
            return error.code() == fileDeleteError().code();
        };
    }
}

} // namespace velloran
