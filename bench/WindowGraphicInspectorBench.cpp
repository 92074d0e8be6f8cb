// The graphic inspector on a drawing of 100,000 graphics in 10 layers: opening it with one layer
// expanded (the tree is lazy, so only the rows shown get records; it must stay under 50 ms), and
// one graphic's change reported through the seam as a move reports it (a row's drawing and its
// centre; under 1 ms), for a graphic whose row shows and for one far down the layer.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "model/layer/CLVLayer.h"
#include "ui/layers/inspector/CLVDataSourceGInspector.h"
#include "ui/layers/inspector/CLVGInspectorOutlineView.h"
#include "ui/layers/inspector/CLVGInspectorPanel.h"
#include "ui/layers/inspector/CLVGRecord.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/MainWindowTracker.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>

#include <memory>

namespace velloran {
namespace {

constexpr int kInspectorBenchLayers = 10;
constexpr int kInspectorBenchGraphicsPerLayer = 10000;

struct InspectorBenchDrawing {
    InspectorBenchDrawing()
    {
        document->undoManager().disableUndoRegistration();
        CLVDocument::LayerList layers;
        for (int i = 0; i < kInspectorBenchLayers; ++i) {
            auto layer = std::make_shared<CLVLayer>();
            layer->setLayerName(QStringLiteral("Layer %1").arg(i));
            layer->setLayerState(i == 0 ? LayerState::Active : LayerState::On);
            layer->setLayerLoaded(true);
            for (int g = 0; g < kInspectorBenchGraphicsPerLayer; ++g) {
                auto graphic = std::make_shared<CLVGraphic>();
                graphic->setHiddenBounds({{double(g % 100) * 6, double(g / 100) * 6}, {4, 4}});
                layer->addGraphic(graphic);
            }
            layers.push_back(layer);
        }
        document->setLayers(layers);
        document->setActiveLayer(layers.front().get());
        document->undoManager().enableUndoRegistration();
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(900, 700);
        controller->window()->show();
        MainWindowTracker::shared().drawingWindowActivated(*controller);
        panel.window()->show();
        QApplication::processEvents();
    }
    ~InspectorBenchDrawing()
    {
        panel.window()->hide();
        panel.closingDocument(document.get());
        controller->shutDown();
        controller->cleanControllerTriad();
    }
    // Forgets the drawing's records, as when the inspector meets the drawing for the first time.
    void forgetRecords()
    {
        panel.closingDocument(document.get());
        panel.setInspectingDocument(document);
    }
    // Opens the inspector's tree with the first layer expanded, and lays out and paints the rows.
    void openWithFirstLayerExpanded()
    {
        panel.syncGInspectorPanel();
        CLVGInspectorOutlineView &outline = *panel.giOutlineView();
        outline.expand(panel.dataSource()->index(0, 0));
        outline.viewport()->repaint();
    }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 1, 1);
    std::unique_ptr<CLVDocumentController> controller;
    CLVGInspectorPanel &panel = CLVGInspectorPanel::sharedPanelController();
};

void BM_InspectorOpen100000GraphicsOneLayerExpanded(benchmark::State &state)
{
    InspectorBenchDrawing drawing;
    for (auto _ : state) {
        state.PauseTiming();
        drawing.forgetRecords();
        state.ResumeTiming();
        drawing.openWithFirstLayerExpanded();
    }
    CLVGRecord *layer = drawing.panel.rootGRecord()->madeChildAtIndex(0);
    state.counters["rows"] = double(layer ? layer->childRecordCount() : 0);
    state.counters["made"] = double(layer ? layer->madeChildCount() : 0);
}
BENCHMARK(BM_InspectorOpen100000GraphicsOneLayerExpanded)->Unit(benchmark::kMillisecond);

void inspectorInvalidation(benchmark::State &state, bool shownRow)
{
    InspectorBenchDrawing drawing;
    drawing.openWithFirstLayerExpanded();
    CLVLayer &layer = *drawing.document->layers().front();
    // The front-most graphic is the first row; the back-most is the last, never shown.
    CLVGraphic *graphic = shownRow ? layer.graphics().back().get() : layer.graphics().front().get();
    const QString drawKey = QString::fromLatin1(kInspectorPropertyDrawGraphic);
    const QString centreKey = QString::fromLatin1(kInspectorPropertyFirst);
    for (auto _ : state) {
        drawing.panel.invalidateGRecWithDocument(drawing.document.get(), &layer, &layer, drawKey, false);
        drawing.panel.invalidateGRecWithDocument(drawing.document.get(), &layer, graphic, centreKey, false);
    }
}

void BM_InspectorInvalidateShownGraphic(benchmark::State &state)
{
    inspectorInvalidation(state, true);
}
BENCHMARK(BM_InspectorInvalidateShownGraphic)->Unit(benchmark::kMicrosecond);

void BM_InspectorInvalidateGraphicOutOfSight(benchmark::State &state)
{
    inspectorInvalidation(state, false);
}
BENCHMARK(BM_InspectorInvalidateGraphicOutOfSight)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
