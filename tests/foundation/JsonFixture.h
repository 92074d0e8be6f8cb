// The JSON fixture files that the reader and writer tests share.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace velloran::test {

inline QByteArray jsonFixture(const char *name)
{
    QFile file(QStringLiteral(VELLORAN_TEST_DATA "/json/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace velloran::test
