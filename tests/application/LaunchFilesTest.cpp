/*
 * Checks how a command line is split into files to open and files to print. Both functions get the
 * same arguments, and the print option anywhere among them moves all files from the first list to
 * the second.
 */
#include "application/AppLifecycle.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace velloran {
namespace {

TEST(LaunchFiles, filesAreOpenedOrWithPrintPrintedAndNeverBoth)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("a.vlojson"));
    const QString second = folder.filePath(QStringLiteral("b.vlojson"));
    // Missing files are skipped, so the two expected ones must exist on disk; empty files will do.
    for (const QString &path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString missing = folder.filePath(QStringLiteral("missing.vlojson"));
    const QString program = QStringLiteral("velloran");
    const QString print = QString::fromLatin1(kPrintOnLaunchOption);

    struct Case {
        const char *what;
        QStringList arguments;
        QStringList open;
        QStringList printed;
    };
    // The first argument is the program's path and is passed over even when it names an existing
    // file, as the last row shows.
    const Case cases[] = {
        {"no files", {program}, {}, {}},
        {"files to open, a missing one skipped", {program, first, missing, second}, {first, second}, {}},
        {"--print before the files", {program, print, first, second}, {}, {first, second}},
        {"--print after a file", {program, first, print, second}, {}, {first, second}},
        {"--print alone", {program, print}, {}, {}},
        {"the program's own path is no file to open", {first}, {}, {}},
    };
    // Asking both functions about every row proves that no file lands in both lists.
    for (const Case &c : cases) {
        EXPECT_EQ(openOnLaunchFilesFromArguments(c.arguments), c.open) << c.what;
        EXPECT_EQ(printOnLaunchFilesFromArguments(c.arguments), c.printed) << c.what;
    }
}

} // namespace
} // namespace velloran
