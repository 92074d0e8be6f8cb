/*
 * Checks the platform helpers against fixed expected values: release codes, architecture flags,
 * help pages, URL pieces, text ranges and hex digits. The pure functions are called with literal
 * inputs, several of them from a table that a loop walks. The help page test is the one that
 * touches the disk: it builds a temporary bundle and passes in an opener that only records URLs,
 * so running it starts no browser. The tests share no state and can run in any order.
 */
#include "foundation/PlatformUtilities.h"

#include "platform/Bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(PlatformUtilitiesTest, ReleaseCodesByMajorVersion)
{
    // Majors 11 to 15 and 26 to 28 have codes of their own. The tested majors between the two runs
    // (16, 20 and 25) and below them (10 and -1) give 0, while 40 lies past the newest entry and
    // keeps its code, 0x2400.
    const std::pair<int, std::uint32_t> cases[] = {
        {10, 0},       {11, 0x1700},  {12, 0x1800}, {13, 0x1900}, {14, 0x2000}, {15, 0x2100}, {16, 0},
        {20, 0},       {25, 0},       {26, 0x2200}, {27, 0x2300}, {28, 0x2400}, {40, 0x2400}, {-1, 0},
    };
    for (const auto &[major, code] : cases)
        EXPECT_EQ(releaseCodeForMajorVersion(major), code) << major;
}

// Whatever the distribution and its VERSION_ID, the program answers the newest release the
// design knows, so that menu images (shown from 0x2300) show on every system.
TEST(PlatformUtilitiesTest, RunningSystemAnswersTheNewestKnownRelease)
{
    EXPECT_EQ(macOSReleaseCode(), 0x2400u);
    EXPECT_GE(macOSReleaseCode(), kReleaseCode27);
}

TEST(PlatformUtilitiesTest, ArchitectureFlagsFromMachineName)
{
    EXPECT_EQ(architectureFlagsForMachine("x86_64", false), kArchitectureX86_64);
    EXPECT_EQ(architectureFlagsForMachine("arm64", true), kArchitectureArm64 | kArchitectureTranslated);
    EXPECT_EQ(architectureFlagsForMachine("aarch64", false), kArchitectureArm64);
    EXPECT_EQ(architectureFlagsForMachine("x86", false), 0u); // too short to hold a fifth character
    EXPECT_EQ(architectureFlagsForMachine("i686", false), 0u);
    EXPECT_EQ(architectureFlagsForMachine(nullptr, false), kArchitectureUnreadable);
#if defined(__x86_64__)
    EXPECT_EQ(hostArchitectureFlags(), kArchitectureX86_64);
#elif defined(__aarch64__)
    EXPECT_EQ(hostArchitectureFlags(), kArchitectureArm64);
#endif
}

TEST(PlatformUtilitiesTest, HelpPagesGoThroughTheReplaceableOpener)
{
    // A bundle of our own with one help page.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = QStringLiteral("textAnnotate.htm");
    QDir(dir.path()).mkpath(QLatin1String(kHelpFolder));
    const QString pagePath = dir.filePath(QLatin1String(kHelpFolder) + u'/' + page);
    {
        // The inner block closes both files before the bundle is used, so the page is complete on
        // disk by then. The second file lies in the bundle's own folder, outside the help folder.
        QFile f(pagePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
        QFile outside(dir.filePath(QStringLiteral("secret.htm")));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    }
    const Bundle bundle(dir.path());
    QList<QUrl> opened;
    const UrlOpener opener = [&](const QUrl &url) {
        opened.append(url);
        return true;
    };
    EXPECT_TRUE(openHelpPage({}, page, &bundle, opener));
    EXPECT_FALSE(openHelpPage({}, QStringLiteral("noSuchPage.htm"), &bundle, opener));
    EXPECT_FALSE(openHelpPage({}, QStringLiteral("../secret.htm"), &bundle, opener));
    EXPECT_FALSE(openHelpPage({}, QString(), &bundle, opener));
    // the opener's refusal is passed on
    EXPECT_FALSE(openHelpPage({}, page, &bundle, [](const QUrl &) { return false; }));
    // Five calls leave one recorded URL: the missing page, the name with a parent step and the
    // empty name must fail before the opener is reached, and the last call brings an opener that
    // records nothing.
    ASSERT_EQ(opened.size(), 1);
    // Canonical paths are compared because the temporary folder may itself be reached through a
    // symbolic link.
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).canonicalFilePath(), QFileInfo(pagePath).canonicalFilePath());
}

TEST(PlatformUtilitiesTest, UrlPieces)
{
    EXPECT_EQ(urlSchemeSeparator(), QStringLiteral(":"));
    const QStringList &schemes = urlSchemeList();
    ASSERT_EQ(schemes.size(), 40);
    EXPECT_EQ(schemes.front(), QStringLiteral("http"));
    EXPECT_EQ(schemes[12], QStringLiteral("z20.50s"));
    EXPECT_EQ(schemes.back(), QStringLiteral("mailserver"));
    for (char32_t c : {U' ', U'<', U'>', U'#', U'{', U'}', U'|', U'\\', U'^', U'~', U'[', U']', U'`', U'\t', U'\n',
                       U'\r', char32_t(0x2028), char32_t(0xA0), char32_t(0x3000)})
        EXPECT_TRUE(isUrlDelimiter(c)) << unsigned(c);
    for (char32_t c : {U'a', U':', U'/', U'%', U'?', U'&', U'.', char32_t(0x1F600)})
        EXPECT_FALSE(isUrlDelimiter(c)) << unsigned(c);
}

TEST(PlatformUtilitiesTest, MergeRangesIfTouching)
{
    struct Case {
        TextRange a, b, merged;
    };
    // {0, 5} ends at 5, where {5, 3} starts, so they join to {0, 8}. Across a gap the result is
    // empty and sits at the larger start: {0, 5} and {6, 3} give {6, 0}. In the last row start
    // plus length passes the largest 64-bit value, and the answer must still be the one for a gap.
    const Case cases[] = {
        {{0, 5}, {5, 3}, {0, 8}},  // touching
        {{5, 3}, {0, 5}, {0, 8}},  // either order
        {{0, 5}, {6, 3}, {6, 0}},  // a gap: empty
        {{2, 10}, {4, 2}, {2, 10}}, // contained
        {{0, 5}, {3, 4}, {0, 7}},  // overlapping
        {{3, 0}, {3, 4}, {3, 4}},  // an empty range at the start
        {{std::numeric_limits<std::int64_t>::max() - 1, 5}, {0, 2}, {std::numeric_limits<std::int64_t>::max() - 1, 0}},
    };
    for (const Case &c : cases) {
        const TextRange r = mergeRangesIfTouching(c.a, c.b);
        EXPECT_EQ(r, c.merged) << c.a.location << "," << c.a.length << " + " << c.b.location << "," << c.b.length;
    }
}

TEST(PlatformUtilitiesTest, HexDigitChar)
{
    EXPECT_EQ(hexDigitChar(0), '0');
    EXPECT_EQ(hexDigitChar(9), '9');
    EXPECT_EQ(hexDigitChar(10), 'A');
    EXPECT_EQ(hexDigitChar(15), 'F');
    // Values past 15 give the zero character instead of a digit, up to the largest unsigned value.
    EXPECT_EQ(hexDigitChar(16), 0);
    EXPECT_EQ(hexDigitChar(~0u), 0);
}

} // namespace
} // namespace velloran
