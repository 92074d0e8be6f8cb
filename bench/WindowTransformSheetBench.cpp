// The shape transform sheet on a large selection: one step of its scale slider, as a drag sends
// it, with 1,000 selected paths whose end heads are custom shapes: the sheet's new transform
// applied through the arrows palette to every path (one new arrow each, one undoable step), the
// palette's deferred syncs flushed and the drawing window's repaint, in a real drawing window.
// A drag sends such a step per mouse move, so it must fit in a 16 ms frame.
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
#include "ui/palettes/transform/CLVTransformPanel.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>

#include <memory>

namespace velloran {
namespace {

constexpr int kTransformSheetBenchGraphics = 1000;

class TransformSheetBenchWindow {
public:
    TransformSheetBenchWindow()
    {
        document = makeCanvasBenchDocument({612, 792}, 1, 1);
        CLVMutableArrow arrow;
        arrow.setArrowAtBackEnd(true);
        BezierPath outline;
        outline.moveTo({0, 0});
        outline.lineTo({-10, 5});
        outline.curveTo({-8, 0}, {-8, 0}, {-10, -5});
        outline.closePath();
        CLVArrowShape end(outline, QString(), false);
        end.setOnArrowShape(true);
        arrow.setEndArrowShape(end);
        const std::shared_ptr<const CLVArrow> shared = arrow.arrow();
        for (int i = 0; i < kTransformSheetBenchGraphics; ++i) {
            auto path = std::make_shared<CLVBezier>();
            BezierPath line;
            line.moveTo({double(i % 40) * 15, double(i / 40) * 30});
            line.lineTo({double(i % 40) * 15 + 12, double(i / 40) * 30 + 10});
            path->setBezPath(std::move(line));
            path->setArrow(shared);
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
        palette.setPanelTabSelection(kArrowPanelShapeTab);
        qobject_cast<QTabWidget *>(palette.panelTabView()->widget(kArrowPanelShapeTab))->setCurrentIndex(2);
        syncManager().flush();
        palette.transformCustomAction();
        sheet = palette.transformPanel();
    }
    ~TransformSheetBenchWindow()
    {
        sheet->doneTransformPanelAction();
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }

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

    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    CLVArrowPanel palette;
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
