#include "platform/LibraryDependencies.h"
#include "platform/PdfImageRep.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <unistd.h>

using namespace velloran;

namespace {

// The PDF pages module built beside the tests: it pulls in poppler's chain, which the test
// program never links.
QString pdfPagesModulePath()
{
    for (const QString &folder : PdfImageRep::pdfPagesModuleFolders()) {
        for (const QFileInfo &entry : QDir(folder).entryInfoList({QStringLiteral("*pdfpages*.so")}, QDir::Files))
            return entry.absoluteFilePath();
    }
    return {};
}

bool loadedByName(const QString &name)
{
    void *handle = ::dlopen(QFile::encodeName(name).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

} // namespace

TEST(LibraryDependencies, ReadsTheLibrariesAnObjectNeedsAndNothingFromOtherFiles)
{
    const QStringList own = elfNeededLibraries(QStringLiteral("/proc/self/exe"));
    EXPECT_TRUE(own.contains(QStringLiteral("libc.so.6"))) << own.join(u' ').toStdString();
    EXPECT_TRUE(own.contains(QStringLiteral("libQt6Core.so.6"))) << own.join(u' ').toStdString();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile self(QStringLiteral("/proc/self/exe"));
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    const QByteArray head = self.read(64 * 1024);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    QByteArray wrongClass = head;
    wrongClass[4] = char(wrongClass[4] == 2 ? 1 : 2);
    // The program headers said to lie past the end of the file.
    QByteArray farHeaders = head;
    for (int i = 32; i < 40; ++i)
        farHeaders[i] = char(0x7f);
    const Case cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("not a shared object at all, only words")},
        {"the ELF header alone", head.left(64)},
        {"cut short before the dynamic section", head.left(4096)},
        {"another class", wrongClass},
        {"headers past the end", farHeaders},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_TRUE(elfNeededLibraries(path).isEmpty());
    }
    EXPECT_TRUE(elfNeededLibraries(folder.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(LibraryDependencies, OpensAModulesChainSoThatTheModuleOpensAloneAndWorks)
{
    const QString module = pdfPagesModulePath();
    ASSERT_FALSE(module.isEmpty());
    const QStringList needed = elfNeededLibraries(module);
    ASSERT_FALSE(needed.isEmpty());
    // In a process of its own, where nothing of the chain is open yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool allLoadedBefore = true;
            for (const QString &name : needed)
                allLoadedBefore = allLoadedBefore && loadedByName(name);
            const int opened = openLibraryDependenciesInTurn(module, RTLD_NOW | RTLD_LOCAL);
            bool allLoaded = true;
            for (const QString &name : needed)
                allLoaded = allLoaded && loadedByName(name);
            // The module itself is left for its own opening, which then finds its chain open.
            const bool moduleLeft = !loadedByName(module);
            const bool moduleOpens = ::dlopen(QFile::encodeName(module).constData(), RTLD_NOW | RTLD_LOCAL) != nullptr;
            ::_exit(!allLoadedBefore && opened > 0 && allLoaded && moduleLeft && moduleOpens ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // A second walk finds everything open and opens nothing more.
    ASSERT_NE(::dlopen(QFile::encodeName(module).constData(), RTLD_NOW | RTLD_LOCAL), nullptr);
    EXPECT_EQ(openLibraryDependenciesInTurn(module, RTLD_NOW | RTLD_LOCAL), 0);
}
