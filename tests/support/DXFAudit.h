// A written DXF file's pairs, and the second reader: ezdxf (python3-ezdxf) through
// tests/formats/data/dxf/dxf-audit.py, which recovers, audits and summarises a file as JSON.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <utility>

namespace velloran::test {

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The (code, value) pairs of DXF text with single line feeds, values decoded as UTF-8.
inline QList<std::pair<int, QString>> pairsOf(const QByteArray &data)
{
    QList<std::pair<int, QString>> pairs;
    const QList<QByteArray> lines = data.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        pairs.append({lines[i].trimmed().toInt(), QString::fromUtf8(lines[i + 1])});
    return pairs;
}

// Where the second reader's script is (beside the DXF fixtures); its interpreter is Debian's,
// where python3-ezdxf installs.
inline QString dxfAuditScriptPath()
{
    const QString data = qEnvironmentVariable("VELLORAN_TEST_DATA");
    const QString here = data + QStringLiteral("/dxf/dxf-audit.py");
    if (QFile::exists(here))
        return here;
    return data + QStringLiteral("/../../formats/data/dxf/dxf-audit.py");
}

// ezdxf's audit and summary of the file; none when python3-ezdxf is not installed. A failing
// read is an audit with its message as the one error.
inline std::optional<QJsonObject> auditDXF(const QByteArray &data)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("written.dxf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QJsonObject{{"errors", QJsonArray{QStringLiteral("the file could not be written")}}};
    file.close();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {dxfAuditScriptPath(), path});
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit)
        return QJsonObject{{"errors", QJsonArray{QStringLiteral("ezdxf did not finish")}}};
    if (python.exitCode() == 2 && python.readAllStandardOutput().isEmpty())
        return std::nullopt;
    const QByteArray output = python.readAllStandardOutput();
    const QJsonDocument json = QJsonDocument::fromJson(output);
    if (python.exitCode() != 0 || !json.isObject())
        return QJsonObject{{"errors", QJsonArray{QString::fromUtf8(python.readAllStandardError() + output)}}};
    return json.object();
}

} // namespace velloran::test
