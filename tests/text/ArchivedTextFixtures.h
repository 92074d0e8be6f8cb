// What the tests of archived styled text share: their fixture files, and a text area's
// dictionary holding only one stored form of its text.
#pragma once

#include "platform/PropertyList.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace velloran::test {

// The bytes of a file under the text tests' data folder, e.g. "keyed-text/one-run.xml".
inline QByteArray archivedTextFixture(const QString &relative)
{
    QFile file(testDataPath(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

inline PlistDictionary textAreaDictionaryWithData(const char *key, const QByteArray &bytes)
{
    PlistDictionary stored;
    stored.insert(QString::fromLatin1(key), PlistValue::data(bytes));
    return stored;
}

} // namespace velloran::test
