#include "application/ApiSocketPath.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velloran {

namespace {

// The folder exists (made when missing), is a folder of this user, and has mode 0700.
bool apiPrivateFolder(const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    const QByteArray name = QFile::encodeName(folder);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    return (status.st_mode & 0777) == 0700 || ::chmod(name.constData(), 0700) == 0;
}

} // namespace

bool apiUsesUnixSocket()
{
    return qEnvironmentVariable("CLV_API_TRANSPORT").compare(QLatin1String("unix"), Qt::CaseInsensitive) == 0;
}

QString apiSocketPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString flatpakId = qEnvironmentVariable("FLATPAK_ID");
    QString folder;
    if (!flatpakId.isEmpty()) {
        // The sandbox's own runtime folder: a sandbox without one has no socket the host can reach.
        if (runtime.isEmpty() || flatpakId.contains(QLatin1Char('/')))
            return {};
        folder = runtime + QStringLiteral("/app/") + flatpakId;
    } else if (!runtime.isEmpty()) {
        folder = runtime + QStringLiteral("/velloran");
    } else {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (data.isEmpty())
            return {};
        folder = data + QStringLiteral("/velloran");
    }
    if (!apiPrivateFolder(folder))
        return {};
    return folder + QStringLiteral("/api.sock");
}

QString apiAbbreviatedSocketPath(const QString &path)
{
    // The home folder the user database records for the real user, as a shell's "~" means.
    const passwd *user = ::getpwuid(::getuid());
    const QString home = user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QString();
    if (home.size() < 2 || !path.startsWith(home + QLatin1Char('/')))
        return path;
    return QLatin1Char('~') + path.mid(home.size());
}

} // namespace velloran
