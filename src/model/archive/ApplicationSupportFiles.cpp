/*
 * Finds the application's data folder from the environment, writes files into it, and carries
 * failures to the rest of the program. The path functions build on applicationSupportRootPath and
 * pass its empty answer on. A write first tries to save directly, makes the folders only when that
 * fails, and tries once more. A failure is logged and put in the caller's error, and a
 * notification carries the error's parts, which applicationSupportFailure puts together again.
 */
#include "model/archive/ApplicationSupportFiles.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "platform/AtomicFile.h"
#include "platform/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace velloran {

namespace {

Q_LOGGING_CATEGORY(lcApplicationSupport, "velloran.model.applicationsupport")

constexpr char kApplicationSupportFolderName[] = "velloran";
constexpr char kPreviousVersionFolderName[] = "velloran 8";

constexpr char kFailureCodeKey[] = "Code";
constexpr char kFailureDescriptionKey[] = "Description";
constexpr char kFailureReasonKey[] = "FailureReason";
constexpr char kFailureSuggestionKey[] = "RecoverySuggestion";

bool isPlainSupportFileName(const QString &name)
{
    // The name must be a single path component: "a/b" or ".." would lead to another folder, and a
    // null character would end the path early in system calls that take C strings.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

bool saveSupportFile(const QString &path, const QByteArray &data)
{
    return writeFileAtomically(path, data);
}

bool failApplicationSupportWrite(const QString &fileName, const CLVError &logged, CLVError *error)
{
    qCWarning(lcApplicationSupport, "Could not write \"%s\" in the application's folder: %s", qUtf8Printable(fileName),
              qUtf8Printable(logged.description()));
    // An error that the caller already holds is kept. The constant false lets callers return this
    // call directly.
    setFirstError(error, logged);
    return false;
}

bool makeApplicationSupportFolder(const QString &folder)
{
    const QString root = applicationSupportRootPath();
    // Only a root folder made here gets the owner-only permissions; an existing one keeps those it
    // has.
    if (!QFileInfo::exists(root)) {
        if (!QDir().mkpath(root))
            return false;
        QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // mkdir also answers false when the folder already exists, so the second test tells that case
    // from a real failure.
    return QDir().mkdir(folder) || QFileInfo(folder).isDir();
}

} // namespace

QString applicationSupportRootPath()
{
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable reads as an empty string, which is not absolute, so it takes the home
    // folder just as a relative value does. With "/data/x/" the root becomes "/data/x".
    const QString base = QDir::isAbsolutePath(configured) ? configured : QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::isAbsolutePath(base) ? QDir::cleanPath(base) : QString();
}

QString applicationSupportFolderPath()
{
    const QString root = applicationSupportRootPath();
    // An empty root must stay empty: with the name appended it would become an absolute path at
    // the top of the file system.
    return root.isEmpty() ? QString() : root + u'/' + QLatin1String(kApplicationSupportFolderName);
}

QString previousVersionApplicationSupportFolderPath()
{
    const QString root = applicationSupportRootPath();
    return root.isEmpty() ? QString() : root + u'/' + QLatin1String(kPreviousVersionFolderName);
}

void postApplicationSupportFailure(const CLVError &error)
{
    // The user info is a property list, so the error travels as one integer and three strings
    // under the keys that applicationSupportFailure reads.
    PlistDictionary info;
    info.insert(QString::fromLatin1(kFailureCodeKey), PlistValue::integer(static_cast<std::int64_t>(error.code())));
    info.insert(QString::fromLatin1(kFailureDescriptionKey), PlistValue::string(error.description()));
    info.insert(QString::fromLatin1(kFailureReasonKey), PlistValue::string(error.failureReason()));
    info.insert(QString::fromLatin1(kFailureSuggestionKey), PlistValue::string(error.recoverySuggestion()));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kApplicationSupportFailureNotification), nullptr, info);
}

CLVError applicationSupportFailure(const Notification &notification)
{
    const auto text = [&notification](const char *key) {
        // A missing or non-string entry reads as empty text, so a notification with incomplete
        // user info still gives an error.
        const PlistValue &value = notification.userInfo.value(QString::fromLatin1(key));
        return value.isString() ? value.toString() : QString();
    };
    const PlistValue &code = notification.userInfo.value(QString::fromLatin1(kFailureCodeKey));
    return CLVError(code.type() == PlistValue::Type::Integer ? static_cast<CLVErrorCode>(code.toInteger())
                                                             : CLVErrorCode::ApplicationSupportFile,
                    text(kFailureDescriptionKey), text(kFailureReasonKey), text(kFailureSuggestionKey));
}

bool writeApplicationSupportFile(const QString &fileName, const QByteArray &data, CLVError *error)
{
    const QString folder = applicationSupportFolderPath();
    if (folder.isEmpty()) {
        const CLVError missing = applicationSupportFolderError();
        postApplicationSupportFailure(missing);
        return failApplicationSupportWrite(fileName, missing, error);
    }
    if (isPlainSupportFileName(fileName)) {
        const QString path = folder + u'/' + fileName;
        // In the usual case the folder exists and this first attempt is enough, without any check
        // of the folders.
        if (saveSupportFile(path, data))
            return true;
        // The data folder itself may not exist yet on a new account: it is made as the base
        // directory rules say, readable by its owner only, and then the application's own.
        if (makeApplicationSupportFolder(folder) && saveSupportFile(path, data))
            return true;
    }
    // The catalogue hands out its error once per run; the later failures still fail.
    const std::optional<CLVError> firstInRun = applicationSupportFileError();
    if (firstInRun) {
        postApplicationSupportFailure(*firstInRun);
    }
    // A refused name ends here too, along with a save that failed twice. When the catalogue has no
    // error left, one with the same kind of code is built for the caller and the log, but not
    // posted.
    return failApplicationSupportWrite(
        fileName,
        firstInRun.value_or(CLVError(CLVErrorCode::ApplicationSupportFile,
                                     QStringLiteral("Application Support file create error."))),
        error);
}

} // namespace velloran
