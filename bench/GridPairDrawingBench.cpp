// The grid pair drawn over a letter page (612 x 792 points) into a screen-sized picture, both
// grids shown, at 25 % (the whole page, every line of a quarter-inch minor grid) and at 800 %
// (a window's worth of the page, a few lines). Goal: well under a frame (16 ms) at either zoom,
// since the canvas draws the grids with every repaint.
#include "model/document/CLVDocument.h"
#include "model/grids/CLVGridPair.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

void drawLetterPageGrids(benchmark::State &state, double zoomPercent)
{
    CLVDocument document;
    CLVGridPair &pair = document.ownGridPair();
    pair.setShowsGrid(GridPairGrid::Major, true);
    pair.setShowsGrid(GridPairGrid::Minor, true);
    // What a 1200 x 900 window shows of the page at the zoom, in page points.
    const double scale = zoomPercent / 100;
    const Rect shown{{0, 0}, {std::min(612.0, 1200 / scale), std::min(792.0, 900 / scale)}};
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext({1200, 900});
    GraphicsContextScope scope(*context);
    context->scale(scale, scale);
    for (auto _ : state) {
        pair.drawGridPairInRect(shown, false);
        benchmark::ClobberMemory();
    }
}

void BM_GridPairLetterPageAt25Percent(benchmark::State &state) { drawLetterPageGrids(state, 25); }
void BM_GridPairLetterPageAt800Percent(benchmark::State &state) { drawLetterPageGrids(state, 800); }

BENCHMARK(BM_GridPairLetterPageAt25Percent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPairLetterPageAt800Percent)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

BENCHMARK_MAIN();
