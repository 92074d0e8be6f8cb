/*
 * Pins down two small helpers: the text that joins an operating system's name to its processor,
 * and a hash that sorts strings into sixteen bins. Both are compared with fixed answers, apart
 * from one check against the running system.
 */
#include "model/document/FileTypeExtras.h"
#include "foundation/StringHash.h"

#include <gtest/gtest.h>

#include <QSysInfo>

using namespace velloran;

TEST(FileTypeExtras, OsVersionDescriptionNamesReleaseAndProcessor)
{
    const QString debian = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(osVersionDescription(debian, u"x86_64"), "Debian GNU/Linux 12 (bookworm) - Intel-64");
    EXPECT_EQ(osVersionDescription(debian, u"arm64"), "Debian GNU/Linux 12 (bookworm) - ARM-64");
    // A processor name with no known label adds nothing, so the release stands alone.
    EXPECT_EQ(osVersionDescription(debian, u"riscv64"), debian);
    EXPECT_EQ(osVersionDescription(debian, u""), debian);
    EXPECT_EQ(osVersionDescription(QString(), u"x86_64"), "New OS");
    EXPECT_TRUE(osVersionDescription().startsWith(QSysInfo::prettyProductName()));
}

TEST(FileTypeExtras, StringHashIndexSpreadsOverSixteenBins)
{
    // The bin is the first UTF-16 unit plus the length, modulo 16: "arrow" gives 97 + 5 = 102, so
    // bin 6.
    const struct {
        const char *name;
        QString text;
        int bin;
    } cases[] = {
        {"none", QString(), 0},
        {"empty", QStringLiteral(""), 0},
        {"one letter", QStringLiteral("A"), (65 + 1) % 16},
        {"word", QStringLiteral("arrow"), (97 + 5) % 16},
        {"first unit decides, not the whole character", QStringLiteral("\U0001F600"), (0xD83D + 2) % 16},
        {"a sum of sixteen wraps to 0", QString(QChar(14)) + QStringLiteral("x"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stringHashIndex(c.text), c.bin);
    }
    const QString longText(100'000, QChar(u'z'));
    EXPECT_EQ(stringHashIndex(longText), (u'z' + 100'000) % 16);
}
