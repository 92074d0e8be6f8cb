/*
 * Keeps the user's copy of the help pages up to date with the shipped ones. prepareHelpFolder
 * drives the rest: it has checkForHelpUpdate compare the revision dates of the two front pages,
 * copies the shipped folder when no current copy is left, and then has the keyword index built
 * from the copied pages. The steps are joined through the file system: an outdated copy is deleted
 * during the check, and the copy step goes ahead only when the destination is gone. The check must
 * therefore run before the copy.
 */
#include "application/help/HelpFolder.h"

#include "application/help/HelpIndexBuilder.h"
#include "application/help/HelpPageScan.h"
#include "foundation/DateText.h"
#include "foundation/PlatformUtilities.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/Bundle.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace velloran {

namespace {

// The shipped pages are a few dozen files; a folder far larger is not ours.
constexpr int kHelpCopyMaxEntries = 10000;

bool helpCopyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir source(from);
    int count = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        // Directories and skipped links count too, so the 10001st entry ends the copy as a
        // failure.
        if (++count > kHelpCopyMaxEntries)
            return false;
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        const QString target = to + u'/' + source.relativeFilePath(path);
        // QFile::copy makes no parent folders and refuses an existing target, so a directory is
        // made when the iterator reaches it, ahead of the files inside.
        if (info.isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}

// Copies into a sibling folder first and renames it into place, so that a failed copy leaves
// nothing half made; an existing folder is never overwritten.
bool helpCopyShippedPages(const QString &shipped, const QString &helpFolder)
{
    if (QFileInfo::exists(helpFolder))
        return false;
    // The random suffix keeps two copies running at once from writing into the same partial
    // folder.
    const QString partial = helpFolder + QStringLiteral(".partial-") + QUuid::createUuid().toString(QUuid::Id128);
    if (helpCopyFolder(shipped, partial) && QDir().rename(partial, helpFolder))
        return true;
    QDir(partial).removeRecursively();
    return false;
}

} // namespace

QString userHelpFolderPath()
{
    const QString support = applicationSupportFolderPath();
    if (support.isEmpty() || !QDir().mkpath(support))
        return {};
    // The help folder itself is not made here: helpCopyShippedPages refuses a destination that
    // exists, even an empty one.
    return support + u'/' + QLatin1String(kHelpFolder);
}

QString shippedHelpFolderPath(const Bundle &bundle)
{
    const QString path = bundle.resourcesPath() + u'/' + QLatin1String(kHelpFolder);
    return QFileInfo(path).isDir() ? path : QString();
}

std::optional<QDateTime> helpPageRevisionDate(const QString &pagePath)
{
    const std::optional<QString> page = readHelpPageText(pagePath);
    if (!page)
        return std::nullopt;
    // Matched letter for letter, including case and spacing; it ends with the opening quote, so
    // the date starts right after it.
    static const QString tag = QStringLiteral("<meta name=\"revised\" content=\"");
    const qsizetype start = page->indexOf(tag);
    if (start < 0)
        return std::nullopt;
    const qsizetype begin = start + tag.size();
    const qsizetype end = page->indexOf(u'"', begin);
    if (end < 0)
        return std::nullopt;
    const QDateTime date = dateFromString(QStringView(*page).mid(begin, end - begin), kDateStyleMonthDayYear);
    // The reader answers the start of 1970 for text it cannot read: that is no revision date.
    if (!date.isValid() || date.toSecsSinceEpoch() == 0)
        return std::nullopt;
    return date;
}

bool checkForHelpUpdate(const QString &copiedFrontPagePath, const QString &shippedFolderPath)
{
    const std::optional<QDateTime> copied = helpPageRevisionDate(copiedFrontPagePath);
    if (!copied)
        return false;
    if (shippedFolderPath.isEmpty() || !QFileInfo(shippedFolderPath).isDir())
        return true;
    const std::optional<QDateTime> shipped =
        helpPageRevisionDate(shippedFolderPath + u'/' + QLatin1String(kHelpFrontPage));
    if (!shipped)
        return true;
    // Equal dates keep the copy. The whole folder goes, with its index and any results pages
    // written into it.
    if (*shipped > *copied) {
        QDir(QFileInfo(copiedFrontPagePath).path()).removeRecursively();
        return false;
    }
    return true;
}

HelpFolderPreparation prepareHelpFolder(const QString &helpFolderPath, const QString &shippedFolderPath)
{
    HelpFolderPreparation preparation;
    if (helpFolderPath.isEmpty())
        return preparation;
    bool current = false;
    if (QFileInfo(helpFolderPath).isDir())
        current = checkForHelpUpdate(helpFolderPath + u'/' + QLatin1String(kHelpFrontPage), shippedFolderPath);
    if (!current && !shippedFolderPath.isEmpty() && QFileInfo(shippedFolderPath).isDir()
        && helpCopyShippedPages(shippedFolderPath, helpFolderPath) && QFileInfo(helpFolderPath).isDir()) {
        preparation.copied = true;
        current = true;
        // A failed index is only reported: the pages are in place, so the copy still counts as
        // ready.
        processHelpIndex(helpFolderPath, &preparation.indexError);
    }
    preparation.ready = current && QFileInfo(helpFolderPath).isDir();
    return preparation;
}

} // namespace velloran
