#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

namespace velloran {

namespace {

// The mode a new file gets: the old file's when a regular file stands at the name (a save keeps
// its permissions), else what the umask leaves of rw-rw-rw-.
mode_t atomicFileMode(const QByteArray &path)
{
    struct stat status {};
    if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Whether anything, a link or a folder included, stands at the name.
bool somethingStandsAt(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 || errno != ENOENT;
}

// Unnamed files are given their name through /proc/self/fd; without /proc they cannot be.
bool unnamedTemporaryFilesUsable()
{
    static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
    return usable;
}

// The errors of a file system (or kernel) that has no unnamed files: the save goes on with a
// named temporary file. Any other error is the save's own failure.
bool noUnnamedFilesError(int code)
{
    return code == EOPNOTSUPP || code == EISDIR || code == EINVAL || code == ENOSYS;
}

// A leftover younger than this may be a save that has made its file and not yet locked it.
constexpr std::time_t kStaleSavingSeconds = 5;

// Moves a killed package save's old package back to its name when nothing stands there, then
// removes the staging folder. A kill between the two renames of a package save leaves the old
// package inside the staging folder: it is the user's drawing, never thrown away.
bool removeStalePackageStaging(const QString &staging, const QString &target)
{
    const QString previous = staging + QStringLiteral("/previous");
    const QFileInfo old(previous);
    if ((old.exists() || old.isSymLink()) && !QFileInfo::exists(target) && !QFileInfo(target).isSymLink()
        && !QDir().rename(previous, target))
        return false;
    return QDir(staging).removeRecursively();
}

} // namespace

QByteArray savingFilePattern(const QString &path)
{
    const QFileInfo info(path);
    return QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName()) + ".saving-XXXXXX";
}

int removeStaleSavingFiles(const QString &path)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty())
        return 0;
    const QByteArray folder = QFile::encodeName(info.path());
    const QByteArray prefix = '.' + QFile::encodeName(info.fileName()) + ".saving-";
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    const int folderFd = ::dirfd(dir);
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() != std::size_t(prefix.size()) + 6 || !name.starts_with(std::string_view(prefix.constData(), std::size_t(prefix.size()))))
            continue;
        struct stat status {};
        if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || status.st_uid != ::geteuid()
            || (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) || now - status.st_mtime < kStaleSavingSeconds)
            continue;
        const int fd = ::openat(folderFd, entry->d_name,
                                O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (S_ISDIR(status.st_mode) ? O_DIRECTORY : 0));
        if (fd < 0)
            continue;
        // A running save holds its lock; a killed one's went with its process.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            const bool gone = S_ISDIR(status.st_mode)
                ? removeStalePackageStaging(QFile::decodeName(folder + '/' + entry->d_name), path)
                : ::unlinkat(folderFd, entry->d_name, 0) == 0;
            removed += gone ? 1 : 0;
        }
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

AtomicFile::AtomicFile(const QString &path, CommitFlush flush)
    : path_(path)
    , flush_(flush)
{
}

AtomicFile::~AtomicFile() { discardTemporary(); }

bool AtomicFile::fail(int code)
{
    errorString_ = QString::fromLocal8Bit(std::strerror(code));
    discardTemporary();
    markFailed();
    return false;
}

void AtomicFile::discardTemporary()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    unnamed_ = false;
    if (!temporaryPath_.isEmpty()) {
        ::unlink(temporaryPath_.constData());
        temporaryPath_.clear();
    }
}

bool AtomicFile::open()
{
    if (fd_ >= 0)
        return true;
    const QFileInfo info(path_);
    if (path_.isEmpty() || info.fileName().isEmpty())
        return fail(ENOENT);
    const mode_t mode = atomicFileMode(QFile::encodeName(path_));
    if (unnamedTemporaryFilesUsable()) {
        const int fd = ::open(QFile::encodeName(info.path()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            fd_ = fd;
            unnamed_ = true;
            if (::fchmod(fd_, mode) != 0)
                return fail(errno);
            return true;
        }
        if (!noUnnamedFilesError(errno))
            return fail(errno);
    }
    return openNamedTemporary();
}

bool AtomicFile::openNamedTemporary()
{
    removeStaleSavingFiles(path_);
    // Beside the file, named so that a listing shows what it is; mkostemp creates it with
    // O_EXCL, so an existing name (a planted link included) is never opened.
    QByteArray pattern = savingFilePattern(path_);
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    fd_ = fd;
    temporaryPath_ = pattern;
    // Held while the save runs, so that another save's clean-up leaves the file alone.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0)
        return fail(errno);
    if (::fchmod(fd_, atomicFileMode(QFile::encodeName(path_))) != 0)
        return fail(errno);
    return true;
}

// Links the unnamed file under a fresh temporary name beside the file, for the rename to move.
bool AtomicFile::nameUnnamedTemporary()
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray descriptor = "/proc/self/fd/" + QByteArray::number(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = savingFilePattern(path_);
        for (qsizetype at = name.size() - 6; at < name.size(); ++at)
            name[at] = letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
        if (::linkat(AT_FDCWD, descriptor.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            temporaryPath_ = name;
            unnamed_ = false;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool AtomicFile::take(const char *data, std::size_t size)
{
    if (fd_ < 0)
        return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd_, data + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            errorString_ = QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC));
            return false;
        }
        done += std::size_t(written);
    }
    return true;
}

bool AtomicFile::startOver()
{
    return fd_ >= 0 && ::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0;
}

bool AtomicFile::commit()
{
    if (fd_ < 0)
        return false;
    if (failed()) {
        discardTemporary();
        return false;
    }
    if ((flush_ == CommitFlush::Always || somethingStandsAt(path_)) && ::fsync(fd_) != 0)
        return fail(errno);
    if (unnamed_ && !nameUnnamedTemporary())
        return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(errno);
    // rename() replaces the directory entry itself: a link standing there goes, its target stays.
    if (::rename(temporaryPath_.constData(), QFile::encodeName(path_).constData()) != 0)
        return fail(errno);
    temporaryPath_.clear();
    return true;
}

QString AtomicFile::errorString() const { return errorString_; }

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *errorString, CommitFlush flush)
{
    AtomicFile file(path, flush);
    const bool written = file.open() && file.write(bytes.constData(), std::size_t(bytes.size())) && file.commit();
    if (!written && errorString)
        *errorString = file.errorString();
    return written;
}

} // namespace velloran
