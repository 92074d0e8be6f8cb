/*
 * Finds the shipped manuals, keeps cached copies of two of them current and hands the chosen file
 * to the URL opener. A request for a cached manual reads the shipped bytes, compares them with the
 * copy, rewrites the copy if they differ and then opens it. A flag for each of these manuals lets
 * later requests skip the reading and comparing. The French manual bypasses the copy and opens
 * from the shipped folder. The steps stop at the first failure and the request answers false.
 */
#include "ui/menus/palettes/ManualCopies.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/PlatformUtilities.h"
#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "ui/ControlTouches.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

namespace velloran {

namespace {

// Larger files are no manual of ours: refused rather than read whole into memory.
constexpr qint64 kLargestManualBytes = 64 * 1024 * 1024;

void presentManualError(const QuestionPresenter &questions, const CLVError &error)
{
    askQuestionThrough(questions, nullptr, AlertQuestion{AlertQuestion::Style::Warning, error.description(), error.failureReason(),
                                                     {Bundle::main().localizedString(QStringLiteral("OK"))}});
}

CLVError manualReadError(const QString &fileName, const QString &reason)
{
    return CLVError(CLVErrorCode::FileRead, QStringLiteral("The manual “%1” could not be read.").arg(fileName), reason);
}

// The shipped manual's bytes; none, with the alert shown, when it is missing or unreadable.
std::optional<QByteArray> readShippedManual(const QuestionPresenter &questions, const QString &folder, const QString &fileName)
{
    // An empty folder must be caught before QDir sees it, because QDir takes an empty path as the
    // current directory and would look for the manual there.
    if (folder.isEmpty()) {
        presentManualError(questions, manualReadError(fileName, QStringLiteral("The program's manuals were not found.")));
        return std::nullopt;
    }
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        presentManualError(questions, manualReadError(fileName, file.errorString()));
        return std::nullopt;
    }
    // The size is checked before anything is read. A file of exactly 67,108,864 bytes still
    // passes; one byte more is refused.
    if (file.size() > kLargestManualBytes) {
        presentManualError(questions, manualReadError(fileName, QStringLiteral("The file is too large.")));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll has no failure result of its own, so a read that broke off shows only in the file's
    // error state. Without this check a truncated manual could be written over a good copy.
    if (file.error() != QFileDevice::NoError) {
        presentManualError(questions, manualReadError(fileName, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

// A missing copy has size 0 and so differs from any manual with content; for an empty manual the
// failed open gives the same answer. The size comparison spares reading a copy that cannot match.
bool copyHoldsBytes(const QString &path, const QByteArray &bytes)
{
    QFile copy(path);
    if (copy.size() != bytes.size() || !copy.open(QIODevice::ReadOnly))
        return false;
    return copy.readAll() == bytes;
}

// Writes the copy atomically, making its folder when needed; the catalogue's file error (shown
// once per run) when it fails.
bool writeManualCopy(const QuestionPresenter &questions, const QString &folder, const QString &path, const QByteArray &bytes)
{
    QString reason;
    // The folder comes first, since the write needs it. If making it fails, the write is not tried
    // and the reason stays empty.
    const bool written = QDir().mkpath(folder) && writeFileAtomically(path, bytes, &reason);
    if (written)
        return true;
    // Logged on each failure, including those for which the catalogue gives no error and no alert
    // appears.
    qWarning("velloran: the manual copy %s could not be written: %s", qPrintable(path), qPrintable(reason));
    if (const std::optional<CLVError> error = applicationSupportFileError())
        presentManualError(questions, *error);
    return false;
}

} // namespace

// Takes the first candidate that is an existing directory. A VELLORAN_MANUALS that names no
// directory is passed over, and the search goes on beside the executable.
QString ManualCopies::shippedManualsFolderPath()
{
    QStringList candidates;
    if (const QString fromEnvironment = qEnvironmentVariable("VELLORAN_MANUALS"); !fromEnvironment.isEmpty())
        candidates.append(fromEnvironment);
    // applicationDirPath needs the application object; without one only the environment variable
    // counts.
    if (QCoreApplication::instance()) {
        const QDir executableDir(QCoreApplication::applicationDirPath());
        candidates.append(executableDir.filePath(QStringLiteral("manuals")));
        // cleanPath folds the "..": an executable in /usr/bin gives /usr/share/velloran/manuals.
        candidates.append(QDir::cleanPath(executableDir.filePath(QStringLiteral("../share/velloran/manuals"))));
    }
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return {};
}

QString ManualCopies::manualCopiesFolderPath()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // A relative cache path would move with the current directory, so it counts as no cache
    // folder. The folder answered here may not exist yet; writing a copy makes it.
    if (cache.isEmpty() || QDir::isRelativePath(cache))
        return {};
    return QDir(cache).filePath(QStringLiteral("velloran/Manuals"));
}

ManualCopies::ManualCopies() : ManualCopies(shippedManualsFolderPath(), manualCopiesFolderPath()) {}

ManualCopies::ManualCopies(QString shippedFolder, QString copiesFolder, QuestionPresenter questions, UrlOpener opener)
    : shippedFolder_(std::move(shippedFolder))
    , copiesFolder_(std::move(copiesFolder))
    , questions_(std::move(questions))
    , opener_(std::move(opener))
{
}

bool ManualCopies::openManualAction()
{
    return openRefreshedCopy(QString::fromLatin1(kUserManualFileName), userManualRefreshed_);
}

bool ManualCopies::openColorPickerManualAction()
{
    return openRefreshedCopy(QString::fromLatin1(kColorPickerManualFileName), colorPickerManualRefreshed_);
}

bool ManualCopies::openManualFRAction()
{
    if (copiesFolder_.isEmpty())
        return false;
    const QString fileName = QString::fromLatin1(kFrenchManualFileName);
    const QString path = shippedFolder_.isEmpty() ? QString() : QDir(shippedFolder_).filePath(fileName);
    // Checked here so that a missing file is reported as not found, not as a lack of a PDF viewer.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        presentManualError(questions_, manualReadError(fileName, QStringLiteral("The program's manuals were not found.")));
        return false;
    }
    return openManualFile(path);
}

// The copy is compared with the shipped manual only until it is known current in this run, and
// is opened once: a stale copy is rewritten before the viewer sees it.
bool ManualCopies::openRefreshedCopy(const QString &fileName, bool &refreshedThisRun)
{
    if (copiesFolder_.isEmpty()) {
        presentManualError(questions_, applicationSupportFolderError());
        return false;
    }
    const QString copyPath = QDir(copiesFolder_).filePath(fileName);
    // The flag alone is not enough: a copy deleted during the run fails the isFile test and is
    // made again below.
    if (refreshedThisRun && QFileInfo(copyPath).isFile())
        return openManualFile(copyPath);
    const std::optional<QByteArray> shipped = readShippedManual(questions_, shippedFolder_, fileName);
    if (!shipped)
        return false;
    if (!copyHoldsBytes(copyPath, *shipped) && !writeManualCopy(questions_, copiesFolder_, copyPath, *shipped))
        return false;
    // Set only once the copy matches the shipped bytes, so after a failed read or write the next
    // request tries again. The flag is the caller's member, one for each manual.
    refreshedThisRun = true;
    return openManualFile(copyPath);
}

bool ManualCopies::openManualFile(const QString &path)
{
    if (openUrl(QUrl::fromLocalFile(path), opener_))
        return true;
    presentManualError(questions_, CLVError(CLVErrorCode::FileRead,
                                QStringLiteral("The manual “%1” could not be opened.").arg(QFileInfo(path).fileName()),
                                QStringLiteral("The desktop has no application that shows PDF files.")));
    return false;
}

} // namespace velloran
