// One paint of the Page Setup palette's preview of a drawing whose page holds 10,000 rectangles.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/pagesetup/CLVPInfoPanel.h"
#include "ui/pagesetup/CLVPageView.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QMainWindow>

#include <memory>

namespace velloran {
namespace {

// Fills a document with a grid of small rectangles, opens it in a real drawing window and hands it
// to the page setup palette. Only the preview's rendering into an image is timed; the palette is
// given the document and synced beforehand. The controller is shut down while the document is
// still alive.
constexpr int kPreviewBenchGraphicCount = 10000;

void BM_PagePreviewPaint(benchmark::State &state)
{
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({595, 842}, 1, 1);
    // Keeps the 10,000 additions from being recorded as undo steps.
    document->undoManager().disableUndoRegistration();
    for (int i = 0; i < kPreviewBenchGraphicCount; ++i) {
        auto rectangle = std::make_shared<CLVRectangle>();
        // A grid of 100 by 100: the last rectangle, i = 9999, starts at 515, 713 and ends at 519,
        // 718, inside the 595 by 842 page.
        rectangle->bezCreateWithRect({double(i % 100) * 5 + 20, double(i / 100) * 7 + 20, 4, 5});
        rectangle->invalidateBounds();
        document->addGraphic(rectangle);
    }
    document->undoManager().enableUndoRegistration();
    std::unique_ptr<CLVDocumentController> controller = makeDrawingWindow(*document, {});
    controller->window()->show();
    CLVPInfoPanel palette;
    palette.window()->resize(320, 520);
    palette.window()->show();
    palette.setMainWindowDocument(document);
    palette.syncPanel();
    CLVPageView *preview = palette.pageView();
    QImage image(preview->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        preview->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["graphics"] = kPreviewBenchGraphicCount;
    controller->shutDown();
    controller->cleanControllerTriad();
    controller->documentDeallocating();
}
BENCHMARK(BM_PagePreviewPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
