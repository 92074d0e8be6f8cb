#include "ui/usertools/UserToolsEditorFiles.h"

#include "foundation/LocalizedStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velloran {

namespace {

QString setFilePath(const QString &folder, const QString &name)
{
    return folder + u'/' + name + QStringLiteral(".plist");
}

// Moves the file to the trash, or deletes it when that fails; true when it is gone.
bool trashSetFile(const QString &path, QString *why)
{
    QFile file(path);
    if (!file.exists() || file.moveToTrash() || file.remove())
        return true;
    *why = file.errorString();
    return false;
}

} // namespace

bool userToolsNameIsFree(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'/') || name.contains(QChar(0)) || folder.isEmpty())
        return false;
    if (userToolsSetNames(folder).contains(name))
        return false;
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return false;
    if (!QFileInfo(folder).isDir())
        return false;
    const QString path = setFilePath(folder, name);
    // Exists as the file system resolves the path: on a volume that ignores case, another case.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return false;
    QFile probe(path);
    if (!probe.open(QIODevice::NewOnly | QIODevice::WriteOnly))
        return false;
    const char bytes[] = {0x00, 0x01, 0x00, 0x01};
    const bool written = probe.write(bytes, sizeof bytes) == qint64(sizeof bytes);
    probe.close();
    return probe.remove() && written;
}

QString firstFreeUserToolsName(const QString &folder)
{
    const QStringList taken = userToolsSetNames(folder);
    for (int number = 1; number <= 49; ++number) {
        const QString name = clvLocalizedString(QStringLiteral("User Tools")) + QStringLiteral(" %1").arg(number);
        if (!taken.contains(name))
            return name;
    }
    return {};
}

void fillUserToolsEditorFiles(UserToolsEditorServices &services)
{
    const std::function<QString()> folder = services.folder ? services.folder : [] { return userToolsFolderPath(); };
    if (!services.canUseName)
        services.canUseName = [folder](const QString &name) { return userToolsNameIsFree(folder(), name); };
    if (!services.newName)
        services.newName = [folder] { return firstFreeUserToolsName(folder()); };
    if (!services.readSet)
        services.readSet = [folder](const QString &name, QString *why) { return readUserToolsSet(folder(), name, why); };
    if (!services.writeSet) {
        services.writeSet = [folder](const CLVUserTools &set, const QString &old, QString *why) {
            const QString where = folder();
            // The new file first: a failed write leaves the old one where it was.
            if (!writeUserToolsSet(where, set, why)) {
                if (why->isEmpty())
                    *why = clvLocalizedString(QStringLiteral("The tool set file cannot be written."));
                return false;
            }
            // The set is saved even when its old file stays.
            if (!old.isEmpty() && old != set.nameUserTools())
                (void)trashSetFile(setFilePath(where, old), why);
            return true;
        };
    }
}

} // namespace velloran
