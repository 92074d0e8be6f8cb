// Fonts of foreign files: recoding text through the built-in character maps (the SVG reader's
// whole strings, the PDF importer's byte by byte) and font lookups in one font map set from eight
// loading threads while the main thread records unmapped names.
#include "model/archive/CLVCharacterMap.h"
#include "model/archive/CLVFontMap.h"

#include "TextBenchMain.h"

#include <QFontDatabase>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace velloran {
namespace {

constexpr qsizetype kRecodedUnits = 10 * 1000 * 1000;

// Text as a Symbol-coded file gives it: printable 8-bit codes.
QString symbolCodedText()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> code(0x20, 0xFF);
    QString text(kRecodedUnits, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(code(random)));
    return text;
}

void BM_SymbolCharMapString(benchmark::State &state)
{
    CLVCharacterMap symbol;
    CLVCharacterMap::buildSymbolCharacterMap(symbol);
    const QString text = symbolCodedText();
    for (auto _ : state) {
        QString converted = symbol.charMapString(text);
        benchmark::DoNotOptimize(converted.data());
    }
    state.SetBytesProcessed(state.iterations() * kRecodedUnits * qsizetype(sizeof(char16_t)));
}
BENCHMARK(BM_SymbolCharMapString)->Unit(benchmark::kMillisecond);

void BM_WingdingsPerByte(benchmark::State &state)
{
    CLVCharacterMap wingdings;
    CLVCharacterMap::buildWingdingsCharacterMap(wingdings);
    std::mt19937 random(11);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kRecodedUnits));
    for (std::uint8_t &byte : bytes)
        byte = std::uint8_t(random());
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const std::uint8_t byte : bytes)
            sum += wingdings.unicodeCharWithMappedChar(byte);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kRecodedUnits);
}
BENCHMARK(BM_WingdingsPerByte)->Unit(benchmark::kMillisecond);

// 100,000 lookups from eight threads; with range(0) set the main thread records unmapped names
// all the while. The slowest single lookup is reported: it must not grow by the recording.
void BM_FontLookupsFromEightThreads(benchmark::State &state)
{
    const bool recording = state.range(0) != 0;
    const QString family = QFontDatabase::families().value(0, QStringLiteral("DejaVu Sans"));
    constexpr int kThreads = 8;
    constexpr int kLookupsPerThread = 100000 / kThreads;
    constexpr int kRows = 200;
    double slowestMicroseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto set = std::make_shared<CLVFontMapSet>();
        CLVFontMap map;
        map.setFileTypeFontMap(FileTypeCode::SVG);
        map.setDirectionFontMap(FontMapDirection::Import);
        for (int row = 0; row < kRows; ++row) {
            CLVFontMapRecord record;
            record.mappedNameFontMap = QStringLiteral("Foreign %1").arg(row);
            record.osxNameFontMap = family;
            record.useEmbeddedGlyphs = row % 4 == 0;
            map.fontMapRecords().push_back(record);
        }
        set->addFontMap(std::move(map));
        std::atomic<int> running{kThreads};
        std::atomic<std::int64_t> slowest{0};
        state.ResumeTiming();
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int n = 0; n < kLookupsPerThread; ++n) {
                    const auto start = std::chrono::steady_clock::now();
                    bool embedded = false;
                    benchmark::DoNotOptimize(set->fontWithMappedName(QStringLiteral("Foreign %1").arg((n * 7 + t) % kRows),
                                                                     FileTypeCode::SVG, FontMapDirection::Import, true,
                                                                     12, &embedded));
                    const std::int64_t took =
                        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
                    std::int64_t seen = slowest.load();
                    while (took > seen && !slowest.compare_exchange_weak(seen, took)) {
                    }
                }
                --running;
            });
        }
        int recorded = 0;
        while (running.load() > 0) {
            // A drawing names a few hundred fonts at most: the recording goes round 500 names,
            // as fast as the main thread can.
            if (recording)
                set->recordUnmappedFont(QStringLiteral("Unmapped %1").arg(recorded++ % 500), FileTypeCode::PDF,
                                        FontMapDirection::Import);
            else
                std::this_thread::yield();
        }
        for (std::thread &thread : threads)
            thread.join();
        slowestMicroseconds = std::max(slowestMicroseconds, double(slowest.load()) / 1000.0);
        state.counters["recorded"] = recorded;
    }
    state.counters["slowest_lookup_us"] = slowestMicroseconds;
    state.SetItemsProcessed(state.iterations() * kThreads * kLookupsPerThread);
}
BENCHMARK(BM_FontLookupsFromEightThreads)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
