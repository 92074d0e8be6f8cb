// Tools > Free Transform > Apply Transform on 1,000 selected free-transform groups, each of a
// rectangle turned by 30 degrees and stretched: every group baked into its rectangle (converted
// to a path first, as a rectangle takes no skew) in one undo group, and the undo of that group
// putting the groups back.
#include "CanvasBenchDocument.h"
#include "SelectedBenchDrawing.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/interactive/InteractiveModes.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>
#include <vector>

namespace velloran {
namespace {

// Times baking free-transform groups into their contents, and undoing that, as two benchmarks over
// the same cycle: apply, close the undo group, undo, empty the history, select again. They differ
// in which half runs with the timer on; the other half and the checks run while it is paused. The
// cycle has to end with the original groups back and selected, since the next pass bakes whatever
// is selected then.
constexpr int kFreeTransformBakeGroups = 1000;

std::shared_ptr<CLVGraphic> freeTransformBakeGroup(int i)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    // A grid of 40 columns with a step of 60. The last group, i = 999, falls in column 39, row 24,
    // at (2350, 1450), so the unturned frames fit the 2600 x 1600 drawing.
    rectangle->bezCreateWithRect({double(i % 40) * 60 + 10, double(i / 40) * 60 + 10, 40, 30});
    auto group = std::make_shared<CLVFreeTransformInteractive>();
    group->groupAddGraphic(rectangle);
    AffineTransform linear = AffineTransform::rotationDegrees(30);
    // The order matters: unequal scaling after the rotation leaves the sides no longer
    // perpendicular, which forces the conversion to a path. Scaling first and turning afterwards
    // would keep the right angles and miss that work.
    linear.append(AffineTransform::scaling(1.25, 0.8));
    group->setFreeLinearPart(linear);
    // Comes last, after both the child and the transform are set, as both affect the bounds.
    group->invalidateBounds();
    return group;
}

// The drawing the benchmarks below act on.
struct FreeTransformBakeDrawing : SelectedBenchDrawing {
    FreeTransformBakeDrawing() : SelectedBenchDrawing(makeCanvasBenchDocument({2600, 1600}, 1, 1), kFreeTransformBakeGroups, freeTransformBakeGroup) {}
};

// Looks at the active layer's top-level graphics only and stops at the first group found. A good
// result costs a full walk, so it is called with the timer paused.
bool freeTransformBakeLeftGroups(const CLVDocument &document)
{
    for (const auto &graphic : document.activeLayer()->graphics()) {
        if (graphic->role<FreeTransformGroupRole>())
            return true;
    }
    return false;
}

void BM_ApplyFreeTransformGroups1000(benchmark::State &state)
{
    FreeTransformBakeDrawing drawing;
    CanvasContext &canvas = canvasContextOf(*drawing.controller->documentView());
    UndoManager &undo = drawing.document->undoManager();
    for (auto _ : state) {
        applyFreeTransformOfSelection(canvas);
        state.PauseTiming();
        undo.closeEventGroup();
        if (freeTransformBakeLeftGroups(*drawing.document)
            || canvas.orderedSelectedGraphics().size() != std::size_t(kFreeTransformBakeGroups))
            state.SkipWithError("the baking left a group or lost a graphic");
        // The groups come back by the undo, outside this timing.
        undo.undo();
        // Empties the history so that no pass carries the steps of earlier ones.
        undo.removeAllActions();
        canvas.clearSelection();
        drawing.selectAgain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFreeTransformBakeGroups);
}
BENCHMARK(BM_ApplyFreeTransformGroups1000)->Unit(benchmark::kMillisecond);

void BM_UndoApplyFreeTransformGroups1000(benchmark::State &state)
{
    FreeTransformBakeDrawing drawing;
    CanvasContext &canvas = canvasContextOf(*drawing.controller->documentView());
    UndoManager &undo = drawing.document->undoManager();
    for (auto _ : state) {
        state.PauseTiming();
        applyFreeTransformOfSelection(canvas);
        undo.closeEventGroup();
        state.ResumeTiming();
        undo.undo();
        state.PauseTiming();
        // Compares pointers, so the undo must bring back the very same group object, not an equal
        // copy. The first graphic serves as a cheap sample.
        if (drawing.document->activeLayer()->graphics().front() != drawing.graphics.front())
            state.SkipWithError("the undo did not put the first group back");
        undo.removeAllActions();
        canvas.clearSelection();
        drawing.selectAgain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFreeTransformBakeGroups);
}
BENCHMARK(BM_UndoApplyFreeTransformGroups1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
