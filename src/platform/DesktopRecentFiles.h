// The desktop's list of recently used files: the bookmark file "recently-used.xbel" in the
// user's data folder ($XDG_DATA_HOME, else ~/.local/share), which file dialogs and other
// programs of the desktop read and write. Each entry is a bookmark of one file with the
// programs that used it.
//
// The file is shared: every change reads it afresh, changes only this program's part (its
// application record in an entry, and an entry that no other program names), keeps every other
// element and attribute as it was, and replaces the file whole and atomically. A file that does
// not read as a bookmark file is never written over.
//
// Headless and blocking (the file is small); main thread only.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace velloran {

class DesktopRecentFiles {
public:
    // The program as the entries name it: its name and the command that opens a file ("%u" the
    // file's address).
    struct Application {
        QString name;
        QString exec;
    };

    DesktopRecentFiles(QString filePath, Application application);

    // $XDG_DATA_HOME/recently-used.xbel, else ~/.local/share/recently-used.xbel.
    [[nodiscard]] static QString defaultFilePath();
    [[nodiscard]] const QString &filePath() const { return filePath_; }

    // The file used now: its entry is made or refreshed (modified and visited times, this
    // program's use count and time; the MIME type when the entry had none). False when the
    // desktop's file could not be read or written; it is then left as it was.
    bool noteFile(const QString &path, const QString &mimeType, const QDateTime &now = QDateTime::currentDateTimeUtc());
    // This program's record goes from the file's entry, and the entry goes when no program
    // remains in it. True when nothing needed changing.
    bool forgetFile(const QString &path);
    // The same for every entry.
    bool forgetAllFiles();
    // The local files whose entries name this program, most recently used by it first.
    [[nodiscard]] QStringList filesOfApplication() const;

private:
    QString filePath_;
    Application application_;
};

} // namespace velloran
