// The rebuild of the canvas's on-screen lists: 10,000 graphics, half of them on screen.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "model/graphic/CLVGraphic.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>

namespace velloran {
namespace {

constexpr int kBenchGraphicCount = 10000;

struct BenchDrawing {
    BenchDrawing()
    {
        controller = std::make_unique<CLVDocumentController>(document.get());
        controller->window()->resize(800, 600);
        controller->window()->show();
        document->undoManager().disableUndoRegistration();
        // Every other graphic inside the first screenful, the rest far down the canvas.
        for (int i = 0; i < kBenchGraphicCount; ++i) {
            auto graphic = std::make_shared<CLVGraphic>();
            // Each run of 100 indices is one row of 50 columns, even and odd indices sharing a
            // column. For i = 103, x is 51 % 50 * 10 = 10 and y is 5000 + 1 * 10 = 5010. The rows
            // repeat after 20, so five graphics stack at each spot.
            const double x = (i / 2) % 50 * 10;
            const double y = (i % 2 == 0 ? 20 : 5000) + (i / 100) % 20 * 10;
            graphic->setHiddenBounds({{x, y}, {8, 8}});
            graphic->invalidateBounds();
            document->addGraphic(graphic);
        }
        document->undoManager().enableUndoRegistration();
    }
    ~BenchDrawing() { controller->cleanControllerTriad(); }

    // Declared before the controller, which holds a raw pointer to it, so the document is
    // destroyed after the controller.
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 10, 10);
    std::unique_ptr<CLVDocumentController> controller;
};

void BM_OnScreenListsRebuild(benchmark::State &state)
{
    BenchDrawing drawing;
    CLVDocumentView &view = *drawing.controller->documentView();
    std::size_t onScreen = 0;
    for (auto _ : state) {
        // Request and read are timed together, so the rebuild is counted whichever of the two
        // calls carries it out.
        view.queueUpdateOnScreenGraphics();
        onScreen = view.onScreen().visibleGraphics().size();
        benchmark::DoNotOptimize(onScreen);
    }
    // The count from the last pass, reported to show how many graphics the rebuild found visible.
    state.counters["onScreen"] = double(onScreen);
}
BENCHMARK(BM_OnScreenListsRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
