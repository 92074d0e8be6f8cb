/*
 * Opens a path, asks the descriptor what it really is, and hands it on only when it is a regular
 * file. readRegularFile builds on openRegularFileForReading: it takes the size found there as a
 * first limit, then counts the bytes as they arrive. Failures go through regularFileProblem, and
 * once a descriptor is open, each failing path closes it first.
 */
#include "platform/RegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velloran {

namespace {

// A null error is allowed: the caller then learns of the failure from the return value alone.
bool regularFileProblem(RegularFileError *error, RegularFileProblem problem, QString reason, std::uint64_t size = 0)
{
    if (error)
        *error = RegularFileError{problem, size, std::move(reason)};
    return false;
}

QString systemReason(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

QString notRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("It is a folder, not a file.");
    if (S_ISFIFO(mode))
        return QStringLiteral("It is a pipe (FIFO), not a regular file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("It is a device, not a regular file.");
    if (S_ISSOCK(mode))
        return QStringLiteral("It is a socket, not a regular file.");
    return QStringLiteral("It is not a regular file.");
}

} // namespace

int openRegularFileForReading(const QString &path, RegularFileError *error)
{
    const QByteArray encoded = QFile::encodeName(path);
    // Non-blocking for the open only: a FIFO without a writer would otherwise hold it for ever.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        regularFileProblem(error, RegularFileProblem::CannotOpen, systemReason(errno));
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        // Kept before close, which may itself change errno.
        const int code = errno;
        ::close(fd);
        regularFileProblem(error, RegularFileProblem::CannotOpen, systemReason(code));
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        regularFileProblem(error, RegularFileProblem::NotRegular, notRegularReason(status.st_mode));
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // The size travels in *error on success too; readRegularFile takes it from there.
    if (error)
        *error = RegularFileError{RegularFileProblem::None, std::uint64_t(status.st_size), {}};
    return fd;
}

std::optional<QByteArray> readRegularFile(const QString &path, std::uint64_t maxBytes, RegularFileError *error)
{
    // A local error, so that the size is known even when the caller passed null.
    RegularFileError opened;
    const int fd = openRegularFileForReading(path, &opened);
    if (fd < 0) {
        regularFileProblem(error, opened.problem, opened.reason);
        return std::nullopt;
    }
    // Closes the descriptor, so its result must be returned at once.
    const auto tooLarge = [&](std::uint64_t size) {
        ::close(fd);
        regularFileProblem(error, RegularFileProblem::TooLarge,
                           QStringLiteral("It holds %1 bytes; at most %2 are read.").arg(size).arg(maxBytes), size);
        return std::nullopt;
    };
    // Checked before the reserve below, which therefore asks for no more than maxBytes.
    if (opened.size > maxBytes)
        return tooLarge(opened.size);
    QByteArray data;
    data.reserve(qsizetype(opened.size));
    char buffer[65536];
    // Reads to the end of the file, not to the size fstat gave, which may be out of date by now.
    for (;;) {
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            regularFileProblem(error, RegularFileProblem::ReadFailed, systemReason(code), opened.size);
            return std::nullopt;
        }
        if (read == 0)
            break;
        // Tested before the append, so data stays within the limit: with maxBytes 100000 and two
        // full reads of 65536, the second makes 131072 and is refused.
        if (std::uint64_t(data.size()) + std::uint64_t(read) > maxBytes)
            return tooLarge(std::uint64_t(data.size()) + std::uint64_t(read));
        data.append(buffer, qsizetype(read));
    }
    ::close(fd);
    if (error)
        *error = RegularFileError{RegularFileProblem::None, std::uint64_t(data.size()), {}};
    return data;
}

} // namespace velloran
