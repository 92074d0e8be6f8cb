// A quarter-turn flip (Flip 90 CW) of 10,000 selected fat arrows, flame tips, mushrooms, nose
// rectangles and drums on a canvas, each replaced by its family's member of the turned direction
// in one undo group, and the undo of that group putting every original back; and reading a drawing
// of 10,000 of them through the graphic factory, each rebuilt from its frame after loading.
#include "CanvasBenchDocument.h"
#include "SelectedBenchDrawing.h"
#include "StoredGraphicsRead.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/arrange/CanvasOrient.h"
#include "canvas/context/CanvasContext.h"
#include "model/chart/CLVArrowTips.h"
#include "model/chart/CLVDrum.h"
#include "platform/UndoManager.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kFatArrowBenchShapes = 10000;
// Flip 90 CW.
constexpr int kFatArrowBenchFlipSpec = 3;

std::shared_ptr<CLVRectGraphic> fatArrowBenchShape(int i)
{
    std::shared_ptr<CLVRectGraphic> shape;
    switch (i % 5) {
    case 0: shape = std::make_shared<CLVRightFatArrow>(); break;
    case 1: shape = std::make_shared<CLVDownFlameArrow>(); break;
    case 2: shape = std::make_shared<CLVLeftMushroom>(); break;
    case 3: shape = std::make_shared<CLVUpNoseRect>(); break;
    default: shape = std::make_shared<CLVDownDrum>(); break;
    }
    const Rect frame{double(i % 100) * 60 + 10, double(i / 100) * 60 + 10, 50, 40};
    shape->setHiddenBounds(frame);
    shape->setHiddenBoundsValid(true);
    shape->bezCreateWithRect(frame);
    shape->invalidateBounds();
    return shape;
}

// The drawing the benchmarks below act on.
struct FatArrowFlipDrawing : SelectedBenchDrawing {
    FatArrowFlipDrawing() : SelectedBenchDrawing(makeCanvasBenchDocument({6200, 6200}, 1, 1), kFatArrowBenchShapes, fatArrowBenchShape) {}
};

void BM_FlipQuarterTurnFatArrows10000(benchmark::State &state)
{
    FatArrowFlipDrawing drawing;
    CanvasContext &canvas = canvasContextOf(*drawing.controller->documentView());
    UndoManager &undo = drawing.document->undoManager();
    for (auto _ : state) {
        flipCommand(canvas, kFatArrowBenchFlipSpec);
        state.PauseTiming();
        undo.closeEventGroup();
        if (canvas.orderedSelectedGraphics().size() != std::size_t(kFatArrowBenchShapes))
            state.SkipWithError("the flip did not keep every shape selected");
        // The turned shapes go back by the undo below, outside this timing.
        undo.undo();
        undo.removeAllActions();
        drawing.selectAgain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFatArrowBenchShapes);
}
BENCHMARK(BM_FlipQuarterTurnFatArrows10000)->Unit(benchmark::kMillisecond);

void BM_UndoQuarterTurnFatArrows10000(benchmark::State &state)
{
    FatArrowFlipDrawing drawing;
    CanvasContext &canvas = canvasContextOf(*drawing.controller->documentView());
    UndoManager &undo = drawing.document->undoManager();
    for (auto _ : state) {
        state.PauseTiming();
        flipCommand(canvas, kFatArrowBenchFlipSpec);
        undo.closeEventGroup();
        state.ResumeTiming();
        undo.undo();
        state.PauseTiming();
        if (drawing.document->activeLayer()->graphics().front() != drawing.graphics.front())
            state.SkipWithError("the undo did not put the first shape back");
        undo.removeAllActions();
        drawing.selectAgain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFatArrowBenchShapes);
}
BENCHMARK(BM_UndoQuarterTurnFatArrows10000)->Unit(benchmark::kMillisecond);

void BM_ReadStoredFatArrows10000(benchmark::State &state)
{
    readStoredGraphicsBench(state, kFatArrowBenchShapes, fatArrowBenchShape);
}
BENCHMARK(BM_ReadStoredFatArrows10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
