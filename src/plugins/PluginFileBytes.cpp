/*
 * Reads a whole file into memory within a lower and an upper size limit. The size is checked
 * before opening, so an oversized file costs no read, and again on the bytes received.
 */
#include "plugins/PluginFileBytes.h"

#include "model/document/CLVDocDictOperation.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace velloran {

namespace {

void setPluginReadReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

} // namespace

std::optional<QByteArray> readPluginFileBytes(const QString &path, std::int64_t minimumBytes, QString *reason)
{
    const QFileInfo info(path);
    // Directories and special files such as pipes are refused here, before an open that could
    // block.
    if (!info.isFile()) {
        setPluginReadReason(reason, QStringLiteral("%1 is no file").arg(path));
        return std::nullopt;
    }
    const std::uint64_t cap = maximumDocumentFileBytes();
    if (info.size() < 0 || std::uint64_t(info.size()) > cap) {
        setPluginReadReason(reason, QStringLiteral("%1 is larger than the %2 bytes a drawing may hold").arg(path).arg(cap));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setPluginReadReason(reason, QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // A file that grows while it is read is still held to the cap.
    QByteArray data = file.read(qint64(std::min<std::uint64_t>(cap, std::uint64_t(info.size())) + 1));
    // The read asks for one byte beyond the size seen: with a cap of 100 and a file of 100, a
    // result of 101 bytes proves growth and is refused.
    if (std::uint64_t(data.size()) > cap) {
        setPluginReadReason(reason, QStringLiteral("%1 is larger than the %2 bytes a drawing may hold").arg(path).arg(cap));
        return std::nullopt;
    }
    if (data.size() < minimumBytes) {
        setPluginReadReason(reason, QStringLiteral("%1 holds fewer than %2 bytes").arg(path).arg(minimumBytes));
        return std::nullopt;
    }
    return data;
}

} // namespace velloran
