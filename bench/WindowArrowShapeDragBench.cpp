// One step of a vertex drag in the arrows palette's end-shape editor, over 1,000 selected paths
// that share an arrow with a custom end shape, in a real drawing window: the edited outline handed
// to the palette (a new end shape on every path, one undo group for the whole drag, as the
// tracking loop makes it), the deferred syncs flushed, and the editor view and the canvas
// repainted. A step must fit a 16 ms frame for the outline to follow the mouse.
#include "ArrowsPaletteBenchWindow.h"

#include "foundation/PanelSync.h"
#include "platform/UndoManager.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/arrows/CLVArrowShapeView.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTabWidget>

#include <memory>

namespace velloran {
namespace {

constexpr int kShapeDragGraphics = 1000;

BezierPath dragOutline(double tipY)
{
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.lineTo({-8, 3 + tipY});
    outline.curveTo({-8, -3}, {-5, 1}, {-5, -1});
    outline.closePath();
    return outline;
}

class ShapeDragWindow : public ArrowsPaletteBenchWindow {
public:
    ShapeDragWindow() : ArrowsPaletteBenchWindow(kShapeDragGraphics, dragOutline(0), 20)
    {
        palette.selectShapeViewTab(kArrowShapePageEnd);
        syncManager().flush();
    }

    // What the view's tracking loop does for one accepted mouse position.
    void dragStep(double tipY)
    {
        palette.updateCustomPath(kArrowShapePageEnd, dragOutline(tipY));
        syncManager().flush();
        palette.shapePages()->editorView(kArrowShapePageEnd)->repaint();
        controller->window()->repaint();
    }
};

void BM_ArrowShapeVertexDragStep(benchmark::State &state)
{
    ShapeDragWindow bench;
    UndoManager &undo = bench.document->undoManager();
    undo.beginUndoGrouping();
    double tipY = 0;
    for (auto _ : state) {
        tipY = tipY > 4 ? 0 : tipY + 0.25;
        bench.dragStep(tipY);
    }
    undo.endUndoGrouping();
    state.counters["graphics"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_ArrowShapeVertexDragStep)->Unit(benchmark::kMillisecond);

// The same step as the view itself takes it: the vertex moved on the view, mapped back into the
// shape's coordinates and handed to the palette, the syncs flushed, and the view drawn again into
// a frame (a repaint draws nothing on the offscreen platform; rendering does).
void BM_ArrowShapeViewVertexStepDrawn(benchmark::State &state)
{
    ShapeDragWindow bench;
    CLVArrowShapeView *view = bench.palette.shapePages()->editorView(kArrowShapePageEnd);
    QImage frame(view->size(), QImage::Format_ARGB32_Premultiplied);
    const auto draw = [&] {
        frame.fill(Qt::transparent);
        view->render(&frame, QPoint(), QRegion(), QWidget::RenderFlags());
    };
    draw();
    UndoManager &undo = bench.document->undoManager();
    undo.beginUndoGrouping();
    // The outline's second vertex sits at (15, 105) in the view; the drag swings it inside the limit.
    bool out = false;
    for (auto _ : state) {
        out = !out;
        if (!view->movePathPointOnView(1, 0, {out ? 30.0 : 22.0, out ? 90.0 : 100.0}))
            state.SkipWithError("the step was refused");
        draw();
    }
    undo.endUndoGrouping();
    state.counters["graphics"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_ArrowShapeViewVertexStepDrawn)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
