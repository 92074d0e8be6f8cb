// A 100 x 100 array duplicate of one rectangle (9,999 batches into one layer) and its undo; the
// same array of a selection of ten rectangles (99,990 new graphics, just under the bound one
// duplicate may make), whose goal is the 1.5 s a drawing of as many graphics may take to open;
// and deleting every second vertex of a path of 20,000 elements.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DuplicateCommands.h"
#include "geometry/PathNodeDeletion.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>
#include <vector>

namespace velloran {
namespace {

// Times array duplication together with its undo on a live canvas, and vertex deletion on a bare
// path with no document. The two canvas benchmarks build document, window and source shapes once
// before the loop; each pass then selects, duplicates and undoes, all of it timed, and so hands
// the next pass the drawing it started with. Closing the event group on both sides of the
// duplicate is what lets a single undo take back the copies and nothing else.
void BM_ArrayDuplicate100x100AndUndo(benchmark::State &state)
{
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 2, 2);
    auto controller = std::make_unique<CLVDocumentController>(document.get());
    controller->window()->resize(800, 600);
    controller->window()->show();
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(Rect(20, 20, 4, 4));
    rectangle->invalidateBounds();
    // Registration is off while the source rectangle is added, so that addition is no undo step
    // and the loop's undo meets the array alone.
    document->undoManager().disableUndoRegistration();
    document->addGraphic(rectangle);
    document->undoManager().enableUndoRegistration();
    CanvasContext &canvas = canvasContextOf(*controller->documentView());
    UndoManager &undo = document->undoManager();
    for (auto _ : state) {
        canvas.clearSelection();
        canvas.selectGraphics({rectangle});
        undo.closeEventGroup();
        performArrayDup(canvas, 100, 6, 100, 6);
        undo.closeEventGroup();
        benchmark::DoNotOptimize(document->activeLayer()->graphics().size());
        undo.undo();
    }
    // Cleaned up while controller and document both exist. The controller holds a raw pointer to
    // the document, so it is declared later and destroyed first.
    controller->cleanControllerTriad();
}
BENCHMARK(BM_ArrayDuplicate100x100AndUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArrayDuplicate100x100Of10AndUndo(benchmark::State &state)
{
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 2, 2);
    auto controller = std::make_unique<CLVDocumentController>(document.get());
    controller->window()->resize(800, 600);
    controller->window()->show();
    std::vector<std::shared_ptr<CLVGraphic>> selection;
    document->undoManager().disableUndoRegistration();
    for (int i = 0; i < 10; ++i) {
        auto rectangle = std::make_shared<CLVRectangle>();
        // The row starts at x = 20, 25, ... 65 with rectangles 4 wide, so it spans 20 to 69. That
        // is why the array below is given 60 where the single rectangle needed only 6.
        rectangle->bezCreateWithRect(Rect(20 + 5 * i, 20, 4, 4));
        rectangle->invalidateBounds();
        document->addGraphic(rectangle);
        selection.push_back(rectangle);
    }
    document->undoManager().enableUndoRegistration();
    CanvasContext &canvas = canvasContextOf(*controller->documentView());
    UndoManager &undo = document->undoManager();
    for (auto _ : state) {
        canvas.clearSelection();
        canvas.selectGraphics(selection);
        undo.closeEventGroup();
        // A refusal is reported as an error, so a pass that made no copies cannot count as a fast
        // one.
        if (!performArrayDup(canvas, 100, 60, 100, 6))
            state.SkipWithError("the array was refused");
        undo.closeEventGroup();
        benchmark::DoNotOptimize(document->activeLayer()->graphics().size());
        undo.undo();
    }
    controller->cleanControllerTriad();
}
BENCHMARK(BM_ArrayDuplicate100x100Of10AndUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteEverySecondVertexOf20000(benchmark::State &state)
{
    BezierPath path;
    path.moveTo({0, 0});
    for (int i = 1; i < 20000; ++i)
        path.lineTo({double(i), double(i % 7)});
    std::vector<Index> knobs;
    // Odd i from 1 to 19,999 gives 10,000 knobs, 10, 12, ... 20,008; i = 0, the moveTo, is left
    // out.
    for (Index i = 1; i < 20000; i += 2)
        knobs.push_back(9 + i);
    // Kept outside the loop so that all passes hand over the same vector.
    std::vector<PathSegmentRecord> buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(pathDeletingNodes(path, knobs, buffer));
}
BENCHMARK(BM_DeleteEverySecondVertexOf20000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
