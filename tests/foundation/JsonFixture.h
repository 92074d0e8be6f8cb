// The JSON fixture files that the reader and writer tests share.
#pragma once

#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

namespace velloran::test {

inline QByteArray jsonFixture(const char *name)
{
    QFile file(testDataPath(QStringLiteral("json/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace velloran::test
