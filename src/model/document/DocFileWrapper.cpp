#include "model/document/DocFileWrapper.h"

#include <QFile>
#include <QFileInfo>

namespace velloran {

DocFileWrapper DocFileWrapper::withContents(QByteArray contents)
{
    DocFileWrapper wrapper;
    wrapper.fileSize_ = std::uint64_t(contents.size());
    wrapper.contents_ = std::move(contents);
    return wrapper;
}

DocFileWrapper DocFileWrapper::withPath(const QString &path)
{
    DocFileWrapper wrapper;
    const QFileInfo info(path);
    if (info.isDir()) {
        wrapper.directory_ = true;
        return wrapper;
    }
    if (!info.isFile())
        return wrapper;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return wrapper;
    wrapper.fileSize_ = std::uint64_t(std::max<qint64>(0, file.size()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return DocFileWrapper();
    wrapper.contents_ = std::move(bytes);
    return wrapper;
}

} // namespace velloran
