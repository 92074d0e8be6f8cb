// The stored graphic dictionary the attribute tests read their fixtures from: one graphic with
// every attribute written inline, as a document without an archive store holds it.
#pragma once

#include "platform/PropertyList.h"
#include "support/TestData.h"

#include <QFile>
#include <QString>

namespace velloran::test {

inline const PlistDictionary &graphicAttributesFixture()
{
    static const PlistDictionary fixture = [] {
        QFile file(test::testDataPath(QStringLiteral("graphic-attributes.plist")));
        if (!file.open(QIODevice::ReadOnly))
            return PlistDictionary();
        return plistFromData(file.readAll()).toDictionary();
    }();
    return fixture;
}

// One attribute's dictionary out of the fixture graphic.
inline PlistDictionary fixtureAttribute(const char *key)
{
    return graphicAttributesFixture().value(QString::fromLatin1(key)).toDictionary();
}

// A dictionary from key/value pairs of strings, for the small cases.
inline PlistDictionary stringDictionary(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[key, value] : entries)
        dictionary.insert(QString::fromLatin1(key), PlistValue::string(QString::fromUtf8(value)));
    return dictionary;
}

} // namespace velloran::test
