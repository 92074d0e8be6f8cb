/*
 * Keeps up to ten absolute drawing paths, most recent first, in step with the application state
 * and, when there is one, the desktop's recent files. Opening, forgetting and clearing change the
 * paths first, then record them, then tell the desktop, and call the change handler last, so a
 * handler reading the list sees the finished result. Restoring fills the list without writing it
 * back.
 */
#include "application/RecentDocuments.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "application/RecentFileList.h"
#include "platform/DesktopRecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeDatabase>

namespace velloran {

namespace {

Q_LOGGING_CATEGORY(lcRecentDocuments, "velloran.application.recent")

QString recentDocumentPath(const QString &path)
{
    // Entries are compared as text, so "/a/../b" and "/b" must both become "/b". Links are not
    // resolved: a link and its target count as two files.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

// The delegate is held by reference and must outlive this object; the desktop pointer may be null
// and is tested before each use.
RecentDocuments::RecentDocuments(CLVAppDelegate &delegate, DesktopRecentFiles *desktop)
    : delegate_(delegate), desktop_(desktop)
{
}

void RecentDocuments::restore()
{
    paths_.clear();
    const PlistValue stored = delegate_.appStateObjectForKey(QString::fromLatin1(kRecentDocumentsKey));
    QStringList found;
    if (stored.isArray()) {
        for (const PlistValue &entry : stored.toArray()) {
            if (entry.isString() && QDir::isAbsolutePath(entry.toString()))
                found.append(recentDocumentPath(entry.toString()));
        }
    } else if (desktop_) {
        found = desktop_->filesOfApplication();
    }
    // The first of two equal paths wins, which keeps the more recent place; entries past the tenth
    // are dropped.
    for (const QString &path : found) {
        if (!paths_.contains(path) && std::uint64_t(paths_.size()) < kKeptCount)
            paths_.append(path);
    }
    if (changed_)
        changed_();
}

void RecentDocuments::noteDocument(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString absolute = recentDocumentPath(path);
    // The list object binds to these locals by reference, so they must live as long as it does.
    // With 10 shown it would keep 15, hence the trim after entering.
    std::uint64_t shown = kKeptCount;
    bool frozen = false;
    RecentFileList list(paths_, shown, frozen);
    list.enterPath(absolute);
    // The list keeps no extra entries beyond those shown.
    while (std::uint64_t(paths_.size()) > kKeptCount)
        paths_.removeLast();
    record();
    if (desktop_) {
        const QString mimeType = QMimeDatabase().mimeTypeForFile(absolute).name();
        if (!desktop_->noteFile(absolute, mimeType))
            qCWarning(lcRecentDocuments, "the desktop's recently used files (%s) were left as they were",
                      qUtf8Printable(desktop_->filePath()));
    }
    if (changed_)
        changed_();
}

void RecentDocuments::forgetDocument(const QString &path)
{
    const QString absolute = recentDocumentPath(path);
    std::uint64_t shown = kKeptCount;
    bool frozen = false;
    RecentFileList list(paths_, shown, frozen);
    if (list.removePath(absolute))
        record();
    // Done even when the path was not in the ten kept here, as the desktop's list may still hold
    // it.
    if (desktop_)
        (void)desktop_->forgetFile(absolute);
    if (changed_)
        changed_();
}

void RecentDocuments::clear()
{
    paths_.clear();
    record();
    if (desktop_)
        (void)desktop_->forgetAllFiles();
    if (changed_)
        changed_();
}

void RecentDocuments::record()
{
    PlistArray array;
    for (const QString &path : paths_)
        array.append(PlistValue::string(path));
    // An empty list is kept as one: the desktop's list is read only when there is none.
    delegate_.recordAppState(PlistValue(std::move(array)), QString::fromLatin1(kRecentDocumentsKey));
}

} // namespace velloran
