#include "model/document/FileTypeChecker.h"

#include "model/archive/FileTypeTable_p.h"

#include "platform/PropertyList.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velloran {

namespace {

// Deeper than any settings file we write, and as deep as property lists may be.
constexpr int kFileCheckMaxNesting = 512;

PlistValue fileCheckPlistFromJson(const QJsonValue &value, int depth)
{
    if (depth > kFileCheckMaxNesting)
        return {};
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        PlistDictionary dictionary;
        dictionary.reserve(object.size());
        for (auto it = object.begin(); it != object.end(); ++it)
            dictionary.insert(it.key(), fileCheckPlistFromJson(it.value(), depth + 1));
        return dictionary;
    }
    case QJsonValue::Array: {
        const QJsonArray source = value.toArray();
        PlistArray array;
        array.reserve(source.size());
        for (const QJsonValue &element : source)
            array.append(fileCheckPlistFromJson(element, depth + 1));
        return array;
    }
    case QJsonValue::String:
        return PlistValue::string(value.toString());
    case QJsonValue::Double:
        return PlistValue::real(value.toDouble());
    case QJsonValue::Bool:
        return PlistValue::boolean(value.toBool());
    default:
        return {};
    }
}

// The dictionary that JSON settings text holds; none when the text is no JSON object.
PlistValue fileCheckDictionaryFromJson(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    return fileCheckPlistFromJson(document.object(), 0);
}

} // namespace

bool CLVFileChecker::panelShouldEnableURL(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (info.isDir())
        return true;

    const auto &table = filetypes::fileTypeTable();
    const QStringView extension = filetypes::pathExtension(path);
    const bool jsonMode = filetypes::sameName(extension, table.json.preferredExtension);
    if (!jsonMode && !filetypes::sameName(extension, table.propertyList.preferredExtension)
        && !filetypes::sameName(extension, table.plainText.preferredExtension))
        return false;

    // The whole 64-bit size: a file of 4 GiB and a few bytes is not a small one.
    const qint64 size = info.size();
    if (size < kMinimumFileSize || size > kMaximumFileSize)
        return false;

    // The file may have changed since its size was read: never read more than a settings file holds.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.read(kMaximumFileSize + 1);
    if (data.size() < kMinimumFileSize || data.size() > kMaximumFileSize)
        return false;

    if (jsonMode)
        return fileCheckObj(fileCheckDictionaryFromJson(data));
    const PlistValue object = plistFromData(data);
    if (object.isNone())
        return false;
    return fileCheckObj(object);
}

bool CLVFileChecker::fileCheckObj(const PlistValue &) const
{
    return false;
}

} // namespace velloran
