/*
 * Keeps the files of fuzzed inputs in one temporary folder per process. The first call to
 * fuzzFilesFolder() makes it and points the XDG config and data variables into it, so that call
 * must come before code that looks those places up. The write and read helpers take whole paths
 * and do not make the folder themselves.
 */
#include "FuzzFiles.h"

#include "FuzzEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace velloran::fuzz {

QString fuzzFilesFolder()
{
    // Both statics are set once, on the first call. The QTemporaryDir lives until normal exit and
    // then removes the folder; an abort skips that.
    static const QString folder = [] {
        // In memory where the system has it: the writers sync what they write, which on a disk
        // would take most of each input's time.
        static QTemporaryDir made(QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm/velloran-fuzz-XXXXXX")
                                                                                 : QDir::tempPath() + QStringLiteral("/velloran-fuzz-XXXXXX"));
        if (!made.isValid())
            fuzzFailure("no folder for the fuzzed files", "", 0);
        const QString path = made.path();
        QDir().mkpath(path + QStringLiteral("/config"));
        QDir().mkpath(path + QStringLiteral("/data"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path + QStringLiteral("/config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path + QStringLiteral("/data")));
        return path;
    }();
    return folder;
}

void writeFuzzFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzzFailure("a fuzzed file could not be written", bytes);
}

// A file that cannot be opened and an empty file both give an empty array.
QByteArray fuzzFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace velloran::fuzz
