// The two rules every file the program reads or writes goes through: writes replace the name
// itself (never a link's target), and reads take only regular files, within a limit.
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <csignal>

using namespace velloran;

namespace {

// An unopenable file gives a marker text instead of an empty array, so a failed comparison tells a
// missing file from an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The ASSERT returns from this helper alone: the calling test is marked failed but runs on. The
// bytes are flushed when the QFile goes out of scope, so callers can read the file back at once.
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
    // This link's target does not exist yet. A write that opened the name in the usual way would
    // follow the link and create planted.png in the other folder.
    const QString dangling = here.filePath(QStringLiteral("dangling.png"));
    const QString wouldAppear = elsewhere.filePath(QStringLiteral("planted.png"));
    ASSERT_TRUE(QFile::link(wouldAppear, dangling));

    QString reason;
    ASSERT_TRUE(writeFileAtomically(linked, "new drawing", &reason)) << reason.toStdString();
    ASSERT_TRUE(writeFileAtomically(dangling, "thumbnail", &reason)) << reason.toStdString();

    EXPECT_EQ(fileBytes(victim), "precious");
    EXPECT_FALSE(QFileInfo::exists(wouldAppear));
    // isFile() follows links, so it would also hold for a link to a regular file; isSymLink() is
    // what shows that the name itself was replaced.
    for (const QString &path : {linked, dangling}) {
        EXPECT_FALSE(QFileInfo(path).isSymLink()) << path.toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile());
    }
    EXPECT_EQ(fileBytes(linked), "new drawing");
    // Hidden and System are listed too, so that a dot-named temporary file or a broken link left
    // behind would show up here.
    EXPECT_EQ(QDir(here.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("dangling.png"), QStringLiteral("out.vlojson")}));
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("victim.txt")});
}

