#include "model/document/DocFileWrapper.h"

#include "platform/RegularFile.h"

#include <QFileInfo>

namespace velloran {

DocFileWrapper DocFileWrapper::withContents(QByteArray contents)
{
    DocFileWrapper wrapper;
    wrapper.fileSize_ = std::uint64_t(contents.size());
    wrapper.contents_ = std::move(contents);
    return wrapper;
}

DocFileWrapper DocFileWrapper::withPath(const QString &path, std::uint64_t maxBytes)
{
    DocFileWrapper wrapper;
    // A package is a folder; whatever else stands at the path is read only when the opened file
    // is a regular one.
    if (QFileInfo(path).isDir()) {
        wrapper.directory_ = true;
        return wrapper;
    }
    RegularFileError error;
    std::optional<QByteArray> bytes = readRegularFile(path, maxBytes, &error);
    if (!bytes) {
        wrapper.readFailure_ = error.reason;
        if (error.problem == RegularFileProblem::TooLarge) {
            wrapper.exceededLimit_ = true;
            wrapper.fileSize_ = error.size;
        }
        return wrapper;
    }
    wrapper.fileSize_ = std::uint64_t(bytes->size());
    wrapper.contents_ = std::move(*bytes);
    return wrapper;
}

} // namespace velloran
