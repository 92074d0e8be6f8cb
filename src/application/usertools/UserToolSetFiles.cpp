#include "application/usertools/UserToolSetFiles.h"

#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NameRules.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velloran {

namespace {

constexpr char kFolderName[] = "UserTools";
constexpr char kSetFileExtension[] = ".plist";
constexpr int kDefaultNameCount = 49;
// A set file larger than this is skipped unread.
constexpr qint64 kLargestSetFile = 64 * 1024 * 1024;

// The catalogue's folder-or-file error, which only the first failure of a run gets; later ones
// leave the error empty, so that a series of failures is one alert.
void setSupportError(CLVError *error)
{
    if (!error)
        return;
    if (std::optional<CLVError> first = applicationSupportFileError())
        *error = *first;
}

void setError(CLVError *error, const CLVError &value)
{
    if (error)
        *error = value;
}

bool makeFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    return QFileInfo(folder).isDir();
}

// The trash when it takes the file, else a plain delete.
bool trashOrDelete(const QString &path, CLVError *error)
{
    QFile file(path);
    if (file.moveToTrash())
        return true;
    if (QFile::remove(path))
        return true;
    setError(error, fileDeleteError());
    return false;
}

} // namespace

QString userToolsFolderPath()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + QLatin1String(kFolderName);
}

QString userToolsFilePath(const QString &folder, const QString &name)
{
    return folder + u'/' + name + QLatin1String(kSetFileExtension);
}

std::optional<QStringList> userToolsFileNames(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    const QDir dir(folder);
    if (!dir.isReadable())
        return std::nullopt;
    QStringList names;
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &file : files) {
        if (isPlistFileName(file))
            names.append(file.chopped(int(qstrlen(kSetFileExtension))));
    }
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

QString newUserToolsName(const QString &folder)
{
    const QStringList taken = userToolsFileNames(folder).value_or(QStringList());
    const QString format = clvLocalizedString(QStringLiteral("User Tools")) + QStringLiteral(" %1");
    for (int number = 1; number <= kDefaultNameCount; ++number) {
        const QString name = format.arg(number);
        if (!taken.contains(name))
            return name;
    }
    return {};
}

bool canUseUserToolsName(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'/') || name.contains(QChar(0)))
        return false;
    if (userToolsFileNames(folder).value_or(QStringList()).contains(name))
        return false;
    if (!makeFolder(folder))
        return false;
    const QString path = userToolsFilePath(folder, name);
    // Whatever stands there, as the file system resolves the name (a dangling link too).
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        return false;
    // Names the file system refuses (too long, bytes it cannot store) are found by trying one.
    QFile probe(path);
    if (!probe.open(QIODevice::NewOnly | QIODevice::WriteOnly))
        return false;
    constexpr char kProbeBytes[] = {0, 1, 0, 1};
    const bool written = probe.write(kProbeBytes, sizeof kProbeBytes) == qint64(sizeof kProbeBytes);
    probe.close();
    return QFile::remove(path) && written;
}

namespace {

// A set file's dictionary; none with why, or with an empty why for an empty file (which is no
// set and no fault either).
std::optional<PlistDictionary> readSetDictionary(const QString &path, QString *why)
{
    // Only a regular file of a bounded size: a FIFO would wait for ever, a link to a device
    // grow without end.
    RegularFileError problem;
    const std::optional<QByteArray> read = readRegularFile(path, std::uint64_t(kLargestSetFile), &problem);
    if (!read) {
        *why = problem.problem == RegularFileProblem::TooLarge
                   ? clvLocalizedString(QStringLiteral("The tool set file is too large."))
                   : problem.reason;
        return std::nullopt;
    }
    const QByteArray &bytes = *read;
    if (bytes.isEmpty())
        return std::nullopt;
    QString reason;
    const PlistValue value = plistFromData(bytes, nullptr, &reason);
    if (!reason.isEmpty() || !value.isDictionary()) {
        *why = reason.isEmpty() ? clvLocalizedString(QStringLiteral("The file holds no tool set.")) : reason;
        return std::nullopt;
    }
    return value.toDictionary();
}

} // namespace

