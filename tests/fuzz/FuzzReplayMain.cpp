// The replay runner of the ordinary build: fuzz_replay TARGET PATH... starts the way a libFuzzer
// target starts (startFuzzTargets, as FuzzMain.cpp's LLVMFuzzerInitialize), then sends every
// file of the paths (folders searched all the way down) through that one target's entry. Exits
// 0 when every input passed; a broken promise aborts, as it would under the fuzzer. The peak
// resident size is checked at the end, so that a reader without a memory bound fails here too.
#include "FuzzEntries.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

// Far above what any stored input needs (a few megabytes), far below what a reader without a
// memory bound takes on a hostile one.
constexpr long kReplayPeakResidentKilobytes = 2L * 1024 * 1024;

QStringList replayFiles(const char *path)
{
    const QString name = QFile::decodeName(path);
    if (!QFileInfo(name).isDir())
        return {name};
    QStringList files;
    QDirIterator it(name, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.push_back(it.next());
    files.sort();
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TARGET PATH...\n", argv[0]);
        return 2;
    }
    velloran::fuzz::FuzzEntry entry = nullptr;
    for (const velloran::fuzz::FuzzTarget &target : velloran::fuzz::fuzzTargets())
        if (std::strcmp(target.name, argv[1]) == 0)
            entry = target.entry;
    if (!entry) {
        std::fprintf(stderr, "%s: no fuzz target %s\n", argv[0], argv[1]);
        return 2;
    }
    velloran::fuzz::startFuzzTargets();
    int inputs = 0;
    for (int i = 2; i < argc; ++i) {
        for (const QString &path : replayFiles(argv[i])) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s: cannot read %s\n", argv[0], qPrintable(path));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            if (entry(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())) != 0) {
                std::fprintf(stderr, "%s: %s refused %s\n", argv[0], argv[1], qPrintable(path));
                return 1;
            }
            ++inputs;
        }
    }
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0 || usage.ru_maxrss >= kReplayPeakResidentKilobytes) {
        std::fprintf(stderr, "%s: %s peaked at %ld KiB\n", argv[0], argv[1], usage.ru_maxrss);
        return 1;
    }
    std::printf("%s: %d inputs\n", argv[1], inputs);
    return 0;
}
