// The two rules every file the program reads or writes goes through: writes replace the name
// itself (never a link's target), and reads take only regular files, within a limit.
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace velloran;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(FileSafety, AWriteReplacesALinkAtTheNameAndNeverItsTarget)
{
    QTemporaryDir here;
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
    putFile(victim, "precious");
    const QString linked = here.filePath(QStringLiteral("out.vlojson"));
    ASSERT_TRUE(QFile::link(victim, linked));
    const QString dangling = here.filePath(QStringLiteral("dangling.png"));
    const QString wouldAppear = elsewhere.filePath(QStringLiteral("planted.png"));
    ASSERT_TRUE(QFile::link(wouldAppear, dangling));

    QString reason;
    ASSERT_TRUE(writeFileAtomically(linked, "new drawing", &reason)) << reason.toStdString();
    ASSERT_TRUE(writeFileAtomically(dangling, "thumbnail", &reason)) << reason.toStdString();

    EXPECT_EQ(fileBytes(victim), "precious");
    EXPECT_FALSE(QFileInfo::exists(wouldAppear));
    for (const QString &path : {linked, dangling}) {
        EXPECT_FALSE(QFileInfo(path).isSymLink()) << path.toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile());
    }
    EXPECT_EQ(fileBytes(linked), "new drawing");
    EXPECT_EQ(QDir(here.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("dangling.png"), QStringLiteral("out.vlojson")}));
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("victim.txt")});
}

TEST(FileSafety, AWriteKeepsTheOldFilesPermissionsAndFailsOnAFolder)
{
    QTemporaryDir here;
    const QString path = here.filePath(QStringLiteral("kept.vlodoc"));
    putFile(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(path, "new"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(fileBytes(path), "new");

    // A folder at the name is not replaced, and nothing is left behind.
    ASSERT_TRUE(QDir(here.path()).mkdir(QStringLiteral("folder.vlodoc")));
    QString reason;
    EXPECT_FALSE(writeFileAtomically(here.filePath(QStringLiteral("folder.vlodoc")), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(QDir(here.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("kept.vlodoc")});
}

TEST(FileSafety, OnlyRegularFilesWithinTheLimitAreRead)
{
    QTemporaryDir here;
    const QString regular = here.filePath(QStringLiteral("a.vlodoc"));
    putFile(regular, "0123456789");
    const QString fifo = here.filePath(QStringLiteral("fifo.vlodoc"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = here.filePath(QStringLiteral("zero.vlodoc"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));

    struct Case {
        QString path;
        std::uint64_t limit;
        RegularFileProblem problem;
    };
    const Case cases[] = {
        {regular, 10, RegularFileProblem::None},
        {regular, 9, RegularFileProblem::TooLarge},
        {fifo, 1u << 20, RegularFileProblem::NotRegular},
        {zero, 1u << 20, RegularFileProblem::NotRegular},
        {here.path(), 1u << 20, RegularFileProblem::NotRegular},
        {here.filePath(QStringLiteral("missing")), 1u << 20, RegularFileProblem::CannotOpen},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.path.toStdString());
        RegularFileError error;
        const std::optional<QByteArray> read = readRegularFile(row.path, row.limit, &error);
        EXPECT_EQ(error.problem, row.problem);
        EXPECT_EQ(read.has_value(), row.problem == RegularFileProblem::None);
        if (read)
            EXPECT_EQ(*read, "0123456789");
        else
            EXPECT_FALSE(error.reason.isEmpty());
    }
}

} // namespace
