// The SVG writer knows nothing of the export sheet's options or runs: what one export needs (its
// options, the file it writes) reaches the writer as values in that export's context. An include
// of the export room from the SVG rooms would tie the two together again.
#include "support/TestData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(SvgExportApart, noSvgFileIncludesTheExportRoom)
{
    const QString root = QDir(test::sourceResourcesPath(QStringLiteral("../src/formats/svg"))).canonicalPath();
    ASSERT_FALSE(root.isEmpty());
    int read = 0;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++read;
        EXPECT_FALSE(file.readAll().contains("#include \"formats/export/")) << file.fileName().toStdString();
    }
    EXPECT_GT(read, 20);
}

} // namespace
} // namespace velloran
