// The details drawer's resynchronisation, which runs after every change of the selection or of a
// selected graphic while the drawer is open: one rectangle selected (its page filled through the
// display details), and 10,000 rectangles selected (the "Rect" page of their common box, the
// content metric skipped). Goal: under 2 ms each.
#include "DetailsDrawerBenchDrawing.h"

#include "model/shapes/CLVRectangle.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsRectActions.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace velloran {
namespace {

CLVGraphic::GraphicList rectangles(int count)
{
    return benchRectangleRows(count, 20, {15, 10});
}

void BM_SyncGDetailsDrawer(benchmark::State &state)
{
    DetailsDrawerBenchDrawing drawing(rectangles(int(state.range(0))));
    CLVGDetailsDrawer &drawer = drawing.window->graphicDetailsDrawer();
    for (auto _ : state)
        drawer.syncGDetailsDrawer();
    state.counters["selected"] = double(drawer.returnNumberSelectedGraphics());
}
BENCHMARK(BM_SyncGDetailsDrawer)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A position typed for the whole selection moves every graphic: each one's change must not
// resynchronise the drawer over the whole selection again.
void BM_TypedXMovesTheSelection(benchmark::State &state)
{
    DetailsDrawerBenchDrawing drawing(rectangles(int(state.range(0))));
    CLVGDetailsDrawer &drawer = drawing.window->graphicDetailsDrawer();
    drawing.document->undoManager().disableUndoRegistration();
    double x = 10;
    for (auto _ : state) {
        x = x == 10 ? 20 : 10;
        rectXTextFieldAction(drawer, DetailsFieldInput{x});
    }
    state.counters["selected"] = double(drawer.returnNumberSelectedGraphics());
}
BENCHMARK(BM_TypedXMovesTheSelection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
