// Reading a file from outside: only a regular file, and never more than the caller can hold.
//
// The check is made on the opened descriptor, not on the name, so that nothing swapped in
// between the check and the read is read: a device (/dev/zero grows without end), a FIFO (blocks
// for ever without a writer) or a folder is refused at once, whether it is named directly or
// through a symbolic link. The open itself never waits for a FIFO's writer.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

enum class RegularFileProblem {
    None,
    // The file cannot be opened (missing, no permission): the system's reason is given.
    CannotOpen,
    // A device, a FIFO, a socket or a folder.
    NotRegular,
    // Larger than the caller's limit; the size is given.
    TooLarge,
    // The read failed part-way.
    ReadFailed,
};

struct RegularFileError {
    RegularFileProblem problem = RegularFileProblem::None;
    // The file's size in bytes when known (always for TooLarge).
    std::uint64_t size = 0;
    // One short sentence for a message, without the path.
    QString reason;
};

// The descriptor of the regular file at the path, open for reading (close-on-exec, blocking);
// -1 with the problem in *error. The caller closes it.
[[nodiscard]] int openRegularFileForReading(const QString &path, RegularFileError *error);

// The whole regular file when it holds at most maxBytes; none with the problem in *error. A file
// that grows while it is read is cut at maxBytes + 1 and refused as too large.
[[nodiscard]] std::optional<QByteArray> readRegularFile(const QString &path, std::uint64_t maxBytes,
                                                        RegularFileError *error);

} // namespace velloran
