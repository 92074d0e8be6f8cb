// Arrange commands on a large selection with the details drawer open, sent by name through the
// drawing window's command table as the menu bar sends them: Align Left Edges of 1,000 and 10,000
// rectangles, and its undo. Every rectangle moves, and the drawer shows their common box; the
// command must fill the drawer once, not once per moved rectangle, so that it costs about what it
// costs with the drawer closed (range 1 = 0).
#include "DetailsDrawerBenchDrawing.h"

#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/window/CanvasCommands.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace velloran {
namespace {

struct AlignBenchDrawing : DetailsDrawerBenchDrawing {
    AlignBenchDrawing(int count, bool drawerOpen) : DetailsDrawerBenchDrawing(benchRectangleRows(count, 8, {5, 5}, {10, 10}))
    {
        if (!drawerOpen)
            window->graphicDetailsDrawer().clvCloseDrawer();
    }
    // The command as one step, the step closed as the event loop closes it.
    void perform(const char *action)
    {
        window->canvasCommands()->performAction(QString::fromLatin1(action), nullptr);
        document->undoManager().closeEventGroup();
    }
    // Undo as the Edit menu's item performs it (the application's drawing responder).
    void undo()
    {
        const DetailsSyncCoalescing coalescing;
        document->undoManager().undo();
    }
};

void BM_AlignLeftEdges(benchmark::State &state)
{
    AlignBenchDrawing drawing(int(state.range(0)), state.range(1) != 0);
    const CLVGDetailsDrawer &drawer = drawing.window->graphicDetailsDrawer();
    std::uint64_t fills = 0;
    for (auto _ : state) {
        const std::uint64_t before = drawer.gDetailsDrawerFillCount();
        drawing.perform("alignLeftEdges:");
        state.PauseTiming();
        fills += drawer.gDetailsDrawerFillCount() - before;
        drawing.undo();
        state.ResumeTiming();
    }
    // The drawer's fills per command: 1 with the drawer open.
    state.counters["fills"] = benchmark::Counter(double(fills), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AlignLeftEdges)->Args({1000, 1})->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);

void BM_UndoAlignLeftEdges(benchmark::State &state)
{
    AlignBenchDrawing drawing(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        drawing.perform("alignLeftEdges:");
        state.ResumeTiming();
        drawing.undo();
    }
}
BENCHMARK(BM_UndoAlignLeftEdges)->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
