// Braces and flow-chart symbols: a quarter-turn flip of 10,000 selected braces (Tools > Flip 90
// CW on the canvas: each brace replaced by the brace of the turned direction, one undo group)
// and its undo; and reading a drawing of 10,000 braces, flow-chart symbols and rectangles with
// cut, notched and inverted corners through the graphic factory, each rebuilt from its frame.
#include "CanvasBenchDocument.h"
#include "SelectedBenchDrawing.h"
#include "StoredGraphicsRead.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/arrange/CanvasOrient.h"
#include "canvas/context/CanvasContext.h"
#include "model/chart/CLVBrace.h"
#include "model/chart/CLVCornerRectangles.h"
#include "model/chart/CLVFlowChartSymbols.h"
#include "model/shapes/rounded/CLVBiOctagonRect.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kBraceBenchShapes = 10000;

Rect braceBenchFrame(int i)
{
    return {double(i % 100) * 60, double(i / 100) * 60, 50, 40};
}

std::shared_ptr<CLVGraphic> braceBenchBrace(int i)
{
    std::shared_ptr<CLVBrace> brace;
    switch (i % 4) {
    case 0: brace = std::make_shared<CLVDownBrace>(); break;
    case 1: brace = std::make_shared<CLVLeftBrace>(); break;
    case 2: brace = std::make_shared<CLVRightBrace>(); break;
    default: brace = std::make_shared<CLVUpBrace>(); break;
    }
    brace->bezCreateWithRect(braceBenchFrame(i));
    brace->invalidateBounds();
    return brace;
}

// The drawing the benchmarks below act on.
struct BraceBenchDrawing : SelectedBenchDrawing {
    BraceBenchDrawing() : SelectedBenchDrawing(makeCanvasBenchDocument({612, 792}, 2, 2), kBraceBenchShapes, braceBenchBrace) {}
};

void BM_QuarterTurnFlip10000BracesAndUndo(benchmark::State &state)
{
    BraceBenchDrawing drawing;
    CanvasContext &canvas = canvasContextOf(*drawing.controller->documentView());
    UndoManager &undo = drawing.document->undoManager();
    for (auto _ : state) {
        flipCommand(canvas, 3);
        undo.closeEventGroup();
        state.PauseTiming();
        if (canvas.orderedSelectedGraphics().size() != drawing.graphics.size())
            state.SkipWithError("the flip did not keep every brace selected");
        state.ResumeTiming();
        undo.undo();
        state.PauseTiming();
        if (drawing.document->activeLayer()->graphics().front() != drawing.graphics.front())
            state.SkipWithError("the undo did not put the first brace back");
        // The undo leaves nothing selected: select the braces again, outside the timing, so
        // every round turns all of them.
        undo.removeAllActions();
        drawing.selectAgain();
        state.ResumeTiming();
    }
    state.counters["flipped"] = double(drawing.graphics.size());
}
BENCHMARK(BM_QuarterTurnFlip10000BracesAndUndo)->Unit(benchmark::kMillisecond);

std::shared_ptr<CLVGraphic> braceBenchStoredShape(int i)
{
    const Rect frame = braceBenchFrame(i);
    std::shared_ptr<CLVGraphic> shape;
    switch (i % 8) {
    case 0:
    case 1: return braceBenchBrace(i);
    case 2: shape = std::make_shared<CLVBowTie>(); break;
    case 3: shape = std::make_shared<CLVCloud>(); break;
    case 4: shape = std::make_shared<CLVPaperChart>(); break;
    case 5: shape = std::make_shared<CLVCutCornerRect>(); break;
    case 6: shape = std::make_shared<CLVUniformKnotchRect>(); break;
    default: shape = std::make_shared<CLVInvRadiusRect>(); break;
    }
    if (auto *frameRole = shape->role<RectangleFrameRole>())
        frameRole->bezCreateWithRect(frame);
    shape->invalidateBounds();
    return shape;
}

void BM_ReadStored10000BracesAndSymbols(benchmark::State &state)
{
    readStoredGraphicsBench(state, kBraceBenchShapes, braceBenchStoredShape);
}
BENCHMARK(BM_ReadStored10000BracesAndSymbols)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
