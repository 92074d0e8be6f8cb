// Paste of a clipboard holding 10,000 graphics into a drawing window, as Edit > Paste does it:
// the first kind chosen in the canvas's order, the copy read, fresh tags given, the graphics
// added to the active layer and selected, as one undo step. The copy is made once; the pasted
// graphics are taken away again (by undo), untimed, after every paste.
//
// Goal: within 1.5 s at 10,000 graphics.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/CanvasCopyMimeData.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>
#include <QMimeData>

namespace velloran {
namespace {

constexpr int kPasteDispatchBenchGraphics = 10000;

void BM_PasteTenThousandGraphicsIntoAWindow(benchmark::State &state)
{
    const std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 2, 2);
    document->undoManager().disableUndoRegistration();
    ClipboardGraphics graphics;
    graphics.reserve(kPasteDispatchBenchGraphics);
    for (int i = 0; i < kPasteDispatchBenchGraphics; ++i) {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect({{double(i % 100) * 6 + 10, double(i / 100) * 6 + 10}, {4, 4}});
        rectangle->invalidateBounds();
        document->addGraphic(rectangle);
        graphics.push_back(rectangle);
    }
    document->undoManager().enableUndoRegistration();
    const std::unique_ptr<CLVDocumentController> controller = makeDrawingWindow(*document, PlistDictionary());
    controller->window()->resize(800, 600);
    controller->window()->show();
    CLVDocumentView &view = *controller->documentView();
    CanvasCopyMimeData copy(canvasContextOf(view));
    copy.loadGraphics(graphics);
    if (!mimeDataOffersGraphics(copy)) {
        state.SkipWithError("the copy wrote nothing");
        return;
    }
    std::int64_t changeCount = 1;
    for (auto _ : state) {
        if (!pasteMimeDataOnCanvas(view, copy, ++changeCount)) {
            state.SkipWithError("nothing was pasted");
            break;
        }
        document->undoManager().closeEventGroup();
        state.PauseTiming();
        document->undoManager().undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPasteDispatchBenchGraphics);
    controller->shutDown();
    controller->cleanControllerTriad();
    controller->documentDeallocating();
}
BENCHMARK(BM_PasteTenThousandGraphicsIntoAWindow)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
