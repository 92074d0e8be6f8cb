// The text commands of one large text area where users wait: 100,000 characters in 10,000 runs
// of alternating sizes and colours, with bold toggled, the size stepped, the family changed to
// one that cannot draw one of its characters, and an outline stylize, each with its undo; and
// cleaning 10,000 per-range tab sets. Each command should stay under 0.1 second.
#include "text/TextAttributeFixtures.h"
#include "text/TextEditingFixtures.h"

#include "model/document/CLVDocument.h"
#include "text/tabs/CLVTabs.h"

#include "TextBenchMain.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

constexpr int kBenchRuns = 10000;
constexpr int kBenchRunLength = 10;

// 100,000 characters in 10,000 runs; one ideograph that DejaVu Sans has no glyph for.
AttributedText benchRunsText()
{
    std::vector<test::TextRunSpec> specs;
    specs.reserve(kBenchRuns);
    for (int run = 0; run < kBenchRuns; ++run) {
        QString text = QStringLiteral("abcdefghi ");
        if (run == kBenchRuns / 2)
            text[3] = QChar(0x4E2D);
        const bool odd = run % 2;
        specs.push_back({text, odd ? 12.0 : 14.0, [odd](TextRunAttributes &attributes) {
                             attributes.foreColor = odd ? Color::srgb(1, 0, 0) : Color::gray(0);
                         }});
    }
    return test::dejaVuRuns(specs);
}

struct BenchTextArea : test::EditingSessionFixture {
    BenchTextArea() : EditingSessionFixture(QString(), {{0, 0}, {2000, 40000}})
    {
        area->setCLVContents(benchRunsText());
    }
    void undoOnce()
    {
        document.undoManager().closeEventGroup();
        document.undoManager().undo();
    }
};

template <typename Command>
void benchCommandAndUndo(benchmark::State &state, Command command)
{
    // Warnings and beeps go nowhere: the bench measures the change itself.
    test::RecordingTextAlerts alerts;
    BenchTextArea fixture;
    for (auto _ : state) {
        command(*fixture.area);
        fixture.undoOnce();
    }
    benchmark::DoNotOptimize(fixture.area->clvAttributedContents().runs.size());
}

void BM_BoldToggleAndUndo(benchmark::State &state)
{
    benchCommandAndUndo(state, [](CLVTextArea &area) { area.boldTextFont(); });
}
BENCHMARK(BM_BoldToggleAndUndo)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SizeStepAndUndo(benchmark::State &state)
{
    benchCommandAndUndo(state, [](CLVTextArea &area) { area.changeTextSize(1); });
}
BENCHMARK(BM_SizeStepAndUndo)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FamilyChangeWithAnUncoveredCharacterAndUndo(benchmark::State &state)
{
    benchCommandAndUndo(state, [](CLVTextArea &area) { area.changeFontFamily(QStringLiteral("DejaVu Serif")); });
}
BENCHMARK(BM_FamilyChangeWithAnUncoveredCharacterAndUndo)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OutlineStylizeAndUndo(benchmark::State &state)
{
    benchCommandAndUndo(state, [](CLVTextArea &area) { area.outlineStylizeTextWithUndo(); });
}
BENCHMARK(BM_OutlineStylizeAndUndo)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_NormalizeTenThousandTabRanges(benchmark::State &state)
{
    // Overlapping, touching and out-of-text ranges, half of them with settings that merge.
    std::vector<CLVTabs> made;
    made.reserve(10000);
    for (int index = 0; index < 10000; ++index) {
        CLVTabs tabs = CLVTabs::makeDefaultDefault();
        tabs.stopsTab()->front().setPositionTabStop(index % 2 ? 36 : 72 + index % 5);
        tabs.setRangeTab({Index(index) * 10 - (index % 3), 10 + (index % 4)});
        made.push_back(std::move(tabs));
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CLVTabs> tabs = made;
        state.ResumeTiming();
        normalizeTabRanges(tabs, 99000);
        benchmark::DoNotOptimize(tabs.size());
    }
}
BENCHMARK(BM_NormalizeTenThousandTabRanges)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