UserToolSetsLoad loadUserToolSets(const QString &folder)
{
    UserToolSetsLoad load;
    const std::optional<QStringList> names = userToolsFileNames(folder);
    if (!names)
        return load;
    load.sets.reserve(std::size_t(names->size()));
    for (const QString &name : *names) {
        QString why;
        const std::optional<PlistDictionary> dictionary = readSetDictionary(userToolsFilePath(folder, name), &why);
        // One bad file is skipped; the sets after it still load.
        if (!dictionary) {
            if (!why.isEmpty())
                load.skipped.append(name);
            continue;
        }
        load.sets.push_back(CLVUserTools::fromPropertyList(*dictionary));
    }
    return load;
}

std::optional<CLVUserTools> readUserToolsFile(const QString &folder, const QString &name, QString *why)
{
    QString reason;
    const std::optional<PlistDictionary> dictionary =
        folder.isEmpty() ? std::nullopt : readSetDictionary(userToolsFilePath(folder, name), &reason);
    if (!dictionary) {
        if (why)
            *why = reason.isEmpty() ? clvLocalizedString(QStringLiteral("The file holds no tool set.")) : reason;
        return std::nullopt;
    }
    return CLVUserTools::fromPropertyList(*dictionary);
}

bool saveUserToolsSet(const QString &folder, const CLVUserTools &set, CLVError *error)
{
    const QString &name = set.nameUserTools();
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'/') || name.contains(QChar(0))) {
        setSupportError(error);
        return false;
    }
    if (!makeFolder(folder)) {
        setSupportError(error);
        return false;
    }
    QString reason;
    const QByteArray bytes = plistToData(PlistValue(set.propertyListRepresentation()), PlistFormat::Xml, &reason);
    if (bytes.isEmpty() || !writeFileAtomically(userToolsFilePath(folder, name), bytes, &reason)) {
        setError(error, fileSaveErrorWithReason(reason));
        return false;
    }
    return true;
}

namespace {

// The file of the old name, once the set is written under its own: to the trash. Nothing when the
// old name is the set's, or names no file, or (on a volume that ignores case) the file just written.
bool trashReplacedFile(const QString &folder, const CLVUserTools &set, const QString &oldName, CLVError *error)
{
    if (oldName.isEmpty() || oldName == set.nameUserTools())
        return true;
    const QString oldPath = userToolsFilePath(folder, oldName);
    const QFileInfo oldFile(oldPath);
    if (!oldFile.exists())
        return true;
    if (oldFile.canonicalFilePath() == QFileInfo(userToolsFilePath(folder, set.nameUserTools())).canonicalFilePath())
        return true;
    return trashOrDelete(oldPath, error);
}

} // namespace

bool saveUserToolsSetReplacing(const QString &folder, const CLVUserTools &set, const QString &oldName, CLVError *error)
{
    // The new file first: a failed write leaves the old one where it was.
    return saveUserToolsSet(folder, set, error) && trashReplacedFile(folder, set, oldName, error);
}

bool renameUserToolsSet(const QString &folder, CLVUserTools &set, const QString &newName, CLVError *error)
{
    const QString oldName = set.nameUserTools();
    set.setNameUserTools(newName);
    if (!saveUserToolsSet(folder, set, error)) {
        set.setNameUserTools(oldName);
        return false;
    }
    // Written: the set has its new name and file even when the old file cannot go.
    return trashReplacedFile(folder, set, oldName, error);
}

bool removeUserToolsFile(const QString &folder, const QString &name, CLVError *error)
{
    if (name.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir()) {
        setSupportError(error);
        return false;
    }
    return trashOrDelete(userToolsFilePath(folder, name), error);
}

} // namespace velloran
