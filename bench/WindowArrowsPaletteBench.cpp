// The arrows palette on a large selection: a size typed into the palette for 10,000 selected
// paths that share 10 arrows (one new arrow per old one, one undoable step), the undo of that
// step, and the palette's synchronisation afterwards, all in a real drawing window, as the style
// palette's line-width change is measured in WindowStylePaletteBench. The style palette's change
// over the same paths is measured beside it: an arrowed path's bounds cost more to find again
// than a rectangle's, so that is the road to compare with.
#include "CanvasBenchDocument.h"

#include "attributes/CLVMutableArrow.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/PanelSync.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kArrowBenchGraphics = 10000;
// Arrows are dealt out in turn: paths 3, 13 and 23 are given the same one, and each of the ten
// serves 1,000 paths.
constexpr int kArrowBenchArrows = 10;

// Holds the drawing, its window and both palettes for one benchmark. Members are destroyed in
// reverse order of declaration, so the palettes go before the controller, and the controller
// before the document it was made for.
class ArrowBenchWindow {
public:
    ArrowBenchWindow()
    {
        document = makeCanvasBenchDocument({612, 792}, 1, 1);
        std::vector<std::shared_ptr<const CLVArrow>> arrows;
        for (int i = 0; i < kArrowBenchArrows; ++i) {
            CLVMutableArrow arrow;
            arrow.setArrowAtBackEnd(true);
            arrow.setArrowForm(i);
            arrows.push_back(arrow.arrow());
        }
        for (int i = 0; i < kArrowBenchGraphics; ++i) {
            auto path = std::make_shared<CLVBezier>();
            BezierPath outline;
            // A grid of 100 columns, 6 points apart, and 100 rows, 7 points apart. Path 205 is in
            // column 5 and row 2 and runs from (30, 14) to (35, 19); the last, 9999, ends at (599,
            // 698), still inside the 612 by 792 given above.
            outline.moveTo({double(i % 100) * 6, double(i / 100) * 7});
            outline.lineTo({double(i % 100) * 6 + 5, double(i / 100) * 7 + 5});
            path->setBezPath(std::move(outline));
            path->setArrow(arrows[std::size_t(i % kArrowBenchArrows)]);
            document->activeLayer()->insertGraphic(path, kNotFound);
        }
        // With grouping by event off, the steps below open and close their own undo groups, so one
        // undo() takes back one whole change.
        document->undoManager().setGroupsByEvent(false);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(900, 700);
        controller->window()->show();
        canvasContextOf(*controller->documentView()).selection().selectAll();
        palette.fineScale().setUnitsFineScale(CLVUnits::points());
        for (CLVPanel *shown : std::initializer_list<CLVPanel *>{&palette, &style}) {
            shown->window()->show();
            shown->setMainWindowDocument(document);
        }
        syncManager().flush();
    }
    // This body runs before any member is destroyed, so the controller is taken down while the
    // document and the palettes still exist.
    ~ArrowBenchWindow()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }

    // Only the change itself is made here; flushing the syncs is left to the caller, which lets a
    // benchmark keep them out of its timing.
    void changeSize(double points)
    {
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        palette.arrowSizeTextFieldAction(points);
        undo.endUndoGrouping();
    }

    void changeLineWidth(double points)
    {
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        style.setLineWidthWithNumber(points);
        undo.endUndoGrouping();
    }

    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    CLVArrowPanel palette;
    CLVStylePanel style;
};

void BM_ArrowsPaletteSizeChange(benchmark::State &state)
{
    ArrowBenchWindow bench;
    double size = 12;
    for (auto _ : state) {
        // Just this call is timed. The undo and the flush run with the clock stopped, so the next
        // round starts again from the original arrows.
        bench.changeSize(size);
        state.PauseTiming();
        bench.document->undoManager().undo();
        syncManager().flush();
        size = size == 12 ? 14 : 12;
        state.ResumeTiming();
    }
    state.counters["graphics"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_ArrowsPaletteSizeChange)->Unit(benchmark::kMillisecond);

void BM_StylePaletteLineWidthOnArrowedPaths(benchmark::State &state)
{
    ArrowBenchWindow bench;
    double width = 2;
    for (auto _ : state) {
        bench.changeLineWidth(width);
        state.PauseTiming();
        bench.document->undoManager().undo();
        syncManager().flush();
        width = width == 2 ? 3 : 2;
        state.ResumeTiming();
    }
    state.counters["graphics"] = kArrowBenchGraphics;
}
BENCHMARK(BM_StylePaletteLineWidthOnArrowedPaths)->Unit(benchmark::kMillisecond);

// The same size, 16, can be applied each round because the timed undo has put the old arrows back.
// Syncs that the undo asks for wait for the next round's untimed flush.
void BM_ArrowsPaletteSizeUndo(benchmark::State &state)
{
    ArrowBenchWindow bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.changeSize(16);
        syncManager().flush();
        state.ResumeTiming();
        bench.document->undoManager().undo();
    }
    state.counters["graphics"] = kArrowBenchGraphics;
}
BENCHMARK(BM_ArrowsPaletteSizeUndo)->Unit(benchmark::kMillisecond);

void BM_ArrowsPaletteSyncAfterChange(benchmark::State &state)
{
    ArrowBenchWindow bench;
    bench.changeSize(18);
    // The change is made once, before the loop. Each round asks for a sync again, as the flush
    // would otherwise have no new request from the palette to serve.
    for (auto _ : state) {
        bench.palette.requestSync();
        syncManager().flush();
    }
    state.counters["graphics"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_ArrowsPaletteSyncAfterChange)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
