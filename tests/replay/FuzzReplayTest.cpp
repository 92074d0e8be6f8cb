// What fuzzing found stays fixed without clang: every seed and every regression input of every
// fuzz target goes through every target's entry function (a target aborts on a broken promise,
// which fails this test as a crash would). Time is bounded by the test's timeout; memory by a
// cap on the peak resident size checked here.
#include "FuzzEntries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/resource.h>

#include <vector>

namespace velloran::fuzz {
namespace {

// Far above what any stored input needs (a few megabytes), far below what a reader without a
// memory bound takes on a hostile one.
constexpr long kReplayPeakResidentKilobytes = 2L * 1024 * 1024;

// CTest names the fuzz folder at run time, so that no source path is compiled in.
QString fuzzFolder()
{
    return qEnvironmentVariable("VELLORAN_FUZZ_DIR");
}

struct ReplayInput {
    QString path;
    QByteArray bytes;
};

std::vector<ReplayInput> storedFuzzInputs(const QString &folder)
{
    std::vector<ReplayInput> inputs;
    const QDir root(fuzzFolder() + QLatin1Char('/') + folder);
    for (const FuzzTarget &target : fuzzTargets()) {
        const QDir dir(root.filePath(QLatin1String(target.name)));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
            inputs.push_back({file.fileName(), file.readAll()});
        }
    }
    return inputs;
}

void replayThroughEveryTarget(const std::vector<ReplayInput> &inputs)
{
    for (const ReplayInput &input : inputs) {
        for (const FuzzTarget &target : fuzzTargets()) {
            SCOPED_TRACE(std::string(target.name) + " <- " + input.path.toStdString());
            EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t *>(input.bytes.constData()),
                                   std::size_t(input.bytes.size())),
                      0);
        }
    }
}

TEST(FuzzReplay, EveryTargetHasSeeds)
{
    for (const FuzzTarget &target : fuzzTargets()) {
        const QDir dir(fuzzFolder() + QStringLiteral("/seeds/") + QLatin1String(target.name));
        EXPECT_FALSE(dir.entryList(QDir::Files).isEmpty()) << target.name;
    }
}

TEST(FuzzReplay, SeedsAndRegressionsPassEveryTarget)
{
    const std::vector<ReplayInput> seeds = storedFuzzInputs(QStringLiteral("seeds"));
    const std::vector<ReplayInput> regressions = storedFuzzInputs(QStringLiteral("regressions"));
    ASSERT_FALSE(seeds.empty());
    replayThroughEveryTarget(seeds);
    replayThroughEveryTarget(regressions);

    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_SELF, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, kReplayPeakResidentKilobytes);
}

} // namespace
} // namespace velloran::fuzz
