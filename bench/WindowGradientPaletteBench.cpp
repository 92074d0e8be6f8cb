// The gradient fill palette on a large selection, in a real drawing window: a kind chosen for
// 10,000 selected rectangles (one fill for all) and a setting changed in each rectangle's own
// fill (one new fill per graphic), each as one undoable step.
#include "PaletteBenchWindow.h"

#include "attributes/CLVGradientFill.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

constexpr int kGradientBenchGraphics = 10000;

// Every graphic its own fill, each with its own colours.
void dressGradientBenchRectangle(CLVRectangle &rectangle, int index)
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(GradientFillType::Vertical);
    fill.setStartGradientColor(Color::gray(index % 100 / 100.0));
    fill.setEndGradientColor(Color::gray(1));
    rectangle.setGradientFill(std::make_shared<const CLVGradientFill>(fill));
}

void BM_GradientPaletteKindForAll(benchmark::State &state)
{
    PaletteBenchWindow<CLVGradientFillPanel> bench(kGradientBenchGraphics, dressGradientBenchRectangle);
    for (auto _ : state) {
        bench.step([&bench] {
            bench.palette.applyGradientFill(std::make_shared<const CLVGradientFill>(
                CLVMutableGradientFill(*bench.palette.leadGraphic()->gradientFill(), GradientFillType::Spot)));
        });
        state.PauseTiming();
        bench.document->undoManager().undo();
        syncManager().flush();
        state.ResumeTiming();
    }
    state.counters["graphics"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_GradientPaletteKindForAll)->Unit(benchmark::kMillisecond);

void BM_GradientPaletteSettingForEach(benchmark::State &state)
{
    PaletteBenchWindow<CLVGradientFillPanel> bench(kGradientBenchGraphics, dressGradientBenchRectangle);
    std::int64_t levels = 20;
    for (auto _ : state) {
        bench.step([&bench, &levels] {
            bench.palette.applyGradientFillParameter(
                PlistValue::integer(++levels),
                {&CLVGradientFill::levelsOfGradientNumber, &CLVMutableGradientFill::setLevelsOfGradientWithNumber});
        });
    }
    state.counters["graphics"] = kGradientBenchGraphics;
}
BENCHMARK(BM_GradientPaletteSettingForEach)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