TEST(FileSafety, AWriteKeepsTheOldFilesPermissionsAndFailsOnAFolder)
{
    QTemporaryDir here;
    const QString path = here.filePath(QStringLiteral("kept.vlodoc"));
    putFile(path, "old");
    // 0640 differs from the 0600 of a file made by mkstemp and from the 0644 a usual umask gives,
    // so a new file that merely kept a default mode would fail the check below.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(path, "new"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // st_mode holds the file type as well; the mask leaves the permission bits.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(fileBytes(path), "new");

    // A folder at the name is not replaced, and nothing is left behind.
    ASSERT_TRUE(QDir(here.path()).mkdir(QStringLiteral("folder.vlodoc")));
    QString reason;
    EXPECT_FALSE(writeFileAtomically(here.filePath(QStringLiteral("folder.vlodoc")), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
    // QDir::Files leaves out the folder itself, so the one name expected is the file from the
    // first half; a temporary file from the refused write would be a second.
    EXPECT_EQ(QDir(here.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("kept.vlodoc")});
}

// Folders count here as well as files, as a package save stages in a folder. Sorting by name, case
// included, gives the expected lists a fixed order.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Dated a minute back, as a killed save's leftover is by the time the next save comes.
void makeOld(const QString &path)
{
    const utimbuf times{std::time(nullptr) - 60, std::time(nullptr) - 60};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

TEST(FileSafety, ASaveKilledBeforeItsCommitLeavesOnlyTheOldFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir here;
    const QString path = here.filePath(QStringLiteral("drawing.vlojson"));
    putFile(path, "old drawing");
    // SIGKILL cannot be caught, so no destructor or exit handler gets to tidy up. If open() or
    // write() fails, the child ends with code 1 instead, and the KilledBySignal predicate reports
    // it.
    EXPECT_EXIT(
        {
            AtomicFile file(path);
            if (file.open() && file.write("half of the new drawing", 23))
                std::raise(SIGKILL);
            std::_Exit(1);
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(entriesOf(here.path()), QStringList{QStringLiteral("drawing.vlojson")});
    EXPECT_EQ(fileBytes(path), "old drawing");
}

TEST(FileSafety, KilledSavesLeftoversGoButRunningSavesAndOtherFilesStay)
{
    QTemporaryDir here;
    const QString path = here.filePath(QStringLiteral("plan.vlodoc"));
    putFile(path, "drawing");
    const QString stale = here.filePath(QStringLiteral(".plan.vlodoc.saving-Ab12Cd"));
    const QString young = here.filePath(QStringLiteral(".plan.vlodoc.saving-Young1"));
    const QString running = here.filePath(QStringLiteral(".plan.vlodoc.saving-Runs42"));
    const QString otherName = here.filePath(QStringLiteral(".other.vlodoc.saving-Ab12Cd"));
    const QString longer = here.filePath(QStringLiteral(".plan.vlodoc.saving-Ab12Cd7"));
    // Each leftover but the stale one has a single reason to stay: its age, a held lock, another
    // file's name, or a suffix of seven characters instead of six. All but the young one are aged,
    // so that age cannot be what spares them.
    for (const QString &leftover : {stale, young, running, otherName, longer})
        putFile(leftover, "partial");
    for (const QString &leftover : {stale, running, otherName, longer})
        makeOld(leftover);
    // A flock lock belongs to the open file description, not to the process. Another open of the
    // same file conflicts with it even inside this process, so the test can stand in for a running
    // save. The lock lasts until the descriptor is closed.
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    // The count is of leftovers dealt with: here the stale one alone.
    EXPECT_EQ(removeStaleSavingFiles(path), 1);
    EXPECT_EQ(entriesOf(here.path()),
              (QStringList{QStringLiteral(".other.vlodoc.saving-Ab12Cd"), QStringLiteral(".plan.vlodoc.saving-Ab12Cd7"),
                           QStringLiteral(".plan.vlodoc.saving-Runs42"), QStringLiteral(".plan.vlodoc.saving-Young1"),
                           QStringLiteral("plan.vlodoc")}));
    ::close(held);
    // Once its save has ended, the lock goes and so does the file; the young one waits its turn.
    EXPECT_EQ(removeStaleSavingFiles(path), 1);
    EXPECT_FALSE(QFileInfo::exists(running));
    EXPECT_TRUE(QFileInfo::exists(young));

    // Another user's leftover is never touched.
    if (::geteuid() == 0) {
        // Giving a file to another user takes root, hence the condition. The name fits the pattern
        // and the file is aged, so its owner is the one thing that spares it.
        const QString foreign = here.filePath(QStringLiteral(".plan.vlodoc.saving-Nobody"));
        putFile(foreign, "theirs");
        makeOld(foreign);
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        EXPECT_EQ(removeStaleSavingFiles(path), 0);
        EXPECT_TRUE(QFileInfo::exists(foreign));
    }
    EXPECT_EQ(fileBytes(path), "drawing");
}

TEST(FileSafety, AKilledPackageSavesOldPackageGoesBackToItsName)
{
    QTemporaryDir here;
    const QString path = here.filePath(QStringLiteral("plan.vlodoc"));
    // Killed between its two renames: the old package aside in the staging folder, nothing at the name.
    const QString staging = here.filePath(QStringLiteral(".plan.vlodoc.saving-Pk0001"));
    ASSERT_TRUE(QDir().mkpath(staging + QStringLiteral("/previous")));
    ASSERT_TRUE(QDir().mkpath(staging + QStringLiteral("/contents")));
    putFile(staging + QStringLiteral("/previous/data.plist"), "old package");
    // Ageing comes after the folders are made: creating an entry in the staging folder sets its
    // modification time to now and would make it look young.
    makeOld(staging);
    // A leftover put back counts like one removed. The staging folder, with its empty contents
    // folder, is gone afterwards, and the package is at its name with its data inside.
    EXPECT_EQ(removeStaleSavingFiles(path), 1);
    EXPECT_EQ(entriesOf(here.path()), QStringList{QStringLiteral("plan.vlodoc")});
    EXPECT_EQ(fileBytes(path + QStringLiteral("/data.plist")), "old package");
}

TEST(FileSafety, OnlyRegularFilesWithinTheLimitAreRead)
{
    QTemporaryDir here;
    const QString regular = here.filePath(QStringLiteral("a.vlodoc"));
    putFile(regular, "0123456789");
    // A plain blocking open of a FIFO for reading waits for a writer, and none comes here: a
    // reader that did that would hang the test rather than fail it.
    const QString fifo = here.filePath(QStringLiteral("fifo.vlodoc"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Reading /dev/zero never reaches an end, so the reader has to refuse it by its kind, not by
    // reading until the limit.
    const QString zero = here.filePath(QStringLiteral("zero.vlodoc"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));

    struct Case {
        QString path;
        std::uint64_t limit;
        RegularFileProblem problem;
    };
    // The limit is inclusive: ten bytes pass at 10 and are too large at 9. The other rows get 1
    // MiB, so that size is not what refuses them.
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
        // A fresh error for each row keeps one row's problem or reason from passing for the next
        // one's.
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
