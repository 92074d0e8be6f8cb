// The hatch palette on a large selection: a hatch-level edit (hatching turned on) applied to
// 10,000 selected rectangles that each carry a hatch of their own (one new hatch per graphic, one
// undoable step), and the undo of that step, in a real drawing window.
#include "PaletteBenchWindow.h"

#include "attributes/CLVHatch.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

constexpr int kHatchBenchGraphics = 10000;

class HatchBenchWindow : public PaletteBenchWindow<CLVHatchPanel> {
public:
    HatchBenchWindow()
        : PaletteBenchWindow(kHatchBenchGraphics, [](CLVRectangle &rectangle, int i) {
              // Every graphic its own hatch, all off, each at its own scale.
              CLVMutableHatch hatch;
              hatch.setScaleHatch(1 + i % 50 / 100.0);
              rectangle.setGraphicHatch(std::make_shared<const CLVHatch>(hatch));
          })
    {
    }

    void turnOn()
    {
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        palette.applyGraphicHatchParameter(PlistValue::integer(1), {&CLVHatch::onHatchNumber, &CLVMutableHatch::setOnHatchNumber});
        undo.endUndoGrouping();
    }
};

void BM_HatchPaletteHatchLevelEdit(benchmark::State &state)
{
    HatchBenchWindow bench;
    for (auto _ : state) {
        bench.turnOn();
        state.PauseTiming();
        bench.document->undoManager().undo();
        syncManager().flush();
        state.ResumeTiming();
    }
    state.counters["graphics"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_HatchPaletteHatchLevelEdit)->Unit(benchmark::kMillisecond);

void BM_HatchPaletteHatchLevelUndo(benchmark::State &state)
{
    HatchBenchWindow bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.turnOn();
        syncManager().flush();
        state.ResumeTiming();
        bench.document->undoManager().undo();
    }
    state.counters["graphics"] = kHatchBenchGraphics;
}
BENCHMARK(BM_HatchPaletteHatchLevelUndo)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
