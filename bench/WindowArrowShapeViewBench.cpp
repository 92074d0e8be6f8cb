// One step of a vertex drag in the arrows palette's end-shape view with 1,000 selected paths that
// share an arrow with a custom end shape: the point moved on the view, the outline handed to the
// palette (a new arrow on every path, as one step of the drag's undo group), the palette's syncs
// flushed, and the view drawn again. A drag step has a display frame (16 ms) to finish in.
#include "CanvasBenchDocument.h"

#include "attributes/CLVMutableArrow.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/PanelSync.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/arrows/CLVArrowShapeView.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QMainWindow>
#include <QTabWidget>

#include <memory>

namespace velloran {
namespace {

constexpr int kShapeViewBenchGraphics = 1000;

std::shared_ptr<const CLVArrow> arrowWithChevronEnd()
{
    BezierPath outline;
    outline.moveTo({-5, 0});
    outline.lineTo({-10, 5});
    outline.lineTo({0, 0});
    outline.lineTo({-10, -5});
    outline.closePath();
    CLVArrowShape shape(outline, QString(), false);
    shape.setOnArrowShape(true);
    CLVMutableArrow arrow;
    arrow.setArrowAtBackEnd(true);
    arrow.setEndArrowShape(shape);
    return arrow.arrow();
}

class ShapeViewBenchWindow {
public:
    ShapeViewBenchWindow()
    {
        document = makeCanvasBenchDocument({612, 792}, 1, 1);
        const std::shared_ptr<const CLVArrow> arrow = arrowWithChevronEnd();
        for (int i = 0; i < kShapeViewBenchGraphics; ++i) {
            auto path = std::make_shared<CLVBezier>();
            BezierPath outline;
            outline.moveTo({double(i % 50) * 12, double(i / 50) * 30});
            outline.lineTo({double(i % 50) * 12 + 10, double(i / 50) * 30 + 20});
            path->setBezPath(std::move(outline));
            path->setArrow(arrow);
            document->activeLayer()->insertGraphic(path, kNotFound);
        }
        document->undoManager().setGroupsByEvent(false);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(900, 700);
        controller->window()->show();
        canvasContextOf(*controller->documentView()).selection().selectAll();
        palette.fineScale().setUnitsFineScale(CLVUnits::points());
        palette.window()->show();
        palette.setMainWindowDocument(document);
        palette.panelTabView()->setCurrentIndex(kArrowPanelShapeTab);
        palette.selectShapeViewTab(kArrowShapePageEnd);
        syncManager().flush();
        view = palette.shapePages()->editorView(kArrowShapePageEnd);
        frame = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
        redraw();
    }
    ~ShapeViewBenchWindow()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    // The view's drawing into a frame, as its window's repaint would do it.
    void redraw()
    {
        frame.fill(Qt::transparent);
        view->render(&frame, QPoint(), QRegion(), QWidget::RenderFlags());
    }

    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    CLVArrowPanel palette;
    CLVArrowShapeView *view = nullptr;
    QImage frame;
};

void BM_ArrowShapeViewVertexDragStep(benchmark::State &state)
{
    ShapeViewBenchWindow bench;
    UndoManager &undo = bench.document->undoManager();
    // The chevron's second vertex sits at (45, 105) in the view; the drag swings it by 10 points.
    undo.beginUndoGrouping();
    bool out = false;
    for (auto _ : state) {
        out = !out;
        const bool moved = bench.view->movePathPointOnView(1, 0, {out ? 55.0 : 45.0, out ? 95.0 : 100.0});
        bench.redraw();
        if (!moved)
            state.SkipWithError("the step was refused");
    }
    undo.endUndoGrouping();
    state.counters["graphics"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_ArrowShapeViewVertexDragStep)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
