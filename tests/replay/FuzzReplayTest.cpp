// What fuzzing found stays fixed without clang: every seed and every regression input of every
// fuzz target goes through every target's entry function, each target in a process of its own
// started the way its libFuzzer executable starts (the replay runner, fuzz_replay). A target that
// cannot start, a broken promise (which aborts) and a peak resident size beyond the runner's cap
// all fail here. Time is bounded by the test's timeout.
#include "FuzzEntries.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace velloran::fuzz {
namespace {

// CTest names the fuzz folder at run time, so that no source path is compiled in.
QString fuzzFolder()
{
    return qEnvironmentVariable("VELLORAN_FUZZ_DIR");
}

TEST(FuzzReplay, EveryTargetHasSeeds)
{
    for (const FuzzTarget &target : fuzzTargets()) {
        const QDir dir(fuzzFolder() + QStringLiteral("/seeds/") + QLatin1String(target.name));
        EXPECT_FALSE(dir.entryList(QDir::Files).isEmpty()) << target.name;
    }
}

TEST(FuzzReplay, SeedsAndRegressionsPassEveryTargetStartedAlone)
{
    const QString runner = QCoreApplication::applicationDirPath() + QStringLiteral("/fuzz_replay");
    ASSERT_TRUE(QFileInfo(runner).isExecutable()) << qPrintable(runner);
    const QStringList folders{fuzzFolder() + QStringLiteral("/seeds"), fuzzFolder() + QStringLiteral("/regressions")};
    ASSERT_TRUE(QFileInfo(folders.front()).isDir()) << qPrintable(folders.front());
    for (const FuzzTarget &target : fuzzTargets()) {
        QProcess replay;
        replay.setProcessChannelMode(QProcess::MergedChannels);
        replay.start(runner, QStringList{QLatin1String(target.name)} + folders);
        ASSERT_TRUE(replay.waitForStarted()) << target.name;
        replay.waitForFinished(-1);
        const QByteArray output = replay.readAll();
        EXPECT_TRUE(replay.exitStatus() == QProcess::NormalExit && replay.exitCode() == 0)
            << target.name << " (exit " << replay.exitCode() << ", status " << int(replay.exitStatus()) << "):\n"
            << output.right(4000).toStdString();
        EXPECT_TRUE(output.contains(QByteArray(target.name) + ": ")) << target.name;
    }
}

} // namespace
} // namespace velloran::fuzz
