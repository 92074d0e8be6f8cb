// Drawing files written for the plug-in tests: a document dictionary saved in one of the
// program's forms under a chosen name in a temporary folder.
#pragma once

#include "foundation/JsonWriter.h"
#include "platform/PropertyList.h"

#include <QFile>
#include <QTemporaryDir>

namespace velloran::test {

inline PlistValue plistString(const char *text)
{
    return PlistValue::string(QString::fromUtf8(text));
}

inline PlistDictionary plistDictionary(std::initializer_list<std::pair<const char *, PlistValue>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[key, value] : entries)
        dictionary.insert(QString::fromUtf8(key), value);
    return dictionary;
}

inline PlistArray plistArray(std::initializer_list<PlistValue> values)
{
    PlistArray array;
    for (const PlistValue &value : values)
        array.append(value);
    return array;
}

// The folder is deleted together with this object, so a path handed out must not outlive it.
// Writing a name a second time replaces the earlier file.
class PluginFiles {
public:
    QString write(const QString &name, const QByteArray &bytes)
    {
        // The QFile is local and closes on return, so the bytes are on disk before another process
        // is given the path.
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    QString writeXml(const QString &name, const PlistDictionary &dictionary)
    {
        return write(name, plistToData(PlistValue(dictionary), PlistFormat::Xml));
    }
    QString writeJson(const QString &name, const PlistDictionary &dictionary)
    {
        // The JSON writer fills a byte array that the caller supplies, whereas the XML form is
        // returned as a value.
        QByteArray json;
        jsonDataWithDictionary(dictionary, json);
        return write(name, json);
    }
    // Only joins the name to the folder and creates nothing, which suits output files and files
    // that must be absent.
    QString path(const QString &name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
};

} // namespace velloran::test
