/*
 * Turns a property list object or array into JSON text in memory, then saves it through a
 * temporary file. The text is complete before the file is opened, so a failed conversion never
 * touches the disk. Both kinds of failure are logged here, and callers get only true or false.
 */
#include "formats/export/developer/DeveloperExportFiles.h"

#include "foundation/JsonWriter.h"

#include <QDateTime>
#include <QSaveFile>
#include <QSysInfo>
#include <QtDebug>

namespace velloran {

namespace {

bool developerWriteBytes(const QByteArray &bytes, const QString &path)
{
    QSaveFile file(path);
    // The tests stop at the first failure. Without a successful commit, QSaveFile discards its
    // temporary file and the old one stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        developerExportLog(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace

PlistDictionary developerColorTablesRoot(PlistArray tables)
{
    PlistDictionary root;
    root.insert(QStringLiteral("SchemaVersion"), PlistValue::string(QStringLiteral("1")));
    root.insert(QStringLiteral("Generated"),
                PlistValue::string(QDateTime::currentDateTimeUtc().toString(Qt::ISODate)));
    // The key is fixed, but the value names whichever system the program runs on.
    root.insert(QStringLiteral("MacOSVersion"), PlistValue::string(QSysInfo::prettyProductName()));
    root.insert(QStringLiteral("ColorTables"), PlistValue(std::move(tables)));
    return root;
}

bool writeDeveloperJson(const PlistDictionary &object, const QString &path, qsizetype lengthHint)
{
    QByteArray text;
    text.reserve(lengthHint);
    if (!jsonDataWithDictionary(object, text)) {
        developerExportLog(QStringLiteral("Could not make the JSON of %1").arg(path));
        return false;
    }
    return developerWriteBytes(text, path);
}

bool writeDeveloperJsonArray(const PlistArray &array, const QString &path, qsizetype lengthHint)
{
    QByteArray text;
    text.reserve(lengthHint);
    if (!jsonDataWithArray(array, text)) {
        developerExportLog(QStringLiteral("Could not make the JSON of %1").arg(path));
        return false;
    }
    return developerWriteBytes(text, path);
}

void developerExportLog(const QString &line)
{
    // Without noquote, Qt would put the line in quotes and escape characters in it.
    qWarning().noquote() << line;
}

} // namespace velloran
