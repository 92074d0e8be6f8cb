// The style palette on a large selection: a line-width change applied to 10,000 selected
// rectangles that share 10 styles (one new style per old one, one undoable step), the undo of that
// step, and the palette's synchronisation afterwards, all in a real drawing window.
#include "CanvasBenchDocument.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/PanelSync.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>
#include <vector>

namespace velloran {
namespace {

// Each benchmark builds its own window, changes line widths through the palette and reads the
// result back through the document's undo manager or the sync manager. An edit and the palette's
// refresh are separate costs: the edit happens in the call, the refresh when the sync manager is
// flushed. Where a flush stands relative to the paused timer therefore decides what a figure
// includes. The width and undo benchmarks put the drawing back in every iteration, so each pass
// meets the same ten styles.
constexpr int kStyleBenchGraphics = 10000;
constexpr int kStyleBenchStyles = 10;

// A drawing window whose canvas has every one of the rectangles selected, and a style palette
// inspecting it.
class StyleBenchWindow {
public:
    StyleBenchWindow()
    {
        document = makeCanvasBenchDocument({612, 792}, 1, 1);
        std::vector<std::shared_ptr<const CLVGraphicStyle>> styles;
        for (int i = 0; i < kStyleBenchStyles; ++i) {
            CLVMutableGraphicStyle style;
            style.setDrawsFill(true);
            // The red part sets the styles apart: 0.0, 0.1 and so on up to 0.9.
            style.setFillColor(Color::srgb(i / double(kStyleBenchStyles), 0.5, 0.5));
            styles.push_back(std::make_shared<const CLVGraphicStyle>(style));
        }
        for (int i = 0; i < kStyleBenchGraphics; ++i) {
            auto rectangle = std::make_shared<CLVRectangle>();
            // Rows of 100: rectangle 250 falls in column 50, row 2, at (300, 14).
            rectangle->bezCreateWithRect({double(i % 100) * 6, double(i / 100) * 7, 5, 5});
            // The pointer is shared, not the style copied, so each style serves 1,000 rectangles.
            rectangle->setGraphicStyle(styles[std::size_t(i % kStyleBenchStyles)]);
            document->activeLayer()->insertGraphic(rectangle, kNotFound);
        }
        // Groups no longer follow the event loop; changeWidth opens and closes its own, which
        // makes one undo() take back the whole change.
        document->undoManager().setGroupsByEvent(false);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(900, 700);
        controller->window()->show();
        canvasContextOf(*controller->documentView()).selection().selectAll();
        palette.window()->show();
        palette.setMainWindowDocument(document);
        // Runs the syncs that the setup queued, so that they don't fall into the first timed pass.
        syncManager().flush();
    }
    ~StyleBenchWindow()
    {
        // The document is declared first among the members and so destroyed last, after the
        // palette and the controller.
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }

    void changeWidth(double points)
    {
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        palette.setLineWidthWithNumber(points);
        undo.endUndoGrouping();
    }

    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    CLVStylePanel palette;
};

void BM_StylePaletteLineWidthChange(benchmark::State &state)
{
    StyleBenchWindow bench;
    double width = 2;
    for (auto _ : state) {
        bench.changeWidth(width);
        state.PauseTiming();
        bench.document->undoManager().undo();
        syncManager().flush();
        // Alternates 2 and 3, so successive passes ask for different widths.
        width = width == 2 ? 3 : 2;
        state.ResumeTiming();
    }
    state.counters["graphics"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_StylePaletteLineWidthChange)->Unit(benchmark::kMillisecond);

void BM_StylePaletteLineWidthUndo(benchmark::State &state)
{
    StyleBenchWindow bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.changeWidth(4);
        // Flushed while the timer is paused, which leaves the undo alone to be timed.
        syncManager().flush();
        state.ResumeTiming();
        bench.document->undoManager().undo();
    }
    state.counters["graphics"] = kStyleBenchGraphics;
}
BENCHMARK(BM_StylePaletteLineWidthUndo)->Unit(benchmark::kMillisecond);

void BM_StylePaletteSyncAfterChange(benchmark::State &state)
{
    StyleBenchWindow bench;
    // Changed once, before the loop; the passes only sync.
    bench.changeWidth(5);
    for (auto _ : state) {
        // Requested anew in each pass, to give the flush palette work to do.
        bench.palette.requestSync();
        syncManager().flush();
    }
    state.counters["graphics"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_StylePaletteSyncAfterChange)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
