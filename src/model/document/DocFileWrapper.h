// The contents of a file as the document machinery hands them to a reader: the bytes of a
// regular file, or a folder (a drawing package), with the file's size when its attributes were
// read. A wrapper is a value: copies share the bytes.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

class DocFileWrapper {
public:
    // A wrapper of nothing: no contents, no attributes.
    DocFileWrapper() = default;
    // A regular file with these bytes; its size attribute is their length.
    [[nodiscard]] static DocFileWrapper withContents(QByteArray contents);
    // What is at the path: a regular file read whole, or a folder; nothing when the path names
    // neither or cannot be read. Only a regular file is read (checked on the opened file, so a
    // device or a FIFO is never read from), and only up to maxBytes: a larger file is not read,
    // and keeps its size attribute.
    [[nodiscard]] static DocFileWrapper withPath(const QString &path, std::uint64_t maxBytes);

    [[nodiscard]] bool isRegularFile() const { return contents_.has_value(); }
    [[nodiscard]] bool isDirectory() const { return directory_; }
    // The bytes of a regular file; none for a folder or nothing.
    [[nodiscard]] const std::optional<QByteArray> &regularFileContents() const { return contents_; }
    // Hands the bytes of a regular file to the caller and lets go of them here, so that a reader
    // can free them as soon as it has parsed them; the size attribute stays.
    [[nodiscard]] std::optional<QByteArray> takeRegularFileContents()
    {
        std::optional<QByteArray> taken = std::move(contents_);
        contents_.reset();
        return taken;
    }
    // The size recorded in the file's attributes; none when they were not read.
    [[nodiscard]] std::optional<std::uint64_t> fileSize() const { return fileSize_; }
    // Why withPath read no bytes (empty when it did, or made a folder): one sentence for a message.
    [[nodiscard]] const QString &readFailure() const { return readFailure_; }
    // Whether withPath left the file unread because it held more than its limit.
    [[nodiscard]] bool exceededLimit() const { return exceededLimit_; }

private:
    QString readFailure_;
    bool exceededLimit_ = false;
    std::optional<QByteArray> contents_;
    std::optional<std::uint64_t> fileSize_;
    bool directory_ = false;
};

} // namespace velloran
