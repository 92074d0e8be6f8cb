// The drawing window's zoom: one zoom step on a drawing of 10,000 graphics, with the handle-size
// change that invalidates every graphic's selected bounds and the zoom pop-up's rebuild; and the
// layers pop-up built for a drawing of 200 layers.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "model/graphic/CLVGraphic.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/zoom/CLVZoomMenuController.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>

namespace velloran {
namespace {

constexpr int kZoomBenchGraphicCount = 10000;
constexpr int kPopupBenchLayerCount = 200;

// The document comes from its member initialiser, before the constructor body runs. The body fills
// it and only then makes the window, which therefore opens on the finished drawing.
struct WindowBenchDrawing {
    explicit WindowBenchDrawing(int graphics, int extraLayers)
    {
        // Filling the drawing is not a user's step, so it is kept out of the undo history. The
        // matching enable call below must follow, or later edits would not be recorded either.
        document->undoManager().disableUndoRegistration();
        for (int i = 0; i < graphics; ++i) {
            auto graphic = std::make_shared<CLVGraphic>();
            // Squares of 8 stand 12 apart in rows of 100. The last of 10,000 starts at 1188, 1188,
            // well beyond the 612 by 792 page.
            graphic->setHiddenBounds({{double(i % 100) * 12, double(i / 100) * 12}, {8, 8}});
            graphic->invalidateBounds();
            document->addGraphic(graphic);
        }
        // A separate list that keeps the layers already there at its front. The added ones reach
        // the document only through setLayers, and the active layer stays the document's own first
        // one.
        CLVDocument::LayerList layers = document->layers();
        for (int i = 0; i < extraLayers; ++i) {
            auto layer = std::make_shared<CLVLayer>();
            layer->setLayerName(QStringLiteral("Layer %1").arg(i));
            // Every third added layer is off, so the menu meets both states: of 199 layers, 67 are
            // off (0, 3, up to 198) and 132 are on.
            layer->setLayerState(i % 3 == 0 ? LayerState::Off : LayerState::On);
            layer->setLayerLoaded(true);
            layers.push_back(layer);
        }
        document->setLayers(layers);
        document->setActiveLayer(layers.front().get());
        document->undoManager().enableUndoRegistration();
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(1000, 800);
        controller->window()->show();
    }
    ~WindowBenchDrawing()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 4, 4);
    std::unique_ptr<CLVDocumentController> controller;
};

void BM_ZoomStepWithHandleChange(benchmark::State &state)
{
    WindowBenchDrawing drawing(kZoomBenchGraphicCount, 0);
    // 100 % and 400 % differ in handle size by far more than a tenth: every step invalidates.
    bool zoomedIn = false;
    for (auto _ : state) {
        // Flipping before the call makes the first step go to 400 % and the next back to 100 %.
        // Repeating one value would leave the handle size unchanged after the first step.
        zoomedIn = !zoomedIn;
        drawing.document->setZoomPercent(zoomedIn ? 400.0 : 100.0, 500.0, 400.0);
    }
    state.counters["graphics"] = kZoomBenchGraphicCount;
}
BENCHMARK(BM_ZoomStepWithHandleChange)->Unit(benchmark::kMillisecond);

void BM_LayersPopupBuild(benchmark::State &state)
{
    // One layer is left for the document's own: 199 + 1 = 200. The counter below reports the
    // constant and does not count the layers.
    WindowBenchDrawing drawing(0, kPopupBenchLayerCount - 1);
    CLVZoomMenuController &zoomMenu = *documentWindowOf(*drawing.controller)->zoomMenuController();
    for (auto _ : state)
        zoomMenu.syncLayersMenu();
    state.counters["layers"] = kPopupBenchLayerCount;
}
BENCHMARK(BM_LayersPopupBuild)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
