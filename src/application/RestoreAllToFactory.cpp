#include "application/RestoreAllToFactory.h"

#include "platform/UserDefaults.h"

#include <QDir>
#include <QLoggingCategory>

#include <filesystem>
#include <system_error>

namespace velloran {

namespace {

Q_LOGGING_CATEGORY(lcRestoreAll, "velloran.restoreall")

} // namespace

bool removeApplicationFolder(const QString &absolutePath)
{
    if (absolutePath.isEmpty() || !QDir::isAbsolutePath(absolutePath))
        return false;
    const std::filesystem::path folder(absolutePath.toStdString());
    std::error_code error;
    // remove_all looks at every entry with symlink_status: a link is removed, never followed,
    // so a link to the user's documents inside the folder leaves the documents alone.
    std::filesystem::remove_all(folder, error);
    if (error) {
        qCWarning(lcRestoreAll, "could not remove %s: %s", qUtf8Printable(absolutePath), error.message().c_str());
        return false;
    }
    return true;
}

void restoreAllToFactory(UserDefaults &defaults, const QString &applicationFolder)
{
    defaults.removeAllValues();
    defaults.setString(QString::fromLatin1(kFactoryResetLaunchKey), QStringLiteral("YES"));
    QString error;
    if (!defaults.synchronize(&error))
        qCWarning(lcRestoreAll, "settings not written: %s", qUtf8Printable(error));
    if (!applicationFolder.isEmpty())
        (void)removeApplicationFolder(applicationFolder);
}

} // namespace velloran
