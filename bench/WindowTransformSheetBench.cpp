// The shape transform sheet on a large selection: one step of its scale slider, as a drag sends
// it, with 1,000 selected paths whose end heads are custom shapes: the sheet's new transform
// applied through the arrows palette to every path (one new arrow each, one undoable step), the
// palette's deferred syncs flushed and the drawing window's repaint, in a real drawing window.
// A drag sends such a step per mouse move, so it must fit in a 16 ms frame.
#include "ArrowsPaletteBenchWindow.h"

#include "foundation/PanelSync.h"
#include "platform/UndoManager.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/transform/CLVTransformPanel.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace velloran {
namespace {

constexpr int kTransformSheetBenchGraphics = 1000;

BezierPath transformedEndOutline()
{
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.lineTo({-10, 5});
    outline.curveTo({-8, 0}, {-8, 0}, {-10, -5});
    outline.closePath();
    return outline;
}

class TransformSheetBenchWindow : public ArrowsPaletteBenchWindow {
public:
    TransformSheetBenchWindow()
        : ArrowsPaletteBenchWindow(kTransformSheetBenchGraphics, transformedEndOutline(), 10)
    {
        palette.selectShapeViewTab(kArrowShapePageEnd);
        syncManager().flush();
        palette.transformCustomAction();
        sheet = palette.transformPanel();
    }
    ~TransformSheetBenchWindow() { sheet->doneTransformPanelAction(); }

    // One slider step: the change, named, as one user step; then the syncs and the repaint.
    void scaleStep(double percent)
    {
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        sheet->scaleTransformAction(percent);
        undo.endUndoGrouping();
        syncManager().flush();
        QApplication::processEvents();
    }

    CLVTransformPanel *sheet = nullptr;
};

void BM_TransformSheetScaleStep(benchmark::State &state)
{
    TransformSheetBenchWindow bench;
    double percent = 101;
    for (auto _ : state) {
        bench.scaleStep(percent);
        percent = percent >= 140 ? 101 : percent + 1;
    }
    state.counters["graphics"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_TransformSheetScaleStep)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
