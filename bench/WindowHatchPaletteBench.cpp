// The hatch palette on a large selection: a hatch-level edit (hatching turned on) applied to
// 10,000 selected rectangles that each carry a hatch of their own (one new hatch per graphic, one
// undoable step), and the undo of that step, in a real drawing window.
#include "CanvasBenchDocument.h"

#include "attributes/CLVHatch.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "foundation/PanelSync.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>

namespace velloran {
namespace {

constexpr int kHatchBenchGraphics = 10000;

class HatchBenchWindow {
public:
    HatchBenchWindow()
    {
        document = makeCanvasBenchDocument({612, 792}, 1, 1);
        for (int i = 0; i < kHatchBenchGraphics; ++i) {
            auto rectangle = std::make_shared<CLVRectangle>();
            rectangle->bezCreateWithRect({double(i % 100) * 6, double(i / 100) * 7, 5, 5});
            // Every graphic its own hatch, all off, each at its own scale.
            CLVMutableHatch hatch;
            hatch.setScaleHatch(1 + i % 50 / 100.0);
            rectangle->setGraphicHatch(std::make_shared<const CLVHatch>(hatch));
            document->activeLayer()->insertGraphic(rectangle, kNotFound);
        }
        document->undoManager().setGroupsByEvent(false);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(900, 700);
        controller->window()->show();
        controller->documentView()->selectAll();
        palette.window()->show();
        palette.setMainWindowDocument(document);
        syncManager().flush();
    }
    ~HatchBenchWindow()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }

    void turnOn()
    {
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        palette.applyGraphicHatchParameter(PlistValue::integer(1), {&CLVHatch::onHatchNumber, &CLVMutableHatch::setOnHatchNumber});
        undo.endUndoGrouping();
    }

    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    CLVHatchPanel palette;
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
