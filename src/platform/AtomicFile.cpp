#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

} // namespace

AtomicFile::AtomicFile(const QString &path)
    : path_(path)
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
    // Beside the file, named so that a listing shows what it is; mkostemp creates it with
    // O_EXCL, so an existing name (a planted link included) is never opened.
    QByteArray pattern = QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName()) + ".saving-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    fd_ = fd;
    temporaryPath_ = pattern;
    if (::fchmod(fd_, atomicFileMode(QFile::encodeName(path_))) != 0)
        return fail(errno);
    return true;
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
    if (::fsync(fd_) != 0)
        return fail(errno);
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

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *errorString)
{
    AtomicFile file(path);
    const bool written = file.open() && file.write(bytes.constData(), std::size_t(bytes.size())) && file.commit();
    if (!written && errorString)
        *errorString = file.errorString();
    return written;
}

} // namespace velloran
