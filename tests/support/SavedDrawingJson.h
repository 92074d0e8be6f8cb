// The graphics of a drawing saved in the JSON form, read back as the file holds them, for tests
// that save through the program and check what went to disk.
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace velloran::test {

// The first layer's "GraphicsList"; empty when the file does not open or read.
inline QJsonArray savedFirstLayerGraphics(const QString &path)
{
    QFile saved(path);
    if (!saved.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(saved.readAll())
        .object()[QStringLiteral("CLVLayersList")]
        .toArray()[0]
        .toObject()[QStringLiteral("GraphicsList")]
        .toArray();
}

} // namespace velloran::test
