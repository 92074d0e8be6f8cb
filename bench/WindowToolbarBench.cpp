// The drawing window's toolbar: building the 209 allowed items that the customisation dialog
// lists, and opening a drawing window whose toolbar shows the default set of 28 entries.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "ui/toolbar/CLVDocToolbarDelegate.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/toolbar/ToolbarIdentifiers.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>

namespace velloran {
namespace {

// Both benchmarks close their windows through these three calls, made in this order while the
// controller still exists. The caller's unique_ptr destroys the controller afterwards.
void closeBenchWindow(CLVDocumentController &controller)
{
    controller.shutDown();
    controller.cleanControllerTriad();
    controller.documentDeallocating();
}

void BM_BuildAllowedToolbarItems(benchmark::State &state)
{
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 1, 1);
    std::unique_ptr<CLVDocumentController> controller = makeDrawingWindow(*document, {});
    DocumentToolbarController *toolbar = DocumentToolbarController::of(*documentWindowOf(*controller)->toolbar());
    if (!toolbar) {
        state.SkipWithError("the window has no toolbar controller");
        return;
    }
    std::size_t built = 0;
    for (auto _ : state) {
        // Starting again at zero on each pass keeps the counter at the size of one build: with 209
        // items, ten passes still report 209 and not 2,090.
        built = 0;
        // The comparison adds 1 for an item and 0 for a null result, so an identifier that yields
        // nothing lowers the reported count.
        for (const QString &identifier : toolbarAllowedItemIdentifiers())
            built += toolbar->itemForIdentifier(identifier) != nullptr;
        benchmark::DoNotOptimize(built);
    }
    state.counters["items"] = double(built);
    closeBenchWindow(*controller);
}
BENCHMARK(BM_BuildAllowedToolbarItems)->Unit(benchmark::kMillisecond);

void BM_OpenWindowWithDefaultToolbar(benchmark::State &state)
{
    // One document serves every pass and outlives the windows opened on it, so its making is not
    // timed.
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 1, 1);
    for (auto _ : state) {
        std::unique_ptr<CLVDocumentController> controller = makeDrawingWindow(*document, {});
        controller->window()->show();
        QApplication::processEvents();
        // Closing is not part of the measured time. Events are processed once more after the
        // controller is gone, so that what the closing posted is not charged to the next opening.
        state.PauseTiming();
        closeBenchWindow(*controller);
        controller.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(toolbarDefaultItemIdentifiers().size());
}
BENCHMARK(BM_OpenWindowWithDefaultToolbar)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
